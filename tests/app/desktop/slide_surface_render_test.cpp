/*
 * Renders a generated slide ribbon off screen with the real GL renderer and looks for its colour
 * at the pixels where points of the spline should appear. SetUp makes the context and the slide,
 * Draw paints the world and reads the pixels back, and At repeats the camera projection on the CPU
 * to find the pixel for a world point. Draw and At share the eye position and pitch, so a test
 * that changes the view must do so before it draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/gl_context.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/offscreen_target.h"
#include "app/desktop/scene_painter.h"
#include "commons/extras/spline/spline_mesh_generator.h"
#include "engine/data/asset.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace slide_surface_render_test {
namespace {

using quellon::Commons::Extras::Spline::BezierSpline;
using quellon::Commons::Extras::Spline::SplineMeshGenerator;
using Space = BezierSpline::Space;

constexpr int kWidth = 180;
constexpr int kHeight = 320;

struct Rgb {
    int r, g, b;
};

// A slide as the levels build it, painted magenta against a blue sky.
class SlideSurfaceRenderTest : public testing::Test {
  protected:
    // The context comes first because the renderer and the target need one. A skip here returns at
    // once and the test body does not run, so the null renderer and target are never used.
    void SetUp() override {
        std::string problem;
        gl_ = vantrel::app::GlContext::OpenOffscreen(problem);
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 core context can be made here at all: " << problem;
        renderer_ = std::make_unique<vantrel::app::GlRenderer>();
        target_ = std::make_unique<vantrel::app::OffscreenTarget>(kWidth, kHeight);

        eng::SceneObject& slide = eng::CreateObject("Slide");
        slide.GetTransform().SetPosition({0.0f, 3.0f, 6.0f});
        // The slide stays inactive while its components are added and linked, and is activated at
        // the end, so the generator has its filter, spline and sizes before it becomes active.
        slide.SetActive(false);
        spline_ = slide.AddComponent<BezierSpline>();
        // Four points make one cubic curve. With the slide at (0, 3, 6) it runs in world space
        // from (0, 3, 6) to (1.5, 0.5, 16).
        spline_->points = {{0, 0, 0}, {0, -0.3f, 3}, {1.5f, -2.2f, 7}, {1.5f, -2.5f, 10}};
        spline_->modes = {quellon::Commons::Extras::Spline::BezierControlPointMode::Free,
                          quellon::Commons::Extras::Spline::BezierControlPointMode::Free};
        eng::SceneObject& surface = eng::CreateObject("Surface", &slide);
        auto* filter = surface.AddComponent<eng::MeshFilter>();
        auto* renderer = surface.AddComponent<eng::MeshRenderer>();
        renderer->material = std::make_shared<eng::Material>();
        renderer->material->color = {0.9f, 0.1f, 0.8f, 1.0f};
        auto* generator = surface.AddComponent<SplineMeshGenerator>();
        generator->meshFilter = filter;
        generator->spline = spline_;
        generator->stepLength = 0.25f;
        generator->width = 0.6f;
        slide.SetActive(true);
    }

    std::vector<std::uint8_t> Draw() {
        eng::RenderFrame frame;
        painter_.Paint(world_.World(), frame);
        // Camera, sky and fog are set after Paint so that they replace what it put in the frame.
        // The fog starts at 1000, while the slide's far end is about 19 units from either eye
        // position, so it cannot tint the surface.
        frame.camera.position = eye_;
        frame.camera.rotation = eng::Euler(pitch_, 0.0f, 0.0f);
        frame.camera.fieldOfView = 60.0f;
        frame.lighting.skyTop = frame.lighting.skyHorizon = {0.1f, 0.2f, 0.9f, 1.0f};
        frame.lighting.fogStart = 1000.0f;
        frame.lighting.fogEnd = 2000.0f;
        target_->Bind();
        renderer_->Render(frame, kWidth, kHeight);
        return target_->ReadPixels();
    }

    // The pixel a world point lands on, as the renderer projects it (rows from the top).
    Rgb At(const std::vector<std::uint8_t>& pixels, eng::Vec3 world) const {
        // The field of view must stay equal to the one Draw sets, or points would be looked up at
        // the wrong pixels.
        const glm::mat4 projection =
            glm::perspectiveLH_NO(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 400.0f);
        const eng::Quat rotation = eng::Euler(pitch_, 0.0f, 0.0f);
        const glm::mat4 view = glm::lookAtLH(eye_, eye_ + eng::Forward(rotation), eng::Up(rotation));
        const glm::vec4 clip = projection * view * glm::vec4(world, 1.0f);
        // Dividing by w gives -1 to 1, which is scaled to pixels with y flipped. A point in the
        // centre of the view gives x = 90 and y = 160.
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kHeight);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "in view";
        // Four bytes per pixel, so (90, 160) starts at (160 * 180 + 90) * 4 = 115560. The clamps
        // keep the read inside the picture when the check above has failed, since EXPECT does not
        // stop the test.
        const auto i = (static_cast<std::size_t>(std::clamp(y, 0, kHeight - 1)) * kWidth +
                        static_cast<std::size_t>(std::clamp(x, 0, kWidth - 1))) *
                       4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Unshaded, the surface is about (230, 26, 204), with red and blue far above green. The sky is
    // about (26, 51, 230), where red is below green, so it fails the first condition. The margin
    // of 80 leaves room for shading.
    static bool IsSurface(Rgb c) { return c.r > c.g + 80 && c.b > c.g + 80; }

    // Above and behind the top, looking down.
    eng::Vec3 eye_{0.0f, 7.0f, -2.0f};
    float pitch_ = 30.0f;
    testsupport::ShippedContent content_;
    testsupport::TestWorld world_;
    // Declared before the renderer and the target so that it is destroyed after them, while they
    // may still need the context.
    std::unique_ptr<vantrel::app::GlContext> gl_;
    vantrel::app::ScenePainter painter_;
    std::unique_ptr<vantrel::app::GlRenderer> renderer_;
    std::unique_ptr<vantrel::app::OffscreenTarget> target_;
    BezierSpline* spline_ = nullptr;
};

TEST_F(SlideSurfaceRenderTest, TheSurfaceColourLiesAlongTheProjectedSplineAndFollowsARebuild) {
    const std::vector<std::uint8_t> pixels = Draw();
    const float length = spline_->Length();
    // The ribbon stops up to a step short of the end.
    for (float d = 0.5f; d < length - 0.5f; d += 1.0f) {
        SCOPED_TRACE(d);
        const eng::Vec3 on = spline_->GetPointAtDistance(d, Space::World);
        EXPECT_TRUE(IsSurface(At(pixels, on))) << "on the spline";
        // Two units to the side is well clear of a ribbon 0.6 wide.
        EXPECT_FALSE(IsSurface(At(pixels, on + eng::Vec3(2.0f, 0.0f, 0.0f)))) << "beside it";
    }

    // Moved sideways and re-rendered: the new mesh is uploaded, the old one not drawn.
    const eng::Vec3 before = spline_->GetPointAtDistance(4.0f, Space::World);
    for (eng::Vec3& point : spline_->points)
        point.x -= 3.0f;
    // Editing the points alone is not enough; this call makes the spline and the generated mesh
    // follow them.
    spline_->UpdateSpline();
    const std::vector<std::uint8_t> moved = Draw();
    // The old position was stored as a world point before the move, so it is now 3 units beside
    // the ribbon and must show no surface.
    EXPECT_FALSE(IsSurface(At(moved, before)));
    EXPECT_TRUE(IsSurface(At(moved, spline_->GetPointAtDistance(4.0f, Space::World))));
}

TEST_F(SlideSurfaceRenderTest, TheSurfaceShowsFromBelowToo) {
    // Mirrors the first view: below the slide and pitched upwards. A ribbon drawn from one side
    // alone would pass the test above and vanish here.
    eye_ = {0.0f, -6.0f, -2.0f};
    pitch_ = -30.0f;
    const std::vector<std::uint8_t> pixels = Draw();
    for (float d = 0.5f; d < spline_->Length() - 0.5f; d += 1.0f) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(IsSurface(At(pixels, spline_->GetPointAtDistance(d, Space::World))));
    }
}

}  // namespace
}  // namespace slide_surface_render_test
