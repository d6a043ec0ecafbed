/*
 * Paints small worlds into a frame and checks the draw items, meshes, lighting and shadows that
 * come out, without opening a window or a GL context. Each test starts from the fixture's single
 * tree, changes objects, materials or the environment, then calls Paint and reads the result. The
 * painter lives as long as the test while the frame is new for each call, so a change to the world
 * is looked for in the next painted frame.
 */
#include "app/desktop/scene_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "commons/utility/fps_display.h"
#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/layers.h"
#include "engine/object/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace scene_painter_test {

using eng::MeshShape;

// One scenery piece in the test scene, painted with the shipped look.
class ScenePainterTest : public ::testing::Test {
  protected:
    // The body runs after every member is initialised, so the material and the world it uses
    // already exist although they are declared below. The tree is the first object with a
    // renderer, which is why tests that add another one find the tree at items[0].
    ScenePainterTest() {
        material->color = {0.2f, 0.6f, 0.3f, 1.0f};
        material->secondaryColor = {0.9f, 0.9f, 0.1f, 1.0f};
        tree = &world.World().CreateObject("Tree");
        auto* renderer = tree->AddComponent<eng::MeshRenderer>();
        renderer->shape = MeshShape::Cone;
        renderer->material = material;
    }

    // Starts from an empty frame each time, so item counts in the tests belong to one paint and
    // nothing piles up between calls.
    eng::RenderFrame Paint() {
        eng::RenderFrame frame;
        painter.Paint(world.World(), frame);
        return frame;
    }

    // Declaration order matters: the content is set up before the world and the painter, and they
    // are destroyed in the reverse order, the content last.
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    vantrel::app::ScenePainter painter;
    std::shared_ptr<eng::Material> material = std::make_shared<eng::Material>();
    // Not owned: the object belongs to the world, and the pointer is good for as long as the world
    // keeps it.
    eng::SceneObject* tree = nullptr;
};

TEST_F(ScenePainterTest, AMeshRendererDrawsItsShapeInItsMaterialsColours) {
    const eng::RenderFrame frame = Paint();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].shape, MeshShape::Cone);
    EXPECT_EQ(frame.items[0].color, material->color);
    EXPECT_EQ(frame.items[0].secondaryColor, material->secondaryColor);
}

TEST_F(ScenePainterTest, AMeshFilterReplacesTheShapeWithItsMeshOneSubMeshPerSlot) {
    // The renderer still has its cone shape here, so an empty frame shows that a filter without a
    // mesh suppresses the shape instead of falling back to it.
    auto* filter = tree->AddComponent<eng::MeshFilter>();
    EXPECT_TRUE(Paint().items.empty()) << "no mesh yet: nothing, not the shape";
    EXPECT_TRUE(Paint().meshes.empty());

    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 1}, 2);  // sub-mesh 1 stays empty
    filter->mesh = mesh;
    auto second = std::make_shared<eng::Material>();
    second->color = eng::kRed;
    // Three slots for sub-meshes 0 to 2, with the middle one null to exercise the fallback.
    tree->GetComponent<eng::MeshRenderer>()->SetMaterials({material, nullptr, second});
    tree->GetTransform().SetPosition({4, 0, 0});

    const eng::RenderFrame frame = Paint();
    EXPECT_TRUE(frame.items.empty());
    // Three entries are expected although sub-mesh 1 has no triangles: the count follows the
    // highest sub-mesh index used, 2, and not the number of filled ones.
    ASSERT_EQ(frame.meshes.size(), 3u);
    const eng::Color expected[] = {material->color, material->color, eng::kRed};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(frame.meshes[k].mesh, mesh);
        EXPECT_EQ(frame.meshes[k].subMesh, k);
        EXPECT_EQ(frame.meshes[k].color, expected[k]) << "an empty slot takes slot 0's";
        // The model matrix carries the tree's position, so the mesh's own origin must land on (4,
        // 0, 0).
        EXPECT_EQ(eng::TransformPoint(frame.meshes[k].model, eng::kZero3), eng::Vec3(4, 0, 0));
    }
}

TEST_F(ScenePainterTest, AFrameTimeDisplayIsHandedOnOnlyWhileEnabledAndActive) {
    // Nothing has been painted yet, so there is no display to hand on. From here on each change is
    // followed by a Paint, because the answer is read after the painter has looked at the world
    // again.
    EXPECT_EQ(painter.FrameTimeDisplay(), nullptr);
    eng::SceneObject& object = world.World().CreateObject("FPSDisplay");
    auto* display = object.AddComponent<quellon::Commons::Utility::FPSDisplay>();
    Paint();
    EXPECT_EQ(painter.FrameTimeDisplay(), display);
    display->SetEnabled(false);
    Paint();
    EXPECT_EQ(painter.FrameTimeDisplay(), nullptr);
    // Enabled again before the object is switched off, so the last check depends on the object's
    // active state alone.
    display->SetEnabled(true);
    object.SetActive(false);
    Paint();
    EXPECT_EQ(painter.FrameTimeDisplay(), nullptr);
}

