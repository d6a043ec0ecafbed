#pragma once

#include <array>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/render_frame.h"

namespace vantrel::app {

// Text over the picture in DejaVu Sans Bold, baked once by stb_truetype into an alpha atlas (the
// printable ASCII range, which is all the game's numbers and labels need so far).
class GlText {
  public:
    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // Over the current viewport, which is `viewportWidth` × `viewportHeight` pixels.
    void Draw(const std::vector<eng::TextItem>& texts, int viewportWidth, int viewportHeight);

  private:
    static constexpr int kAtlasSize = 512;
    static constexpr float kBakedHeight = 64.0f;
    static constexpr int kFirst = 32;
    static constexpr int kCount = 95;

    struct BakedGlyph {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };

    std::array<BakedGlyph, kCount> glyphs_{};
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLint viewport_ = -1;
    GLint color_ = -1;
    std::vector<float> vertices_;  // x, y, u, v per corner; kept between frames
};

}  // namespace vantrel::app
