#include <gtest/gtest.h>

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
    EXPECT_NEAR(eng::Time::GameTime(), 0.15, 1e-6);
    EXPECT_NEAR(eng::Time::RealTimeSinceStartup(), 0.2, 1e-9);
    EXPECT_EQ(eng::Time::FrameCount(), 2);
}

TEST(FrameTimeTest, AStallDoesNotLeapTheGameClock) {
    TestWorld world;
    world.Step(1, 5.0);
    EXPECT_NEAR(eng::Time::Delta(), 1.0 / 3.0, 1e-6);
    EXPECT_FLOAT_EQ(eng::Time::RealDelta(), 5.0f);
}

TEST(FrameTimeTest, FixedStepsRunOnGameTime) {
    struct Case {
        float scale;
        int frames;  // of 1/60 s
        int expectedSteps;
    };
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
        EXPECT_NEAR(static_cast<int>(journal.size()), c.expectedSteps, 1);
    }
}

}  // namespace
