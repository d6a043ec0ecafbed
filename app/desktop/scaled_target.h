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

    // (Re)makes the buffers when the size changes; binds it and sets the viewport to the lower-left
    // `share` of it on each axis (0 to 1): a picture that hardly shows can be drawn smaller still
    // without making new buffers.
    void Bind(int width, int height, float share = 1.0f);
    // Stretches the part drawn, filtered, over the box of the window's framebuffer (origin bottom-left).
    void StretchTo(int x, int y, int width, int height);
    // The size drawn at since the last Bind.
    int Width() const { return drawnWidth_; }
    int Height() const { return drawnHeight_; }

  private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint program_ = 0;
    GLint shareUniform_ = -1;
    GLuint vertexArray_ = 0;
};

}  // namespace vantrel::app
