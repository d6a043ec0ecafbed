#pragma once

#include <array>
#include <vector>

#include <epoxy/gl.h>

#include "app/desktop/gl_text.h"
#include "engine/render/render_frame.h"

namespace vantrel::app {

// Draws a frame with OpenGL 3.3 core into the bound framebuffer, over the viewport the caller set:
// every item lit by the key light with fog towards the horizon, the sky gradient behind, then the blob
// shadows, the see-through items and, over everything, the text. Software GL is what it must run on at 60
// frames a second, so each shape is one instanced draw and light is worked out per vertex (only patterns and
// water are per pixel). Needs a current context for its whole life.
class GlRenderer final : public eng::IRenderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const eng::RenderFrame& frame, int viewportWidth, int viewportHeight) override;

  private:
    static constexpr std::size_t kShapes = 7;  // MeshShape values

    struct Mesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
    };
    // Per instance: model matrix, normal matrix, colour, second colour.
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float secondary[4];
    };
    struct ShadowInstance {
        float center[4];  // ground point and radius
        float strength;
    };

    void DrawShapes(const std::array<std::vector<Instance>, kShapes>& batches);

    GLuint lit_ = 0;
    GLuint sky_ = 0;
    GLuint shadow_ = 0;
    GLint litViewProjection_ = -1, litMode_ = -1, litEye_ = -1, litToLight_ = -1, litLight_ = -1,
          litSkyTop_ = -1, litHorizon_ = -1, litAmbient_ = -1, litFogStart_ = -1, litFogEnd_ = -1,
          litSeconds_ = -1;
    GLint skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1;
    GLint shadowViewProjection_ = -1;
    GLuint emptyVao_ = 0;
    std::array<Mesh, kShapes> meshes_{};
    Mesh disc_{};
    // Filled afresh each frame; their capacity stays, so a steady frame does not allocate.
    std::array<std::vector<Instance>, kShapes> opaque_;
    std::array<std::vector<Instance>, kShapes> clear_;
    std::vector<ShadowInstance> shadows_;
    GlText text_;
};

}  // namespace vantrel::app
