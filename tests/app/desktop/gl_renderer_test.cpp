#include "app/desktop/gl_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/gl_context.h"
#include "app/desktop/offscreen_target.h"
#include "engine/math/matrix.h"

namespace vantrel::app {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 160;

struct Rgb {
    int r, g, b;
};

// A fixture frame seen from the origin along +z: the ball straight ahead, a player-sized box to the
// left, the hoop's rim to the right and up, the sky behind. Distinct colours, so each is found by hue.
eng::RenderFrame FixtureFrame() {
    eng::RenderFrame frame;
    frame.camera.position = {0.0f, 0.0f, 0.0f};
    frame.camera.rotation = eng::kIdentity;
    frame.camera.fieldOfView = 60.0f;
    frame.lighting.skyTop = {0.1f, 0.2f, 0.9f, 1.0f};
    frame.lighting.skyHorizon = {0.1f, 0.2f, 0.9f, 1.0f};
    frame.lighting.fogStart = 1000.0f;
    frame.lighting.fogEnd = 2000.0f;
    const auto item = [](eng::MeshShape shape, eng::Vec3 at, eng::Vec3 size, eng::Color color) {
        return eng::DrawItem{shape, eng::TRS(at, eng::kIdentity, size), color, color};
    };
    frame.items.push_back(
        item(eng::MeshShape::Sphere, {0.0f, 0.0f, 10.0f}, eng::Vec3(1.2f), {0.95f, 0.5f, 0.1f, 1}));
    frame.items.push_back(
        item(eng::MeshShape::Box, {-2.0f, 0.0f, 10.0f}, {0.8f, 3.0f, 0.8f}, {0.1f, 0.9f, 0.2f, 1}));
    frame.items.push_back(
        item(eng::MeshShape::Torus, {2.0f, 3.0f, 10.0f}, {1.5f, 1.5f, 1.5f}, {0.95f, 0.1f, 0.1f, 1}));
    return frame;
}

// Where a point in front of the camera lands, in pixels from the top-left.
std::pair<int, int> Project(eng::Vec3 p) {
    const float halfHeight = std::tan(eng::kDeg2Rad * 30.0f);
    const float aspect = static_cast<float>(kWidth) / kHeight;
    const float x = p.x / (p.z * halfHeight * aspect);
    const float y = p.y / (p.z * halfHeight);
    return {static_cast<int>((x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - y * 0.5f) * kHeight)};
}

class GlRendererTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string problem;
        gl_ = GlContext::OpenOffscreen(problem);
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 core context can be made here at all: " << problem;
    }

    Rgb At(const std::vector<std::uint8_t>& pixels, std::pair<int, int> xy) const {
        const auto i =
            (static_cast<std::size_t>(xy.second) * kWidth + static_cast<std::size_t>(xy.first)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<GlContext> gl_;
};

TEST_F(GlRendererTest, DrawsEachShapeWhereTheCameraShowsItInItsColour) {
    GlRenderer renderer;
    const OffscreenTarget target(kWidth, kHeight);
    target.Bind();
    renderer.Render(FixtureFrame(), kWidth, kHeight);
    const std::vector<std::uint8_t> pixels = target.ReadPixels();

    const Rgb ball = At(pixels, Project({0.0f, 0.0f, 10.0f}));
    EXPECT_GT(ball.r, ball.g) << "orange ball ahead";
    EXPECT_GT(ball.g, ball.b);
    EXPECT_GT(ball.r, 150);

    // A mirrored projection would put the player on the right.
    const Rgb player = At(pixels, Project({-2.0f, 0.0f, 10.0f}));
    EXPECT_GT(player.g, player.r + 80) << "green player on the left";
    EXPECT_GT(player.g, player.b + 80);
    const Rgb mirror = At(pixels, Project({2.0f, 0.0f, 10.0f}));
    EXPECT_LT(mirror.g, mirror.b) << "nothing green on the right";

    // The rim is a ring: its front edge, not its hole.
    const Rgb rim = At(pixels, Project({2.0f, 3.0f, 10.0f - 0.72f}));
    const Rgb hole = At(pixels, Project({2.0f, 3.0f, 10.0f}));
    EXPECT_GT(rim.r, rim.g + 80) << "red rim";
    EXPECT_GT(hole.b, hole.r) << "the sky through the hoop";

    const Rgb sky = At(pixels, {kWidth / 2, 2});
    EXPECT_NEAR(sky.r, 0.1 * 255, 3);
    EXPECT_NEAR(sky.g, 0.2 * 255, 3);
    EXPECT_NEAR(sky.b, 0.9 * 255, 3);
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundAndGlassLetItShowThrough) {
    GlRenderer renderer;
    const OffscreenTarget target(kWidth, kHeight);
    eng::RenderFrame frame;
    frame.camera.position = {0.0f, 4.0f, 0.0f};
    frame.camera.rotation = eng::Euler(30.0f, 0.0f, 0.0f);
    frame.lighting.fogStart = 1000.0f;
    frame.lighting.fogEnd = 2000.0f;
    const eng::Color white{0.9f, 0.9f, 0.9f, 1.0f};
    frame.items.push_back(
        {eng::MeshShape::Box, eng::TRS({0, -0.5f, 10}, eng::kIdentity, {20, 1, 20}), white, white});
    const auto groundPixel = [&] {
        target.Bind();
        renderer.Render(frame, kWidth, kHeight);
        const auto pixels = target.ReadPixels();
        // The camera looks 30° down from 4 up: the ground under its axis is 4 / tan 30° ahead.
        return At(pixels, {kWidth / 2, kHeight / 2});
    };
    const Rgb plain = groundPixel();
    frame.shadows.push_back({{0.0f, 0.0f, 4.0f / std::tan(eng::kDeg2Rad * 30.0f)}, 1.0f, 0.5f});
    const Rgb shaded = groundPixel();
    EXPECT_LT(shaded.r + 40, plain.r) << "a blob shadow at its centre";

    frame.shadows.clear();
    const eng::Color glass{1.0f, 0.0f, 0.0f, 0.5f};
    frame.items.push_back({eng::MeshShape::Box,
                           eng::TRS({0, 2.5f, 2.6f}, eng::Euler(30.0f, 0.0f, 0.0f), {2, 2, 0.1f}), glass,
                           glass});
    const Rgb through = groundPixel();  // a plate 3 ahead on the camera's axis, facing it
    EXPECT_GT(through.r, through.g + 40) << "tinted red";
    EXPECT_GT(through.g, 60) << "with the ground showing through";
}

TEST_F(GlRendererTest, ANewFrameLeavesNothingOfTheLastWhereTheSkyIsNow) {
    GlRenderer renderer;
    const OffscreenTarget target(kWidth, kHeight);
    target.Bind();
    renderer.Render(FixtureFrame(), kWidth, kHeight);
    eng::RenderFrame empty = FixtureFrame();
    empty.items.clear();
    renderer.Render(empty, kWidth, kHeight);
    const Rgb where = At(target.ReadPixels(), Project({0.0f, 0.0f, 10.0f}));
    EXPECT_NEAR(where.r, 0.1 * 255, 3) << "the ball is gone";
    EXPECT_NEAR(where.b, 0.9 * 255, 3);
}

// Seen from straight above, with colours far apart so each pattern is found by hue.
TEST_F(GlRendererTest, TheDeckShowsGroutLinesAndTheWaterTurnsShallowAtItsEdges) {
    GlRenderer renderer;
    const OffscreenTarget target(kWidth, kHeight);
    const auto above = [&](float height, eng::MeshShape shape, eng::Vec3 size, eng::Color color,
                           eng::Color secondary) {
        eng::RenderFrame frame;
        frame.camera.position = {0.0f, height, 0.0f};
        frame.camera.rotation = eng::Euler(90.0f, 0.0f, 0.0f);
        frame.camera.fieldOfView = 60.0f;
        frame.lighting.fogStart = 1000.0f;
        frame.lighting.fogEnd = 2000.0f;
        frame.items.push_back({shape, eng::TRS({0.0f, -0.5f, 0.0f}, eng::kIdentity, size), color, secondary});
        target.Bind();
        renderer.Render(frame, kWidth, kHeight);
        return target.ReadPixels();
    };
    // Ground pixels a metre from the middle of the screen at this height.
    const auto pixelsPerMetre = [](float height) {
        return kHeight * 0.5f / (height * std::tan(eng::kDeg2Rad * 30.0f));
    };

    // Tiles are 1.25 m, with grout on their edges: one line through the middle, tile centres 0.625 m off it.
    const eng::Color tile{0.9f, 0.9f, 0.9f, 1.0f};
    const eng::Color grout{0.1f, 0.1f, 0.1f, 1.0f};
    const auto deck = above(2.0f, eng::MeshShape::TiledBox, {20.0f, 1.0f, 20.0f}, tile, grout);
    const int tileOff = static_cast<int>(std::lround(0.625f * pixelsPerMetre(2.0f)));
    const Rgb onGrout = At(deck, {kWidth / 2, kHeight / 2 - tileOff});
    const Rgb onTile = At(deck, {kWidth / 2 + tileOff, kHeight / 2 - tileOff});
    EXPECT_LT(onGrout.r + 80, onTile.r) << "a grout line, darker than the tile beside it";

    // A 10 m pool: deep (red here) in the middle, shallow (green) 0.1 m from its ends.
    const eng::Color deep{0.8f, 0.1f, 0.1f, 1.0f};
    const eng::Color shallow{0.1f, 0.8f, 0.1f, 1.0f};
    const auto water = above(10.0f, eng::MeshShape::Water, {10.0f, 1.0f, 10.0f}, deep, shallow);
    const Rgb middle = At(water, {kWidth / 2, kHeight / 2});
    EXPECT_GT(middle.r, middle.g + 40) << "deep in the middle";
    const int edge = static_cast<int>(std::lround(4.9f * pixelsPerMetre(10.0f)));
    for (const int row : {kHeight / 2 - edge, kHeight / 2 + edge}) {
        const Rgb end = At(water, {kWidth / 2, row});
        EXPECT_GT(end.g, end.r + 40) << "shallow at the end seen at row " << row;
    }
}

}  // namespace
}  // namespace vantrel::app
