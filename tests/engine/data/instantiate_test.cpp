/*
 * Exercises building objects from templates at run time: when hooks run, what copies share, how a
 * parent affects placement, naming, and cleanup after a failure. Instantiate is given no scene or
 * engine, so a harness must be alive with a scene booted before it is called. The fixture does
 * that with the checked-in content, while the last test writes its own because it needs a broken
 * template.
 */
#include "engine/data/instantiate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/data/data_error.h"
#include "engine/object/world.h"
#include "support/vector_near.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

using testsupport::ExpectNear;

class InstantiateTest : public ::testing::Test {
  protected:
    // The log is cleared after booting, so hooks run by the "Menu" scene do not show up in the
    // expected entries.
    InstantiateTest() : harness(FixtureContent()), scene(harness.engine->Boot("Menu")) { HookLog().clear(); }

    // Has to stay above the scene: members initialise in declaration order, and the scene comes
    // from booting this harness.
    DataHarness harness;
    Scene& scene;
};

TEST_F(InstantiateTest, HooksRunBeforeItReturns) {
    SceneObject& shooter = Instantiate("Shooter");

    // No Step has run, so these entries come from the call itself. The parent is created and
    // enabled before its child is created.
    EXPECT_THAT(HookLog(), ElementsAre("create shooter peer=none", "enable shooter",
                                       "create barrel peer=shooter", "enable barrel"));
    EXPECT_TRUE(shooter.GetComponent<Probe>()->IsActiveAndEnabled());
    EXPECT_EQ(&shooter.GetScene(), &scene);
}

TEST_F(InstantiateTest, EachCopyIsFreshButSharesItsAssets) {
    SceneObject& a = Instantiate("Shooter");
    SceneObject& b = Instantiate("Shooter");

    ASSERT_NE(&a, &b);
    for (SceneObject* root : {&a, &b}) {
        SceneObject& barrel = *root->Child(0);
        // References inside the template must lead to the same copy; a barrel of b pointing at a's
        // probe would fail here.
        EXPECT_EQ(barrel.GetComponent<Probe>()->peer.Get(), root->GetComponent<Probe>());
        EXPECT_EQ(barrel.GetComponent<Probe>()->point.Get(), &barrel.GetTransform());
    }
    // Checked first because two null clips would also compare equal.
    EXPECT_NE(a.GetComponent<Probe>()->clip, nullptr);
    EXPECT_EQ(a.GetComponent<Probe>()->clip, b.GetComponent<Probe>()->clip);
}

TEST_F(InstantiateTest, PlacementByPositionAndRotationIsWorldPlacement) {
    SceneObject& holder = CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});

    SceneObject& shooter = Instantiate("Shooter", Vec3{1, 2, 3}, Euler(0, 45, 0), &holder);

    EXPECT_EQ(shooter.Parent(), &holder);
    // Were the position taken as local, the holder at x = 10 would put the shooter at (11, 2, 3).
    ExpectNear(shooter.GetTransform().Position(), {1, 2, 3});
    ExpectNear(shooter.GetTransform().EulerAngles(), {0, 45, 0});
}

TEST_F(InstantiateTest, UnderAParentTheTemplatePlacementIsLocalUnlessWorldIsKept) {
    SceneObject& holder = CreateObject("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalScale({2, 2, 2});

    SceneObject& local = Instantiate("Shooter", &holder);
    SceneObject& world = Instantiate("Shooter", &holder, true);

    // The template's root sits at (0, 1, 0) with scale 1.
    ExpectNear(local.GetTransform().LocalPosition(), {0, 1, 0});
    // Keeping the local placement would give (10, 2, 0) in the world, since the holder doubles and
    // shifts it. To stay at (0, 1, 0), the local position has to become (-5, 0.5, 0) with scale
    // 0.5.
    ExpectNear(world.GetTransform().Position(), {0, 1, 0});
    ExpectNear(world.GetTransform().LossyScale(), {1, 1, 1});
}

TEST_F(InstantiateTest, AFileDirectlyUnderItsFolderIsNamedAfterTheTemplate) {
    EXPECT_EQ(Instantiate("Skins/Hats/Cap").Name(), "Cap");
}

// The root is valid and the fault is in its child, whose label is a number, so a half-built root
// would be noticed.
TEST(Instantiate, AFailedBuildLeavesNothingBehind) {
    const TempContent content({
        {"scenes/S.scene.json", R"({ "objects": [] })"},
        {"templates/Broken.template.json",
         R"({ "root": { "components": [ { "type": "test.Probe", "fields": { "label": "fine" } } ],
                        "children": [ { "components": [ { "type": "test.Probe", "fields": { "label": 3 } } ] } ] } })"},
    });
    DataHarness harness(content.Root());
    Scene& scene = harness.engine->Boot("S");

    EXPECT_THROW(Instantiate("Broken"), DataError);
    // Runs a frame before looking, so that leftovers which act later would show too.
    harness.engine->Step();

    EXPECT_EQ(scene.RootCount(), 0);
    // The harness cleared the log and the scene is empty, so even the valid "fine" probe must not
    // have had its hooks run.
    EXPECT_TRUE(HookLog().empty());
}

}  // namespace
}  // namespace eng::test
