#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <epoxy/gl.h>

namespace vantrel::app {

// A framebuffer of its own size, drawn with 4× multisampling and read back resolved: pictures do not
// depend on a window or a display.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds it and sets the viewport to all of it.
    void Bind() const;
    // RGBA rows top first.
    std::vector<std::uint8_t> ReadPixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    int width_;
    int height_;
    GLuint samples_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint resolved_ = 0;
    GLuint resolvedColor_ = 0;
};

// Writes RGBA rows (top first) as a PNG; false if the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace vantrel::app
