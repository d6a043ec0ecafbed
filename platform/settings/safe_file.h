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

    // Writes the temporary file next to the file, syncs it and renames it over the file, then syncs the
    // directory, so a crash at any point leaves the old or the new content complete. With a backup path,
    // the replaced content is kept there: by a hard link, so the file stays in place until the rename; where
    // links are refused, by moving the file, so a crash before the rename leaves the file missing beside
    // the backup and the complete temporary file (FinishReplace completes that).
    static void Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                        const std::optional<std::filesystem::path>& backup = std::nullopt);
    // "<file>.tmp": where Replace writes before renaming.
    static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
    // The last step of an interrupted Replace, for a reader that found the file missing and checked its
    // temporary file is complete: renames the temporary over the file and syncs the directory.
    static void FinishReplace(const std::filesystem::path& file);

    // Renames a file that could not be read to "<file>.corrupt-<n>", with the first n not taken, and
    // returns the new path: an earlier bad file is never overwritten.
    static std::filesystem::path KeepAside(const std::filesystem::path& file);
};

}  // namespace eng::platform
