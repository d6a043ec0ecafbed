/*
 * Checks how raw finger events become the single touch that the engine reports, by stepping a real
 * engine world and comparing one line of text per frame. Play installs a parsed script as the
 * input source before the first step, then collects Describe's text after each step, so entry i of
 * a result belongs to frame i + 1. The last two tests go round Play: one steps without a source,
 * the other feeds events to the source while frames are running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/test_world.h"

namespace {

using eng::TouchPhase;

// The phase is used as an array index, so the four names must stay in the order of the enum's
// values 0 to 3. Coordinates are cut to whole numbers, which is why the scripts use whole pixels.
// A touch in phase None gets no position, so idle frames compare equal to plain "none".
std::string Describe(const eng::Input& input) {
    const eng::Touch& touch = input.FirstTouch();
    const char* phases[] = {"none", "began", "held", "ended"};
    std::string text = phases[static_cast<int>(touch.phase)];
    if (touch.phase != TouchPhase::None)
        text += " " + std::to_string(static_cast<int>(touch.position.x)) + "," +
                std::to_string(static_cast<int>(touch.position.y));
    if (input.Touching()) text += " down";
    if (input.BackPressed()) text += " back";
    return text;
}

// Plays a script through the engine and describes the input each frame, from frame 1.
std::vector<std::string> Play(const std::string& script, int frames) {
    testsupport::TestWorld world;
    eng::ScriptedInput input = eng::ParseInputScript(script, "test.input");
    world.Engine().GetInput().SetSource(&input);
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        seen.push_back(Describe(eng::Input::Current()));
    }
    return seen;
}

TEST(InputTest, OnlyTheFirstFingerIsFollowedFromDownToUp) {
    const std::vector<std::string> seen = Play(R"(screen 1080x1920 step 0.02
1 began 100 200
2 moved 150 200
2 began 900 900 1     # a second finger: ignored
3 moved 800 800 1
4 moved 160 210
5 ended 170 220
6 moved 700 700 1     # still ignored once the first has lifted
7 began 300 300       # a new first touch while the ignored finger is down
8 ended 700 700 1
9 ended 310 300
)",
                                               10);
    // Frame 3 repeats 150,200 because only the second finger moved. In frame 8 that finger lifts,
    // and the touch begun in frame 7 must stay held at 300,300.
    const std::vector<std::string> expected = {
        "began 100,200 down", "held 150,200 down",
        "held 150,200 down",  "held 160,210 down",
        "ended 170,220",      "none",
        "began 300,300 down", "held 300,300 down",
        "ended 310,300",      "none",
    };
    EXPECT_EQ(seen, expected);
}

TEST(InputTest, EdgeCasesOfBeginningAndEnding) {
    struct Case {
        const char* name;
        const char* lines;
        std::vector<std::string> expected;
    };
    // Both events of the tap fall in frame 2. The touch begins there at the last position, 12,22,
    // and its end is held over to frame 3, so a game that polls once a frame still sees it down.
    const Case cases[] = {
        {"a tap within one frame is down for a frame, then lifted",
         "2 began 10 20\n2 ended 12 22\n",
         {"none", "began 12,22 down", "ended 12,22", "none"}},
        {"a finger going down as the touch lifts is ignored",
         "1 began 10 20\n2 ended 10 20\n2 began 50 50 1\n3 moved 60 60 1\n",
         {"began 10,20 down", "ended 10,20", "none", "none"}},
        {"the back key shows in its frame only", "2 back\n", {"none", "none back", "none", "none"}},
        {"lines of a frame already played are dropped",
         "1 began 10 10\n1 ended 10 10\n",
         {"began 10,10 down", "ended 10,10", "none", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(std::string("screen 100x100 step 0.02\n") + c.lines, 4), c.expected);
    }
}

TEST(InputTest, WithoutASourceNothingIsTouchedAndTheScreenIsPortraitHd) {
    testsupport::TestWorld world;
    world.Step(2);
    eng::Input& input = eng::Input::Current();
    EXPECT_EQ(Describe(input), "none");
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
    input.SetScreenSize(720, 1280);
    EXPECT_EQ(input.ScreenSize(), eng::Vec2(720, 1280));
    // A rejected size must leave the old one in place, hence the width is read again afterwards.
    EXPECT_THROW(input.SetScreenSize(0, 1280), eng::ArgumentOutOfRangeError);
    EXPECT_EQ(input.ScreenWidth(), 720);
}

TEST(InputTest, TheBotAddsEventsAheadWhileTheScriptPlays) {
    testsupport::TestWorld world;
    eng::ScriptedInput input;
    world.Engine().GetInput().SetSource(&input);
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 4; ++frame) {
        // Each event is added one step before the frame it names: the one for frame 2 goes in
        // before frame 1 is stepped.
        if (frame == 1) input.AddTouch(2, {0, eng::TouchEventKind::Began, {5, 5}});
        if (frame == 2) input.AddTouch(3, {0, eng::TouchEventKind::Ended, {6, 5}});
        world.Step();
        seen.push_back(Describe(eng::Input::Current()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "began 5,5 down", "ended 6,5", "none"}));
    // Four frames have been played by now, so an event for frame 1 could no longer be delivered
    // and is refused.
    EXPECT_THROW(input.AddTouch(1, {}), eng::InvalidOperationError);
}

}  // namespace
