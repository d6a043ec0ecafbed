/*
 * Checks the material slots of a mesh renderer, the lighting gathered from the sky and the lights
 * of the loaded scenes, and how both kinds of component are filled from template files. The
 * lighting tests change the scene and then call UpdateLighting, since nothing is picked up before
 * that call. The template tests write JSON to a temporary folder, bind a catalogue over it,
 * instantiate by name and unbind again. That binding is global while the catalogue is local to the
 * test, so it has to be undone before the test ends.
 */
#include "engine/render/render_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/type_registry.h"
#include "engine/object/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace render_environment_test {

using eng::Lighting;
using eng::Material;
using eng::MeshRenderer;

std::shared_ptr<Material> Colored(eng::Color color) {
    auto material = std::make_shared<Material>();
    material->color = color;
    return material;
}

TEST(MeshRendererMaterials, SlotZeroIsTheSharedMaterialBothWays) {
    MeshRenderer renderer;
    const auto a = Colored(eng::kRed);
    const auto b = Colored(eng::kBlue);
    EXPECT_EQ(renderer.SlotCount(), 1);

    renderer.SetMaterials({a, nullptr, b});
    EXPECT_EQ(renderer.material, a);
    EXPECT_EQ(renderer.SlotCount(), 3);
    EXPECT_EQ(renderer.Slot(1), nullptr) << "an empty slot stays empty";
    EXPECT_EQ(renderer.Slot(2), b);
    // An index past the last slot gives null instead of failing, so it looks the same as an empty
    // slot.
    EXPECT_EQ(renderer.Slot(3), nullptr);

    // Writing the field replaces slot 0 only; the other slots keep what the list gave them.
    renderer.material = b;
    EXPECT_EQ(renderer.Materials(), (std::vector<std::shared_ptr<Material>>{b, nullptr, b}));

    renderer.SetMaterials({});
    EXPECT_EQ(renderer.material, nullptr);
    // An empty list clears the material but still leaves one slot, as in a new renderer.
    EXPECT_EQ(renderer.SlotCount(), 1);
}

class RenderEnvironmentTest : public ::testing::Test {
  protected:
    // A catalogue looks up names such as eng.Light in this registry, so it must be filled before
    // any template is read.
    RenderEnvironmentTest() { eng::RegisterEngineTypes(types); }

    eng::Light& AddLight(eng::Scene& scene, float intensity, eng::Vec3 euler) {
        // Objects are created in the scene on top of the build target stack. Push and pop stay
        // paired, or later objects would land in this scene too.
        world.World().PushBuildTarget(scene);
        eng::SceneObject& object = world.World().CreateObject("Sun");
        world.World().PopBuildTarget();
        object.GetTransform().SetRotation(eng::Euler(euler.x, euler.y, euler.z));
        auto* light = object.AddComponent<eng::Light>();
        // Three different channels, so that scaling by the intensity can be checked on each of
        // them.
        light->color = {1.0f, 0.5f, 0.25f, 1.0f};
        light->intensity = intensity;
        light->ambient = 0.3f;
        light->fogStart = 60.0f;
        light->fogEnd = 250.0f;
        return *light;
    }

    eng::TypeRegistry types;
    testsupport::TestWorld world;
    eng::RenderEnvironment environment;
};

TEST_F(RenderEnvironmentTest, NothingSetKeepsTheDefaults) {
    environment.UpdateLighting(world.World());
    const Lighting defaults;
    EXPECT_EQ(environment.CurrentLighting().skyTop, defaults.skyTop);
    EXPECT_EQ(environment.CurrentLighting().lightColor, defaults.lightColor);
    EXPECT_FLOAT_EQ(environment.CurrentLighting().ambient, defaults.ambient);
}

TEST_F(RenderEnvironmentTest, TheSkyAndTheNewestScenesLightMakeTheLighting) {
    auto sky = Colored(eng::kBlue);
    sky->secondaryColor = eng::kYellow;
    environment.SetSky(sky);
    // Ten times weaker than a full light, so its colour cannot be mistaken for that of the newer
    // one.
    AddLight(world.Scene(), 0.1f, {10.0f, 0.0f, 0.0f});
    eng::Scene& level = world.World().CreateScene("Level");
    const eng::Light& newest = AddLight(level, 0.5f, {50.0f, 45.0f, 0.0f});
    EXPECT_EQ(environment.CurrentLighting().skyTop, Lighting{}.skyTop) << "only on request";

    environment.UpdateLighting(world.World());
    const Lighting& lit = environment.CurrentLighting();
    EXPECT_EQ(lit.skyTop, eng::kBlue);
    EXPECT_EQ(lit.skyHorizon, eng::kYellow);
    // The intensity of 0.5 scales red, green and blue, while alpha stays at 1.
    EXPECT_EQ(lit.lightColor, (eng::Color{0.5f, 0.25f, 0.125f, 1.0f}));
    EXPECT_FLOAT_EQ(lit.ambient, 0.3f);
    EXPECT_FLOAT_EQ(lit.fogStart, 60.0f);
    EXPECT_FLOAT_EQ(lit.fogEnd, 250.0f);
    // The lighting stores the direction towards the light, the reverse of the way the light faces.
    // Pitched down by 50 degrees, its y is about 0.77.
    const eng::Vec3 away = -newest.GetTransform().Forward();
    EXPECT_NEAR(eng::Length(lit.toLight - away), 0.0f, 1e-5f);
    EXPECT_GT(lit.toLight.y, 0.5f) << "a light pitched down shines from above";

    world.World().UnloadScene(level);
    environment.UpdateLighting(world.World());
    // The older light takes over again: 0.1 times (1, 0.5, 0.25).
    EXPECT_EQ(environment.CurrentLighting().lightColor, (eng::Color{0.1f, 0.05f, 0.025f, 1.0f}))
        << "an unloading scene's light is gone";
}

