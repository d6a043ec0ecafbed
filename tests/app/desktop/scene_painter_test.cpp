#include "app/desktop/scene_painter.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace scene_painter_test {

using eng::MeshShape;

// One scenery piece in the test scene, painted with the shipped look.
class ScenePainterTest : public ::testing::Test {
  protected:
    ScenePainterTest() {
        material->color = {0.2f, 0.6f, 0.3f, 1.0f};
        material->secondaryColor = {0.9f, 0.9f, 0.1f, 1.0f};
        eng::SceneObject& tree = world.World().CreateObject("Tree");
        auto* renderer = tree.AddComponent<eng::MeshRenderer>();
        renderer->shape = MeshShape::Cone;
        renderer->material = material;
    }

    eng::RenderFrame Paint() {
        eng::RenderFrame frame;
        painter.Paint(world.World(), frame);
        return frame;
    }

    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    vantrel::app::ScenePainter painter;
    std::shared_ptr<eng::Material> material = std::make_shared<eng::Material>();
};

TEST_F(ScenePainterTest, AMeshRendererDrawsItsShapeInItsMaterialsColours) {
    const eng::RenderFrame frame = Paint();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].shape, MeshShape::Cone);
    EXPECT_EQ(frame.items[0].color, material->color);
    EXPECT_EQ(frame.items[0].secondaryColor, material->secondaryColor);
}

TEST_F(ScenePainterTest, TheSkyAndTheLightComeFromTheEnvironment) {
    const eng::Color dayTop = Paint().lighting.skyTop;
    EXPECT_NE(dayTop, material->color);

    eng::RenderEnvironment& environment = world.Engine().Environment();
    environment.SetSky(material);
    auto* sun = world.World().CreateObject("Sun").AddComponent<eng::Light>();
    sun->color = eng::kRed;
    sun->ambient = 0.2f;
    environment.UpdateLighting(world.World());

    const eng::Lighting lit = Paint().lighting;
    EXPECT_EQ(lit.skyTop, material->color);
    EXPECT_EQ(lit.skyHorizon, material->secondaryColor);
    EXPECT_EQ(lit.lightColor, eng::kRed);
    EXPECT_FLOAT_EQ(lit.ambient, 0.2f);

    material->color = eng::kBlue;
    EXPECT_EQ(Paint().lighting.skyTop, eng::kBlue) << "read from the sky material every frame";
}

}  // namespace scene_painter_test
