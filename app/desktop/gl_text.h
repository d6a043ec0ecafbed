#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "engine/render/render_frame.h"

namespace vantrel::app {

// Text over the picture in the UI font (eng::ui::Font: DejaVu Sans Bold baked once into an alpha atlas).
class GlText {
  public:
    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // Over the current viewport, which is `viewportWidth` × `viewportHeight` pixels.
    void Draw(const std::vector<eng::TextItem>& texts, int viewportWidth, int viewportHeight);

  private:
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLint viewport_ = -1;
    GLint color_ = -1;
    std::vector<float> vertices_;  // x, y, u, v per corner; kept between frames
};

}  // namespace vantrel::app