TEST_F(RenderEnvironmentTest, ATemplateSaysWhichShapeARendererDraws) {
    const testsupport::TempDir content;
    content.Write("assets/Leaf.asset.json",
                  R"({ "type": "eng.Material", "fields": { "color": [0, 1, 0] } })");
    content.Write("templates/Tree.template.json", R"({ "root": { "name": "Tree", "children": [
        { "name": "Crown", "components": [ { "type": "eng.MeshRenderer",
          "fields": { "shape": "Cone", "material": "Leaf" } } ] },
        { "name": "Trunk", "components": [ { "type": "eng.MeshRenderer",
          "fields": { "material": "Leaf" } } ] } ] } })");
    eng::Catalogue catalogue(content.Path(), types);
    eng::Assets::Bind(&catalogue);
    eng::SceneObject& tree = eng::Instantiate("Tree");
    // Unbound before the checks, as the objects already built no longer need the catalogue.
    eng::Assets::Bind(nullptr);
    EXPECT_EQ(tree.Child(0)->GetComponent<MeshRenderer>()->shape, eng::MeshShape::Cone);
    EXPECT_EQ(tree.Child(1)->GetComponent<MeshRenderer>()->shape, eng::MeshShape::Box) << "the default";
}

TEST_F(RenderEnvironmentTest, AMaterialsListFillsTheSlotsEmptyOnesIncluded) {
    const testsupport::TempDir content;
    content.Write("assets/Tiles.asset.json",
                  R"({ "type": "eng.Material", "fields": { "color": [1, 1, 1] } })");
    content.Write("assets/Grout.asset.json",
                  R"({ "type": "eng.Material", "fields": { "color": [0, 0, 0] } })");
    content.Write("templates/Deck.template.json", R"({ "root": { "name": "Deck", "components": [
        { "type": "eng.MeshRenderer", "fields": { "shape": "TiledBox", "material": "Grout",
          "materials": ["Tiles", null, "Grout"] } } ] } })");
    eng::Catalogue catalogue(content.Path(), types);
    eng::Assets::Bind(&catalogue);
    const auto* deck = eng::Instantiate("Deck").GetComponent<MeshRenderer>();
    // Loaded while the catalogue is still bound. The comparison below is by pointer, so loading by
    // name has to return the very material the renderer holds.
    const auto tiles = eng::Assets::Load<Material>("Tiles");
    const auto grout = eng::Assets::Load<Material>("Grout");
    eng::Assets::Bind(nullptr);
    EXPECT_EQ(deck->Materials(), (std::vector<std::shared_ptr<Material>>{tiles, nullptr, grout}));
    EXPECT_EQ(deck->material, tiles) << "the list's first entry is slot 0, whatever \"material\" said";
}

TEST_F(RenderEnvironmentTest, ALightOutOfRangeFailsNamingTheField) {
    struct Case {
        const char* fields;
        const char* field;
    };
    // One value below the range for the intensity, and one on either side of it for the ambient
    // share.
    for (const Case c :
         {Case{R"({ "intensity": -1 })", "/intensity"}, Case{R"({ "ambient": 1.5 })", "/ambient"},
          Case{R"({ "ambient": -0.1 })", "/ambient"}}) {
        SCOPED_TRACE(c.fields);
        const testsupport::TempDir content;
        content.Write("templates/Sun.template.json",
                      std::string(R"({ "root": { "components": [ { "type": "eng.Light", "fields": )") +
                          c.fields + " } ] } }");
        eng::Catalogue catalogue(content.Path(), types);
        // The bad value may be refused on loading or only on instantiating, so both calls are
        // inside the try and either one passes.
        try {
            catalogue.Load<eng::Template>("Sun");
            eng::Assets::Bind(&catalogue);
            eng::Instantiate("Sun");
            eng::Assets::Bind(nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            // A throw after binding skips the unbind above, so it is repeated here, before the
            // catalogue goes out of scope.
            eng::Assets::Bind(nullptr);
            // The message must contain the path of the field, so that the author of a template can
            // find the bad value.
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

}  // namespace render_environment_test
