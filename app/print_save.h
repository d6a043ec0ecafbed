#pragma once

#include <filesystem>
#include <iosfwd>

namespace vantrel::app {

// Prints a save file as one JSON object, as the file holds it (nothing dropped or converted). Returns the
// exit code: 0, or 2 with the reason on err when the file is missing or cannot be decoded.
int PrintSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace vantrel::app
