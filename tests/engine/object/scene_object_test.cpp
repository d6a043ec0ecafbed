/*
 * Checks lookup by path and by name on one small tree with repeated names, then a move of a
 * subtree between scenes. The fixture builds the tree afresh for each search test, and results are
 * compared by address, which tells objects of the same name apart. The move test uses a journal of
 * component hooks to see that a moved subtree is left undisturbed when its former scene is
 * unloaded.
 */
#include "engine/object/scene_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/scene/scene.h"
#include "support/recorder.h"
#include "support/test_world.h"

namespace scene_object_test {

using eng::SceneObject;

// Rig
//   Hips
//     Spine
//       Hand        (inactive)
//     Hand
//   Hips            (a second of that name)
//     Tail
class HierarchySearchTest : public ::testing::Test {
  protected:
    HierarchySearchTest()
        : rig(eng::CreateObject("Rig")),
          hips(eng::CreateObject("Hips", &rig)),
          spine(eng::CreateObject("Spine", &hips)),
          deepHand(eng::CreateObject("Hand", &spine)),
          hand(eng::CreateObject("Hand", &hips)),
          otherHips(eng::CreateObject("Hips", &rig)),
          tail(eng::CreateObject("Tail", &otherHips)) {
        deepHand.SetActive(false);
    }

    // Declared first because members are built in declaration order: the CreateObject calls that
    // bind the references below run after this world exists. The same order puts each parent
    // before its children.
    testsupport::TestWorld world;
    SceneObject& rig;
    SceneObject& hips;
    SceneObject& spine;
    SceneObject& deepHand;
    SceneObject& hand;
    SceneObject& otherHips;
    SceneObject& tail;
};

TEST_F(HierarchySearchTest, APathTakesTheFirstChildOfEachNameStepByStep) {
    struct Case {
        const char* path;
        const SceneObject* found;
    };
    // A step never goes back to try another match: "Hips/Tail" settles on the first "Hips", finds
    // only Spine and Hand there and ends in nullptr. A stray slash leaves an empty name, which
    // matches no child.
    const Case cases[] = {
        {"Hips", &hips},        {"Hips/Spine", &spine},
        {"Hips/Hand", &hand},   {"Hips/Spine/Hand", &deepHand},  // inactive objects count
        {"Hips/Tail", nullptr},                                  // only under the first "Hips"
        {"Spine", nullptr},                                      // children only, not deeper
        {"Hips/", nullptr},     {"/Hips", nullptr},
        {"", nullptr},          {"Hips/Spine/Hand/Finger", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(rig.Find(c.path), c.found);
    }
}

TEST_F(HierarchySearchTest, ASearchByNameGoesDepthFirstInChildOrder) {
    EXPECT_EQ(rig.FindInChildren("Hand"), &deepHand) << "down the first branch before its later siblings";
    EXPECT_EQ(rig.FindInChildren("Hips"), &hips);
    // Unlike Find, this search leaves the first "Hips" once its branch holds no match and goes on
    // to the second, where Tail is.
    EXPECT_EQ(rig.FindInChildren("Tail"), &tail);
    EXPECT_EQ(rig.FindInChildren("Rig"), nullptr) << "not the object itself";
    EXPECT_EQ(spine.FindInChildren("Hips"), nullptr) << "nothing above";
}

TEST(ReparentTest, AnObjectMovedUnderOneInAnotherSceneTakesItsSubtreeThereAndOutlivesItsOldScene) {
    testsupport::TestWorld world;
    std::vector<std::string> journal;
    eng::Scene& level = world.World().CreateScene("Level");
    // Until the pop, parentless objects are created in the level, so Outfit and Hat start there
    // while Holder, created afterwards, lands in the test world's own scene.
    world.World().PushBuildTarget(level);
    SceneObject& outfit = eng::CreateObject("Outfit");
    SceneObject& hat = eng::CreateObject("Hat", &outfit);
    hat.AddComponent<testsupport::Recorder>(&journal, "hat")->recordFrames = false;
    world.World().PopBuildTarget();
    SceneObject& holder = eng::CreateObject("Holder");
    // Lets the start-up hooks run before the journal is cleared, so that later entries could come
    // only from the move or the unload.
    world.Step();
    journal.clear();

    outfit.SetParent(&holder, false);
    EXPECT_EQ(&outfit.GetScene(), &world.Scene());
    EXPECT_EQ(&hat.GetScene(), &world.Scene());
    EXPECT_TRUE(journal.empty()) << "active before and after: no hooks";

    world.World().UnloadScene(level);
    world.Step();
    const eng::Ref<SceneObject> kept(&hat);
    EXPECT_TRUE(kept);
    EXPECT_EQ(holder.Find("Outfit/Hat"), &hat);
    EXPECT_EQ(eng::FindFirst<testsupport::Recorder>(), hat.GetComponent<testsupport::Recorder>());
    EXPECT_TRUE(journal.empty()) << "nothing of it was disabled or destroyed with the level";
}

}  // namespace scene_object_test
