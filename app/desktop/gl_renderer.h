#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <epoxy/gl.h>

#include "app/desktop/procedural_meshes.h"
#include "engine/render/render_frame.h"

namespace vantrel::app {

// Draws a frame with OpenGL 3.3 core into the bound framebuffer, over the viewport the caller set:
// every item and mesh lit by the key light with fog towards the horizon, the sky gradient behind, then
// the blob shadows, the see-through items and, over everything, the text. Software GL is what it must run on
// at 60 frames a second, so each shape is one instanced draw, light is worked out per vertex, and only the
// deck and the water (big faces, patterns) have per-pixel work, each in a program of its own. Round things
// that cover few pixels use coarser meshes. Needs a current context for its whole life.
class GlRenderer final : public eng::IRenderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const eng::RenderFrame& frame, int viewportWidth, int viewportHeight) override;

  private:
    static constexpr std::size_t kShapes = 7;   // MeshShape values
    static constexpr std::size_t kDetails = 2;  // MeshDetail values
    // The lit programs: which shapes use which is fixed in DrawShapes.
    static constexpr std::size_t kPlain = 0, kTiled = 1, kWater = 2;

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
    static Instance MakeInstance(const glm::mat4& model, const eng::Color& color,
                                 const eng::Color& secondary);
    struct ShadowInstance {
        float center[4];  // ground point and radius
        float strength;
    };
    struct LitProgram {
        GLuint id = 0;
        GLint viewProjection = -1, eye = -1, toLight = -1, light = -1, skyTop = -1, horizon = -1,
              ambient = -1, fogStart = -1, fogEnd = -1, seconds = -1;
    };
    // A mesh built by code, kept while the mesh lives and uploaded again only when its version moves on.
    struct BuiltMesh {
        std::weak_ptr<const eng::Mesh> source;
        std::optional<std::uint64_t> version;  // none before the first upload
        Mesh gl;
        std::vector<SubMeshRange> ranges;
    };
    // By detail, then shape.
    using Batches = std::array<std::array<std::vector<Instance>, kShapes>, kDetails>;

    static LitProgram MakeLit(const char* vertex, const char* fragment);
    // The per-instance inputs of the lit programs, into the bound instance buffer of the bound array.
    static void LitInstanceAttributes();
    static void Release(Mesh& mesh);
    static MeshDetail DetailFor(const eng::DrawItem& item, eng::Vec3 eye, float pixelsPerSlope);
    void DrawShapes(const Batches& batches, bool cullBackFaces);
    // Lit like the plain shapes, both faces.
    void DrawMeshes(const std::vector<eng::MeshItem>& items);
    const BuiltMesh& Built(const std::shared_ptr<const eng::Mesh>& mesh);

    std::array<LitProgram, 3> lit_{};
    GLuint sky_ = 0;
    GLuint shadow_ = 0;
    GLint skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1;
    GLint shadowViewProjection_ = -1;
    GLuint emptyVao_ = 0;
    std::array<std::array<Mesh, kShapes>, kDetails> meshes_{};
    Mesh disc_{};
    std::vector<BuiltMesh> built_;
    MeshData uploading_;  // a changed mesh on its way to the device
    // Filled afresh each frame; their capacity stays, so a steady frame does not allocate.
    Batches opaque_;
    Batches clear_;
    std::vector<ShadowInstance> shadows_;
};

}  // namespace vantrel::app
