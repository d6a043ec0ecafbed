#pragma once

#include <filesystem>

namespace eng::platform {

// The per-application persistent data directory: $XDG_DATA_HOME/vantrel (~/.local/share/vantrel
// by default), or what the command line set.
class DataDirectory {
  public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    // Creates the directory if it does not exist yet.
    static void Ensure();
    static std::filesystem::path Default();
};

}  // namespace eng::platform
