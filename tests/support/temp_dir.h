#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh directory under the system temp directory, removed with everything in it on destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` to a file under the directory, creating the folders on the way.
    std::filesystem::path Write(const std::string& relativePath, const std::string& text) const;

  private:
    std::filesystem::path path_;
};

}  // namespace testsupport