TEST_F(ScenePainterTest, TheSkyAndTheLightComeFromTheEnvironment) {
    // Taken before the environment is touched. It must differ from the material's colour, or the
    // later equality would hold even if SetSky had no effect.
    const eng::Color dayTop = Paint().lighting.skyTop;
    EXPECT_NE(dayTop, material->color);

    eng::RenderEnvironment& environment = world.Engine().Environment();
    environment.SetSky(material);
    auto* sun = world.World().CreateObject("Sun").AddComponent<eng::Light>();
    sun->color = eng::kRed;
    sun->ambient = 0.2f;
    // Called by hand because the test does not step the world; the light was added after the
    // engine was set up.
    environment.UpdateLighting(world.World());

    const eng::Lighting lit = Paint().lighting;
    EXPECT_EQ(lit.skyTop, material->color);
    EXPECT_EQ(lit.skyHorizon, material->secondaryColor);
    EXPECT_EQ(lit.lightColor, eng::kRed);
    EXPECT_FLOAT_EQ(lit.ambient, 0.2f);

    // Changed through the shared material with no further SetSky or UpdateLighting call, so a
    // painter that kept a copy of the sky colour would fail here.
    material->color = eng::kBlue;
    EXPECT_EQ(Paint().lighting.skyTop, eng::kBlue) << "read from the sky material every frame";
}

TEST_F(ScenePainterTest, ATiledBoxTakesItsGroutFromSlotOneWhenItHasOne) {
    auto grout = std::make_shared<eng::Material>();
    grout->color = eng::kBlack;
    auto* deck = world.World().CreateObject("Deck").AddComponent<eng::MeshRenderer>();
    deck->shape = MeshShape::TiledBox;
    struct Case {
        std::vector<std::shared_ptr<eng::Material>> slots;
        eng::Color grout;
    };
    // A missing slot 1 and a null slot 1 must give the same result: the grout falls back to the
    // secondary colour of slot 0.
    const Case cases[] = {
        {{material, grout}, eng::kBlack},
        {{material}, material->secondaryColor},
        {{material, nullptr}, material->secondaryColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots.size());
        deck->SetMaterials(c.slots);
        const eng::RenderFrame frame = Paint();
        // The tree is item 0 and the deck item 1.
        ASSERT_EQ(frame.items.size(), 2u);
        EXPECT_EQ(frame.items[1].color, material->color);
        EXPECT_EQ(frame.items[1].secondaryColor, c.grout);
    }
}

// A shooter standing on a deck below the origin: its body is its skinned mesh, and its shadow falls
// on the deck's top.
TEST_F(ScenePainterTest, AShooterIsDrawnByItsSkinnedBodyWithItsShadowOnTheGround) {
    eng::SceneObject& deck = world.World().CreateObject("Deck");
    deck.SetLayer(eng::Layers::IndexOf("Ground"));
    // The deck is 1 high and centred at -0.8, so its top is at -0.8 + 0.5 = -0.3. The shooter is
    // placed at that height, and the shadow is expected there too.
    deck.GetTransform().SetLocalPosition({0.0f, -0.8f, 0.0f});
    deck.GetTransform().SetLocalScale({10.0f, 1.0f, 10.0f});
    deck.AddComponent<eng::MeshRenderer>()->material = material;
    eng::Instantiate("Shooter").GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
    world.Step();

    const eng::RenderFrame frame = Paint();
    // Counts items by exact colour, so two looks of the same colour would be counted together.
    const auto count = [&](const char* look) {
        const eng::Color color = content.Catalogue().Load<eng::Material>(look)->color;
        return std::count_if(frame.items.begin(), frame.items.end(),
                             [&](const eng::DrawItem& item) { return item.color == color; });
    };
    EXPECT_EQ(count("Look/Swimwear"), 9) << "the waistband and both trunk legs, each a rod and two caps";
    EXPECT_EQ(count("Look/Hair"), 1);
    EXPECT_GT(count("Look/Skin1"), 20) << "the first player's skin tone";
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(frame.shadows[0].ground.y, -0.3f, 1e-4f);
    EXPECT_NEAR(frame.shadows[0].strength, 0.38f, 1e-4f) << "standing on it";
}

}  // namespace scene_painter_test
