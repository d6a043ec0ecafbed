/*
 * Tests the geometry the bot uses to choose a pass: whether a straight line to a target is free,
 * and where a ball bounced off a trampoline would go. The fixture adds a ShotController to the
 * test court with the hoop as its one receiver. Each case places a wall, a blocker or a trampoline
 * and then asks LineClear or BounceTarget, which look at the world through that controller. Since
 * they see whatever stands on the court, a placed object has to be gone before the next case.
 */
#include "game/bot/pass_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animation/animation_curve.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/court_fixture.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"

namespace quellon::Vantrel::Bot {
namespace {

using eng::Vec3;

// The court with a shot controller over the hoop alone; things in the way are placed by each case.
class PassLinesTest : public quellon::gameplay_testing::CourtTest {
  protected:
    PassLinesTest() {
        // The hoop is both the whole receiver list and the target. The curve has a single key, so
        // it is 1 everywhere.
        shots->Initialize({&GetHoop()}, GetHoop(), 45.0f, eng::AnimationCurve({{0.0f, 1.0f}}));
    }
    // Cleans the controller up while the court of the base class still exists, since the base is
    // destroyed after this body.
    ~PassLinesTest() override { shots->CleanUp(); }

    // Position is the middle of the box and size its full extent before rotation. Walls centred at
    // height 0 and 10 tall reach from -5 to 5, so they cover the line at height 1.
    static eng::SceneObject& Wall(Vec3 position, Vec3 size, eng::Quat rotation) {
        eng::SceneObject& wall = eng::CreateObject("Wall");
        wall.GetTransform().SetPosition(position);
        wall.GetTransform().SetRotation(rotation);
        wall.AddComponent<eng::BoxCollider>()->SetSize(size);
        wall.AddComponent<Obstacle>();
        return wall;
    }
    static eng::SceneObject& Tower(Vec3 position) {
        return eng::Instantiate("Blocker", position, eng::kIdentity);
    }

    std::shared_ptr<ShotController> shots = std::make_shared<ShotController>();
};

TEST_F(PassLinesTest, ALineIsClearOfWallsItMissesAndOfBlockersTooFarOffTheAim) {
    // Passes from (0, 1, -20) to (0, 1, 0); a blocker's tolerance is 3.5, the bot keeps 1 more.
    struct Case {
        const char* name;
        // A function rather than an object, so that a case's obstacle does not exist until its
        // turn comes.
        std::function<eng::SceneObject&()> place;
        bool clear;
    };
    const eng::Quat across = eng::kIdentity;
    const eng::Quat along = eng::AngleAxis(90, eng::kUp);
    const Case cases[] = {
        {"a wall across the middle",
         [&]() -> eng::SceneObject& {
             // Covers x from -1 to 1, so the line at x = 0 runs into it.
             return Wall({0, 0, -10}, {2, 10, 2}, across);
         },
         false},
        {"a wall beside the line",
         [&]() -> eng::SceneObject& {
             // Covers x from 2 to 4, which leaves the line free.
             return Wall({3, 0, -10}, {2, 10, 2}, across);
         },
         true},
        {"a long wall turned along the line, beside it",
         [&]() -> eng::SceneObject& {
             // The quarter turn lays the 6 units along the line, so the wall covers x from 2 to 3
             // and stays beside it.
             return Wall({2.5f, 0, -10}, {6, 10, 1}, along);
         },
         true},
        {"the same wall unturned reaches across",
         [&]() -> eng::SceneObject& {
             // Unturned, the 6 units run from x = -0.5 to 5.5 and cross the line.
             return Wall({2.5f, 0, -10}, {6, 10, 1}, across);
         },
         false},
        {"a blocker on the aim",
         [&]() -> eng::SceneObject& {
             return Tower({1, 0, -10});
         },
         false},
        {"a blocker within the bot's margin",
         [&]() -> eng::SceneObject& {
             // At 4 to the side the blocker is outside its own tolerance of 3.5 but inside the 4.5
             // the bot demands.
             return Tower({4, 0, -10});
         },
         false},
        {"a blocker wide of it",
         [&]() -> eng::SceneObject& {
             // At 5 to the side it is beyond 4.5, so the line counts as clear.
             return Tower({5, 0, -10});
         },
         true},
        {"a blocker behind the thrower",
         [&]() -> eng::SceneObject& {
             return Tower({0, 0, -24});
         },
         true},
        {"a blocker just past the target, still picked over it",
         [&]() -> eng::SceneObject& {
             return Tower({0, 0, 3});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& placed = c.place();
        EXPECT_EQ(LineClear(*shots, {0, 1, -20}, {0, 1, 0}), c.clear);
        // The object is destroyed and a step is run before the next case, so that its collider
        // does not affect the following line.
        eng::Destroy(placed);
        Step();
    }
}

TEST_F(PassLinesTest, ATrampolineLeadsWhereItsBounceFindsAReceiver) {
    // From the origin to a trampoline at (-3, 0, 6) facing +x: the bounce heads for the hoop at (0, 3, 12).
    eng::SceneObject& object = eng::CreateObject("Trampoline");
    object.GetTransform().SetPosition({-3, 0, 6});
    Trampoline& trampoline = *object.AddComponent<Trampoline>();
    // The trampoline's own transform serves as its receiving point, so the ball is aimed at (-3,
    // 0, 6).
    trampoline.receivePosXform = &object.GetTransform();
    const auto initialize = [&](eng::Quat rotation) {
        object.GetTransform().SetRotation(rotation);
        // Initialize is repeated after every turn, so the trampoline is set up with its new
        // rotation.
        trampoline.Initialize(GameSettings::Load()->EasyAimSettings().trampolineShotAccuracySettings);
    };
    Vec3 next{};
    initialize(eng::AngleAxis(90, eng::kUp));
    // Seen from above, the ball travels (-3, 6) to the trampoline. Facing +x mirrors this to (3,
    // 6), and from (-3, 6) that leads to (0, 12), where the hoop stands. The assertion stops the
    // test if there is no target, as next would then mean nothing.
    ASSERT_TRUE(BounceTarget(*shots, trampoline, {0, 1, 0}, next));
    EXPECT_EQ(next, GetHoop().Position());

    // Facing down the pool it sends the ball back towards nobody.
    initialize(eng::kIdentity);
    // Here the other component is mirrored, so the ball leaves along (-3, -6), away from the hoop,
    // and no receiver is found.
    EXPECT_FALSE(BounceTarget(*shots, trampoline, {0, 1, 0}, next));
}

}  // namespace
}  // namespace quellon::Vantrel::Bot
