/*
 * Drives the engine with a hand-set clock and checks how a frame's real time becomes game time and
 * fixed steps. TestWorld advances the clock and steps the engine, and eng::Time then holds that
 * frame's readings. The real delta is first limited to the engine's maximum, then multiplied by
 * the scale, and fixed steps are taken from the result. Scale and clocks are reached through
 * static calls, so a test makes its TestWorld before touching them. The remaining tests cover
 * settings the engine refuses and callbacks that wait for game time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/errors.h"

#include "engine/object/world.h"
#include "support/recorder.h"
#include "support/test_world.h"

namespace {

using testsupport::TestWorld;

TEST(FrameTimeTest, ScaleChangeTakesEffectFromTheNextFrame) {
    TestWorld world;
    world.Step(1, 0.1);
    eng::Time::SetScale(0.5f);
    EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.5f);
    EXPECT_FLOAT_EQ(eng::Time::Delta(), 0.1f) << "this frame keeps the delta it began with";
    world.Step(1, 0.1);
    EXPECT_FLOAT_EQ(eng::Time::Delta(), 0.05f);
    EXPECT_FLOAT_EQ(eng::Time::RealDelta(), 0.1f);
    // The first frame adds 0.1 at scale 1 and the second 0.05 at scale 0.5, while real time adds
    // 0.1 twice.
    EXPECT_NEAR(eng::Time::GameTime(), 0.15, 1e-6);
    EXPECT_NEAR(eng::Time::RealTimeSinceStartup(), 0.2, 1e-9);
    EXPECT_EQ(eng::Time::FrameCount(), 2);
}

TEST(FrameTimeTest, AStallDoesNotLeapTheGameClock) {
    TestWorld world;
    // Five seconds exceed the default maximum of one third of a second, so the game delta is cut
    // before it reaches the game clock. The real delta stays whole.
    world.Step(1, 5.0);
    EXPECT_NEAR(eng::Time::Delta(), 1.0 / 3.0, 1e-6);
    EXPECT_FLOAT_EQ(eng::Time::RealDelta(), 5.0f);
}

TEST(FrameTimeTest, AClockThatStepsBackGivesAZeroDelta) {
    TestWorld world;
    world.Step(1, 1.0);
    const double real = eng::Time::RealTimeSinceStartup();
    const double game = eng::Time::GameTime();
    // This puts the clock behind the last frame's reading. The engine is stepped directly because
    // world.Step would advance the clock first.
    world.Clock().Set(0.25);
    world.Engine().Step();
    EXPECT_EQ(eng::Time::RealDelta(), 0.0f);
    EXPECT_EQ(eng::Time::Delta(), 0.0f);
    EXPECT_EQ(eng::Time::GameTime(), game);
    EXPECT_GE(eng::Time::RealTimeSinceStartup(), real) << "real time does not go back either";
    world.Step(1, 0.1);
    EXPECT_FLOAT_EQ(eng::Time::RealDelta(), 0.1f) << "counted from the clock's new reading";
}

TEST(FrameTimeTest, SetScaleRefusesWhatIsNotAFiniteNonNegativeNumber) {
    TestWorld world;
    eng::Time::SetScale(0.5f);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        float scale;
        const char* named;
    };
    // Each refusal must quote the offending value as written here. NaN needs its own case because
    // it compares false with every limit, so a plain `scale < 0` check would let it through.
    const Case cases[] = {{kInfinity, "Infinity"},
                          {-kInfinity, "-Infinity"},
                          {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                          {-1.0f, "-1"},
                          {-1e-6f, "-1E-06"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            eng::Time::SetScale(c.scale);
            FAIL() << "accepted";  // stops here: stepping at such a scale could hang
        } catch (const eng::ArgumentOutOfRangeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
        EXPECT_FLOAT_EQ(eng::Time::Scale(), 0.5f);
    }
    world.Step(1, 0.1);
    EXPECT_FLOAT_EQ(eng::Time::Delta(), 0.05f);
    EXPECT_TRUE(std::isfinite(eng::Time::GameTime()));
}

TEST(FrameTimeTest, SetScaleCapsAtTheMaximum) {
    TestWorld world;
    // A finite value above 100 is accepted and reduced to 100, even one near the largest float; it
    // is not refused as infinity is.
    const float cases[][2] = {
        {0.0f, 0.0f}, {2.5f, 2.5f}, {100.0f, 100.0f}, {1000.0f, 100.0f}, {3e38f, 100.0f}};
    for (const auto& [scale, expected] : cases) {
        SCOPED_TRACE(scale);
        eng::Time::SetScale(scale);
        EXPECT_FLOAT_EQ(eng::Time::Scale(), expected);
    }
}

TEST(FrameTimeTest, FixedStepsPerFrameAreBoundedAndTheRestIsDropped) {
    struct Case {
        float scale;
        double frame;
        int expectedSteps;
    };
    // 17 = ceil((1/3) / 0.02): what the longest accepted frame needs at scale 1.
    const Case cases[] = {{1.0f, 5.0, 16}, {100.0f, 5.0, 17}, {100.0f, 1.0 / 60.0, 17}, {1000.0f, 5.0, 17}};
    // At scale 1 the 5 s frame is cut to 1/3 s, which holds 16 whole steps of 0.02 s. At scale 100
    // a frame of 1/60 s is worth about 1.67 s, or 83 steps, so the bound of 17 takes over.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " x " << c.frame << " s");
        TestWorld world;
        std::vector<std::string> journal;
        auto* recorder = eng::CreateObject("R").AddComponent<testsupport::Recorder>(&journal, "r");
        recorder->recordFrames = false;
        recorder->recordFixed = true;
        world.Step(1, 0.0);  // started, so that it takes fixed steps
        journal.clear();
        eng::Time::SetScale(c.scale);
        world.Step(1, c.frame);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Fixed"), c.expectedSteps);
        journal.clear();
        eng::Time::SetScale(1.0f);
        world.Step(1, 0.01);
        // One step is still allowed: at scale 1 the 16 steps leave about 0.013 s, and 0.01 s more
        // makes 0.023 s, enough for one. A backlog that was kept would give many.
        EXPECT_LE(std::count(journal.begin(), journal.end(), "r:Fixed"), 1) << "the rest was dropped";
    }
}

TEST(FrameTimeTest, TheEngineRefusesStepsThatCouldNeverEnd) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fixedDelta;
        float maxDelta;
        const char* named;
    };
    // A zero or negative step would never use up the time waiting to be simulated, and NaN makes
    // ordered comparisons false, so a range check has to catch it too. The error must name the
    // setting at fault.
    const Case cases[] = {{0.0f, 0.3f, "fixedDelta"},
                          {-0.02f, 0.3f, "fixedDelta"},
                          {kNaN, 0.3f, "fixedDelta"},
                          {0.02f, 0.0f, "maxDelta"},
                          {0.02f, kNaN, "maxDelta"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedDelta << " / " << c.maxDelta);
        eng::ManualClock clock;
        eng::EngineSettings settings;
        settings.fixedDelta = c.fixedDelta;
        settings.maxDelta = c.maxDelta;
        try {
            eng::Engine engine(clock, settings);
            FAIL() << "accepted";
        } catch (const eng::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), c.named);
        }
    }
    TestWorld afterwards;  // nothing is left behind
}

TEST(FrameTimeTest, FixedStepsRunOnGameTime) {
    struct Case {
        float scale;
        int frames;  // of 1/60 s
        int expectedSteps;
    };
    // Sixty frames make 1 s of real time: 1 / 0.02 is 50 steps at scale 1, 0.1 / 0.02 is 5 at
    // scale 0.1, and a stopped game clock gives none.
    const Case cases[] = {{1.0f, 60, 50}, {0.1f, 60, 5}, {0.0f, 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        TestWorld world;
        std::vector<std::string> journal;
        auto* recorder = eng::CreateObject("R").AddComponent<testsupport::Recorder>(&journal, "r");
        recorder->recordFrames = false;
        recorder->recordFixed = true;
        eng::Time::SetScale(c.scale);
        world.Step(c.frames);
        journal.erase(std::remove_if(journal.begin(), journal.end(),
                                     [](const std::string& e) { return e != "r:Fixed"; }),
                      journal.end());
        // Sixty added fractions do not sum exactly, so the last step may fall on either side of
        // the end.
        EXPECT_NEAR(static_cast<int>(journal.size()), c.expectedSteps, 1);
    }
}

}  // namespace

namespace {

// A timed outside callback waits for game time, not real time: slow motion and a stall hold it back.
TEST(FrameTimeTest, ATimedOutsideCallbackArrivesAtTheFirstFrameWhoseGameTimeReachedIt) {
    // The callbacks are posted out of due order: the one for 0.25 is posted first but must arrive
    // last, and the two for 0.1 keep their posting order.
    TestWorld world;
    std::vector<std::string> journal;
    world.Engine().PostOutsideCallbackAt(
        0.25, [&] { journal.push_back("at 0.25 @" + std::to_string(eng::Time::FrameCount())); });
    world.Engine().PostOutsideCallbackAt(
        0.1, [&] { journal.push_back("at 0.1 @" + std::to_string(eng::Time::FrameCount())); });
    world.Engine().PostOutsideCallbackAt(0.1, [&] { journal.push_back("second at 0.1"); });
    world.Step(1, 0.05);
    EXPECT_TRUE(journal.empty());
    world.Step(1, 0.05);
    // An untimed callback arrives in the next frame, the third, ahead of the one still waiting for
    // 0.25.
    world.Engine().PostOutsideCallback([&] { journal.push_back("plain"); });
    eng::Time::SetScale(0.5f);
    world.Step(1, 0.1);  // game time 0.15
    world.Step(1, 0.1);  // 0.2
    world.Step(1, 0.1);  // 0.25
    EXPECT_EQ(journal, (std::vector<std::string>{"at 0.1 @2", "second at 0.1", "plain", "at 0.25 @5"}));
    world.Engine().PostOutsideCallbackAt(10.0, [&] { journal.push_back("never"); });
    world.Engine().DeliverOutsideCallbacks();
    EXPECT_EQ(journal.size(), 4u) << "shutting down delivers only what is due";
}

}  // namespace
