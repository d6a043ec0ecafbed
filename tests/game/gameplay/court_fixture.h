#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/water_slide.h"
#include "support/game_fx_recorder.h"
#include "support/overlay_content.h"
#include "support/recording_analytics.h"
#include "support/recording_haptics.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::gameplay_testing {

// The pool court fixture (tests/game/gameplay/fixtures): the pool's water trigger with its deck, the
// shipped "Hoop" template, a water slide and four shooters from the shipped template (Shooter_A and Shooter_B
// ordinary, a Dunker, a slide Rider), all standing at the pool's edge over the water so that a released
// shooter falls in. The ball comes from the shipped "Ball" template, held by Shooter_A, everyone initialised
// as a level would, with the level number from a running level system (level index 4: number 5).
class Court {
  public:
    static constexpr int kLevelIndex = 4;

    Court();
    ~Court();
    Court(const Court&) = delete;
    Court& operator=(const Court&) = delete;

    Shooter& ShooterNamed(std::string_view name);
    Ball& GetBall() { return *ball; }
    Hoop& GetHoop() { return *hoop; }
    // One more shooter from the shipped template, initialised as the level's are.
    Shooter& AddShooter(const std::string& name, eng::Vec3 position, eng::Quat rotation = eng::kIdentity);
    static eng::Animator& AnimatorOf(const Shooter& shooter);
    Shooter& A() { return ShooterNamed("Shooter_A"); }
    Shooter& B() { return ShooterNamed("Shooter_B"); }
    eng::Vec3 BallPosition() { return ball->GetTransform().Position(); }

    // Frames of `dt` real seconds; after each, the haptic queue plays as a level's frame would play it.
    void Step(int frames = 1, double dt = testsupport::TestWorld::kFrame);
    // Steps until `done` holds (checked after each frame); false if it never did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames,
                  double dt = testsupport::TestWorld::kFrame);
    // The escaped exceptions so far, for tests that expect none.
    std::string Escaped() { return world.World().FirstEscaped(); }

    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::TempDir data;
    testsupport::RecordingHaptics haptics;
    testsupport::RecordingAnalytics analytics;
    testsupport::OverlayContent content{testsupport::TestFixtures("game/gameplay/fixtures")};
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    testsupport::GameFxRecorder fx;
    Ball* ball = nullptr;
    Hoop* hoop = nullptr;

  private:
    static const ShotAccuracySettings& Accuracy();
    static const ShotAccuracySettings& HoopAccuracy();
};

class CourtTest : public ::testing::Test, public Court {};

// A position as the effect recorder writes it: "(1, 2.5, -3)".
std::string FxText(eng::Vec3 position);

}  // namespace quellon::gameplay_testing
