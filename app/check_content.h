#pragma once

#include <filesystem>
#include <iosfwd>

namespace vantrel::app {

// vantrel --check-content [DIR]: loads every scene, template and asset of the content folder as play
// would (hooks do not run) and prints each fault on out as "<file>: <json path>: <expectation>" (an
// unbound interface reference gives the object path instead), then a summary line. Returns kSuccess when
// there is none, kBadContent otherwise.
int CheckContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace vantrel::app
