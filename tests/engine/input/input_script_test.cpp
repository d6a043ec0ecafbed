/*
 * Checks the parser for input scripts, which are text files that replay touches and the back
 * button frame by frame. A good script is parsed and polled for its frames, and bad ones must
 * throw a FormatError that names the file, the line and the fault. The error cases are tables of
 * script text and expected message, run through ExpectFault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/errors.h"
#include "engine/input/scripted_input.h"

namespace {

using ::testing::HasSubstr;

TEST(InputScriptTest, AGoodScriptGivesItsScreenStepDeltasAndEvents) {
    // Covers the header, a comment, a blank line, a fractional position and a trailing space. The
    // finger number is left out throughout.
    eng::ScriptedInput script = eng::ParseInputScript(R"(# a drag to the left
screen 720x1280 step 0.025

3 delta 0.1
3 began 360 200
3 moved 350.5 200
4 moved 300 210 
5 ended 300 210
5 back
)",
                                                      "drag.input");
    EXPECT_EQ(script.Width(), 720);
    EXPECT_EQ(script.Height(), 1280);
    EXPECT_DOUBLE_EQ(script.Step(), 0.025);
    // Frame 3 has a delta line of its own; frame 4 has none and falls back to the step in the
    // header.
    EXPECT_DOUBLE_EQ(script.DeltaFor(3), 0.1);
    EXPECT_DOUBLE_EQ(script.DeltaFor(4), 0.025);
    EXPECT_EQ(script.LastFrame(), 5);

    eng::InputFrame frame;
    script.Poll(3, frame);
    ASSERT_EQ(frame.touches.size(), 2u);
    EXPECT_EQ(frame.touches[0].kind, eng::TouchEventKind::Began);
    EXPECT_EQ(frame.touches[1].kind, eng::TouchEventKind::Moved);
    // 350.5 is exact as a float, so comparing with equality works here.
    EXPECT_EQ(frame.touches[1].position, eng::Vec2(350.5f, 200));
    EXPECT_FALSE(frame.backPressed);
    frame.Clear();
    // Only the end of the touch is expected: the move written for frame 4 is not delivered late.
    script.Poll(5, frame);  // frame 4 was skipped
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].kind, eng::TouchEventKind::Ended);
    EXPECT_TRUE(frame.backPressed);
}

// Compares by substring, so a row may give just the start of a long message. An exception of
// another type is not caught here and fails the test by itself.
void ExpectFault(const std::string& text, const char* message) {
    SCOPED_TRACE(text);
    try {
        eng::ParseInputScript(text, "s.input");
        ADD_FAILURE() << "no error";
    } catch (const eng::FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr(message));
    }
}

struct Case {
    const char* text;
    const char* message;
};

TEST(InputScriptTest, ABadHeaderFailsNamingTheFileAndLine) {
    const Case cases[] = {
        {"", "s.input:1: the script is empty; expected the header 'screen WxH step SECONDS'"},
        {"# only a comment\n\n", "s.input:3: the script is empty"},
        {"1 began 1 1\n", "s.input:1: expected the header 'screen WxH step SECONDS'"},
        {"screen 100 step 0.02\n",
         "s.input:1: expected the screen size as WxH in whole pixels above 0, found '100'"},
        {"\nscreen 0x200 step 0.02\n", "s.input:2: expected the screen size"},
        {"screen 100x200 step -1\n", "s.input:1: expected the frame step in seconds above 0, found '-1'"},
        {"screen 100x200 step fast\n", "s.input:1: expected the frame step"},
    };
    for (const Case& c : cases)
        ExpectFault(c.text, c.message);
}

TEST(InputScriptTest, EachBadLineFailsNamingTheFileLineAndFault) {
    // Line 1 is the header.
    const Case cases[] = {
        {"0 began 1 1\n", "s.input:2: expected a frame number of 1 or more, found '0'"},
        {"x began 1 1\n", "s.input:2: expected a frame number of 1 or more, found 'x'"},
        {"5 back\n# a comment\n4 back\n", "s.input:4: frame 4 comes after frame 5; lines go in frame order"},
        {"1\n", "s.input:2: expected 'began', 'moved', 'ended', 'delta' or 'back' after the frame"},
        {"1 jump 1 1\n",
         "s.input:2: expected 'began', 'moved', 'ended', 'delta' or 'back' after the frame, found 'jump'"},
        {"1 began 1\n", "s.input:2: 'began' takes x y and an optional finger"},
        {"1 began 1 2 3 4\n", "s.input:2: 'began' takes x y and an optional finger"},
        {"1 began left 1\n", "s.input:2: expected x in pixels, found 'left'"},
        {"1 began 101 1\n", "s.input:2: x 101 is off the screen (0 to 100)"},
        {"1 began 1 -0.5\n", "s.input:2: y -0.5 is off the screen (0 to 200)"},
        {"1 began 1 1 -1\n", "s.input:2: expected a finger number of 0 or more, found '-1'"},
        {"1 began 1 1\n2 began 1 1\n",
         "s.input:3: finger 0 is down already; it must end before it begins again"},
        {"1 moved 1 1 2\n", "s.input:2: finger 2 is not down; a touch begins before it moves"},
        {"1 began 1 1\n1 ended 1 1\n2 ended 1 1\n",
         "s.input:4: finger 0 is not down; a touch begins before it ends"},
        {"1 back 1\n", "s.input:2: 'back' takes no values"},
        {"1 delta\n", "s.input:2: 'delta' takes one value, the frame's seconds"},
        {"1 delta 0\n", "s.input:2: expected the frame's seconds above 0, found '0'"},
        {"1 delta inf\n", "s.input:2: expected the frame's seconds above 0, found 'inf'"},
        {"1 delta 0.1\n1 delta 0.2\n", "s.input:3: frame 1 has a delta already"},
    };
    // The 100x200 screen sets the limits in the messages: an x of 101 is off, while 0 to 100 is
    // allowed.
    for (const Case& c : cases)
        ExpectFault(std::string("screen 100x200 step 0.02\n") + c.text, c.message);
}

}  // namespace
