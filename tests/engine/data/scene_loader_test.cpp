/*
 * Builds scenes from JSON content and checks the object graph and the hook calls that result. A
 * DataHarness ties an engine, a loader and a catalogue to one content directory; Boot builds a
 * scene, runs its hooks and raises sceneLoaded, while the loader's Build stops after building. The
 * probe components write their create and enable calls to the shared HookLog, so the order of
 * hooks can be compared as a list of strings. Most checks use the "Init" scene of the fixture
 * content, and the last test writes its own templates and scene.
 */
#include "engine/data/scene_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_test_support.h"
#include "engine/object/world.h"

namespace eng::test::scene_loader_test {
namespace {

using ::testing::ElementsAre;

// Takes the first root with the name. A missing name throws instead of giving null, so callers can
// use the reference without a check and the test fails with the name it looked for.
SceneObject& RootNamed(const Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots()) {
        if (root->Name() == name) return *root;
    }
    throw std::runtime_error("no root named " + name);
}

// Compares axis by axis with an absolute tolerance, so a failure shows which component is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(SceneLoader, BootRunsHooksInFileOrderAfterTheWholeFileIsBuiltThenRaisesLoaded) {
    DataHarness harness(FixtureContent());
    // The token has to live until Boot returns, because destroying it would release the handler.
    // The suffix added for an unmarked scene makes the single entry "loaded Init" prove both the
    // event and the flag.
    const Subscription loaded = harness.engine->sceneLoaded.Subscribe([](Scene& scene) {
        HookLog().push_back("loaded " + scene.Name() + (scene.IsLoaded() ? "" : " (not marked)"));
    });

    // The probe "off" starts disabled, so the log holds its create entry but no enable entry.
    harness.engine->Boot("Init");

    // "first" sees "last" (later in the file) with its fields bound; the placed template's root sees
    // its override, and its child's internal reference points at that copy.
    EXPECT_THAT(HookLog(), ElementsAre("create first peer=last", "enable first", "create child peer=first",
                                       "enable child", "create last peer=first", "enable last",
                                       "create off peer=none", "create s1 peer=last", "enable s1",
                                       "create barrel peer=s1", "enable barrel", "loaded Init"));
}

TEST(SceneLoader, BuildAloneRunsNoHooks) {
    DataHarness harness(FixtureContent());
    Scene& scene = harness.engine->GetWorld().CreateScene("Init");

    // Building on its own fills a scene made by the world. Hooks need the separate step that Boot
    // adds.
    harness.loader->Build("Init", scene);

    EXPECT_TRUE(HookLog().empty());
    // Inactive roots count as well: First, Last, Sleeper, Shooter and Shooter_1.
    EXPECT_EQ(scene.RootCount(), 5);
}

