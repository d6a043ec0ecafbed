#pragma once

#include <epoxy/gl.h>

namespace vantrel::app {

// A plain framebuffer (colour and depth, no multisampling) that the 3D picture is drawn into, at a
// fraction of the window's resolution on software GL, then stretched over the game's box: software GL
// pays for every pixel it shades, and a phone-sized picture holds up well scaled by a little. The
// stretch is one textured rectangle from a BGRA texture, unblended, onto a target without depth: what
// llvmpipe's linear rasteriser takes, at about half the cost of a filtered blit.
class ScaledTarget {
  public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // (Re)makes the buffers when the size changes; binds it and sets the viewport to all of it.
    void Bind(int width, int height);
    // Stretches it, filtered, over the box of the window's framebuffer (origin bottom-left).
    void StretchTo(int x, int y, int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
};

}  // namespace vantrel::app
