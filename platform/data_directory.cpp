/*
 * Keeps one process-wide data path, worked out from the environment on the first Path() unless Set
 * came earlier. Set replaces the value in place, so a reference obtained from Path() before shows
 * the new path afterwards.
 */
#include "platform/data_directory.h"

#include <cstdlib>
#include <optional>

namespace eng::platform {

namespace {
std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> chosen;
    return chosen;
}
}  // namespace

std::filesystem::path DataDirectory::Default() {
    // An empty variable counts as unset. Without HOME either, the path is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "vantrel";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "vantrel";
}

const std::filesystem::path& DataDirectory::Path() {
    if (!Chosen()) Chosen() = Default();
    return *Chosen();
}

void DataDirectory::Set(std::filesystem::path path) {
    Chosen() = std::move(path);
}

void DataDirectory::Ensure() {
    std::filesystem::create_directories(Path());
}

}  // namespace eng::platform