TEST(SceneLoader, ObjectsGetTheirPlacementLayerTagAndReferences) {
    DataHarness harness(FixtureContent());
    Scene& scene = harness.engine->Boot("Init");

    SceneObject& first = RootNamed(scene, "First");
    SceneObject& last = RootNamed(scene, "Last");
    EXPECT_EQ(last.Layer(), 8);
    EXPECT_EQ(last.Tag(), "Player");
    ExpectNear(last.GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(last.GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(last.GetTransform().LocalScale(), {2, 2, 2});

    const auto* probe = last.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // References are compared by address, so an equal copy of the target would not pass.
    EXPECT_EQ(probe->peer.Get(), first.GetComponent<Probe>());
    EXPECT_EQ(probe->target.Get(), &RootNamed(scene, "Sleeper"));
    EXPECT_EQ(probe->point.Get(), &first.Child(0)->GetTransform());
    // Components keep their file order after the transform.
    ASSERT_EQ(last.Components().size(), 3u);
    // The transform sits at index 0, which makes index 2 the second component after it. Boot
    // creates that one without enabling it.
    EXPECT_FALSE(last.Components()[2]->Enabled());
}

TEST(SceneLoader, InactiveObjectsGetTheirHooksWhenFirstActivated) {
    DataHarness harness(FixtureContent());
    Scene& scene = harness.engine->Boot("Init");
    // Boot has already logged the hooks of the active objects; clearing leaves just those caused
    // by the activations below.
    HookLog().clear();

    RootNamed(scene, "Sleeper").SetActive(true);
    // Activating a root also reaches its child, parent first: both shooter entries come before
    // those of barrel.
    RootNamed(scene, "Shooter").SetActive(true);

    EXPECT_THAT(HookLog(),
                ElementsAre("create sleeper peer=none", "enable sleeper", "create shooter peer=none",
                            "enable shooter", "create barrel peer=shooter", "enable barrel"));
}

TEST(SceneLoader, PlacedTemplatesAreFreshCopiesWithThePlacementOverTheirRoot) {
    DataHarness harness(FixtureContent());
    Scene& scene = harness.engine->Boot("Init");

    SceneObject& placed = RootNamed(scene, "Shooter_1");
    SceneObject& plain = RootNamed(scene, "Shooter");
    EXPECT_TRUE(placed.ActiveSelf());
    EXPECT_FALSE(plain.ActiveSelf());
    // The placement's position replaces the template's; its rotation stays.
    ExpectNear(placed.GetTransform().LocalPosition(), {-3, 0, 2});
    ExpectNear(placed.GetTransform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(plain.GetTransform().LocalPosition(), {0, 1, 0});

    // Both copies go through the same checks, so a barrel whose peer pointed into the other copy
    // would fail. The clip is different: it is an asset, and both roots must hold the one the
    // catalogue loads.
    for (SceneObject* root : {&placed, &plain}) {
        SCOPED_TRACE(root->Name());
        SceneObject& barrel = *root->Child(0);
        const auto* barrelProbe = barrel.GetComponent<Probe>();
        EXPECT_EQ(barrelProbe->peer.Get(), root->GetComponent<Probe>());
        EXPECT_EQ(barrelProbe->point.Get(), &barrel.GetTransform());
        EXPECT_EQ(root->GetComponent<Probe>()->clip, harness.catalogue->Load<AudioClip>("Hit"));
    }
    EXPECT_EQ(plain.GetComponent<Probe>()->label, "shooter");
    // The scene's reference "@s1" names the placed instance's root.
    EXPECT_EQ(placed.GetComponent<Probe>()->peer.Get(), RootNamed(scene, "Last").GetComponent<Probe>());
}

TEST(SceneLoader, TemplatesInsideTemplatesTakeTheOutermostPlacement) {
    // Three layers set the same position: [1,1,1] in Inner, [2,2,2] in Outer and [3,3,3] in the
    // scene, and the last one wins. The scene gives no name or label, so "FromOuter" and "outer"
    // come through from the middle layer.
    const TempContent content({
        {"templates/Inner.template.json",
         R"({ "root": { "name": "Inner", "transform": { "position": [1, 1, 1] },
                        "components": [ { "type": "test.Probe", "fields": { "label": "inner" } } ] } })"},
        {"templates/Outer.template.json",
         R"({ "root": { "template": "Inner", "name": "FromOuter", "transform": { "position": [2, 2, 2] },
                        "overrides": { "test.Probe": { "label": "outer" } } } })"},
        {"scenes/S.scene.json",
         R"({ "objects": [ { "template": "Outer", "transform": { "position": [3, 3, 3] },
                             "overrides": { "test.Probe": { "peer": "@later" } } },
                           { "id": "later", "components": [ { "type": "test.Probe", "fields": { "label": "later" } } ] } ] })"},
    });
    DataHarness harness(content.Root());
    Scene& scene = harness.engine->Boot("S");

    SceneObject& root = *scene.Root(0);
    EXPECT_EQ(root.Name(), "FromOuter");
    ExpectNear(root.GetTransform().LocalPosition(), {3, 3, 3});
    EXPECT_EQ(root.GetComponent<Probe>()->label, "outer");
    // An override written in the scene refers to the scene's own objects.
    EXPECT_EQ(root.GetComponent<Probe>()->peer.Get(), scene.Root(1)->GetComponent<Probe>());
}

}  // namespace
}  // namespace eng::test::scene_loader_test
