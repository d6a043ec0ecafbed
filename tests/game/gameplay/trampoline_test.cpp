/*
 * Checks the trampoline's reflection, the incoming direction it records and the timing of its
 * bounce. A throw at a trampoline stores its level direction; on arrival the ball is only
 * received, and one step later the bounce event goes out and the shot controller sends the ball
 * on. Trampolines are made in code at known positions, so each expected vector can be worked out
 * by hand.
 */
#include "game/gameplay/trampoline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/animation/animation_curve.h"
#include "engine/events/subscription.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/shot_controller.h"
#include "game/init/game_systems.h"
#include "probe_receiver.h"
#include "support/mission_fixture.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using Vantrel::Gameplay::Missions::MissionCriteriaType;
using Vantrel::Gameplay::Missions::MissionType;
using Vantrel::Init::GameSystems;

void ExpectDirectionNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The court with trampolines made by code (receiving where they stand) beyond the far end of the
// pool, and the ball out of A's hands.
class TrampolineTest : public CourtTest {
  protected:
    TrampolineTest() { GetBall().GetTransform().SetParent(nullptr, true); }

    // The trampoline receives at its own origin, so a ball thrown at it ends exactly at
    // `position`. The accuracy settings come from the game's own settings.
    Trampoline& Place(Vec3 position, eng::Quat rotation = eng::kIdentity) {
        eng::SceneObject& object = eng::CreateObject("Trampoline");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(rotation);
        Trampoline& trampoline = *object.AddComponent<Trampoline>();
        trampoline.receivePosXform = &object.GetTransform();
        trampoline.Initialize(GameSettings::Load()->EasyAimSettings().trampolineShotAccuracySettings);
        return trampoline;
    }
};

TEST_F(TrampolineTest, MirrorsThePassAboutItsLevelFacing) {
    // About 0.7071, which makes (h, 0, h) a unit vector.
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        eng::Quat rotation;
        Vec3 in;
        Vec3 out;
    };
    // The result is in - 2(in·n)n, with n the level facing. For (h, 0, -h) and n = (0, 0, 1) the
    // dot product is -h, so z turns from -h to h and x stays. A perpendicular pass has a dot
    // product of 0 and goes straight on. With the pad tilted by 30 degrees the result still has no
    // vertical part.
    const Case cases[] = {
        {"head-on", eng::kIdentity, {0, 0, -1}, {0, 0, 1}},
        {"perpendicular", eng::kIdentity, {1, 0, 0}, {1, 0, 0}},
        {"45 degrees", eng::kIdentity, {h, 0, -h}, {h, 0, h}},
        {"tilted up, reflects about its level facing", eng::Euler(-30, 0, 0), {0, 0, -1}, {0, 0, 1}},
        {"facing +x, 45 degrees", eng::AngleAxis(90, eng::kUp), {-h, 0, h}, {h, 0, h}},
        {"a longer vector comes out unit", eng::kIdentity, {0, 0, -3}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDirectionNear(Place({0, 0, 30}, c.rotation).GetBounceVector(c.in), c.out);
    }
}

TEST_F(TrampolineTest, TakesTheIncomingDirectionFromWhereTheBallLeavesWithoutHeight) {
    Trampoline& trampoline = Place({0, 0, 30});
    // From (3, 8, 26) to (0, 0, 30) is (-3, -8, 4). Without height that is (-3, 0, 4), of length
    // 5, which gives (-0.6, 0, 0.8).
    GetBall().GetTransform().SetPosition({3, 8, 26});
    GetBall().Shoot(&trampoline, trampoline.ReceivePos(), false, true);
    ExpectDirectionNear(trampoline.ReceivedShotTrajectory(), {-0.6f, 0.0f, 0.8f});

    // The arc climbs and curves; the recorded direction stays the one at the throw.
    Step(10);
    ASSERT_EQ(GetBall().CurrentState(), Ball::State::Airborne);
    ExpectDirectionNear(trampoline.ReceivedShotTrajectory(), {-0.6f, 0.0f, 0.8f});
}

TEST_F(TrampolineTest, BouncesOnTheFrameAfterTheBallArrivesThenTheShotControllerShootsOn) {
    // Head-on: the bounce goes back along -z to the probe.
    Trampoline& trampoline = Place({0, 0, 30});
    ProbeReceiver& probe = *eng::CreateObject("Probe").AddComponent<ProbeReceiver>();
    probe.GetTransform().SetPosition({0, 0, 15});
    auto shots = std::make_shared<ShotController>();
    shots->Initialize({&probe, &trampoline, &GetHoop()}, GetHoop(), 45.0f,
                      eng::AnimationCurve({{0.0f, 1.0f}}));
    testsupport::GiveEveryLevelTheMission(MissionType::UseTrampolines,
                                          MissionCriteriaType::GreaterThanOrEqual, {5});
    // Reads the current mission on every call, so it gives the count at that moment.
    const auto bounces = [] { return GameSystems::MissionSystem()->CurrentMission()->trackedValues[0]; };

    // Declared before the subscriptions, so the journal outlives the handlers that write to it.
    std::vector<std::string> journal;
    eng::SubscriptionSet subscriptions;
    subscriptions.Add(GameFxEvents::OnBallBouncedOffTrampoline.Subscribe(
        [&](Vec3 ballPos) { journal.push_back("Hub " + FxText(ballPos)); }));
    // Also records the mission count as this handler sees it, which shows whether the mission is
    // updated before or after it.
    subscriptions.Add(Trampoline::OnBallBouncedOffTrampoline.Subscribe([&](Trampoline&, Ball&, Vec3 out) {
        journal.push_back("Bounce " + FxText(out) + " missions " + std::to_string(bounces()));
    }));

    GetBall().GetTransform().SetPosition({0, 1, 20});
    GetBall().Shoot(&trampoline, trampoline.ReceivePos(), false, true);
    // Stops on the step in which the ball lands, where neither a bounce nor a call to the probe
    // may have happened yet.
    ASSERT_TRUE(RunUntil([&] { return GetBall().CurrentState() != Ball::State::Airborne; }, 60 * 5));
    EXPECT_TRUE(journal.empty()) << "the arrival frame only receives";
    EXPECT_TRUE(probe.calls.empty());

    Step();
    // The effect comes first, at the trampoline's position, then the bounce. The ball came along
    // +z, so it leaves along -z. The handler still reads 0 missions, and the count is 1 once the
    // step is over.
    EXPECT_EQ(journal, (std::vector<std::string>{"Hub (0, 0, 30)", "Bounce (0, 0, -1) missions 0"}));
    EXPECT_EQ(bounces(), 1);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].what.substr(0, 8), "Started(");
    EXPECT_EQ(ShotController::TrampolineThatMadeLastShot.Get(), &trampoline);
    // Ends the controller's handling of shot events before the test's objects go away.
    shots->CleanUp();
    EXPECT_EQ(Escaped(), "");
}

}  // namespace
}  // namespace quellon::gameplay_testing
