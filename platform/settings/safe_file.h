#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace eng::platform {

// Whole-file reads and crash-safe replacement, for the player's files in the data directory.
// Failures throw eng::Error naming the file and the system's reason.
class SafeFile {
  public:
    // Nothing when the file does not exist. A file of more than maxBytes throws without being read whole.
    static std::optional<std::vector<std::uint8_t>> Read(
        const std::filesystem::path& file, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // Writes "<file>.tmp" next to the file, syncs it and renames it over the file, then syncs the directory,
    // so a crash at any point leaves the old or the new content complete. With a backup path, the
    // replaced content is kept there (the file itself stays in place until the rename).
    static void Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                        const std::optional<std::filesystem::path>& backup = std::nullopt);

    // Renames a file that could not be read to "<file>.corrupt-<n>", with the first n not taken, and
    // returns the new path: an earlier bad file is never overwritten.
    static std::filesystem::path KeepAside(const std::filesystem::path& file);
};

}  // namespace eng::platform
