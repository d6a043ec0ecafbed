/*
 * Records four frames of scripted input as text, parses that text back and compares the two
 * sessions frame by frame. The recorder sits between the source and the caller: polling it fills
 * the caller's frame from the source and writes the same input to the stream. Each frame's delta
 * is recorded before that frame is polled.
 */
#include "app/desktop/session_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/scripted_input.h"

namespace vantrel::app {
namespace {

// What the recorder writes is what the headless runner reads back, to the bit.
TEST(SessionRecorderTest, WritesAScriptThatReplaysTheSameDeltasAndTouches) {
    eng::ScriptedInput source(720, 1280, 1.0 / 60.0);
    source.AddTouch(2, {0, eng::TouchEventKind::Began, {360.25f, 400.1f}});
    source.AddTouch(3, {0, eng::TouchEventKind::Moved, {371.123456f, 400.1f}});
    // Off the screen (a drag into a bar): the script refuses such points, so it is kept at the edge.
    source.AddTouch(4, {0, eng::TouchEventKind::Ended, {800.0f, -3.0f}});
    source.AddBack(4);
    // Long fractions and a very small value, compared with EXPECT_EQ below: a writer that rounded
    // to the usual six digits would fail.
    const double deltas[] = {0.016666666666666666, 0.0171234567891, 0.25, 1e-6};

    std::ostringstream text;
    SessionRecorder recorder(source, text, 720, 1280, 1.0 / 60.0);
    // Keeps what the caller received while recording, as the reference for the replay.
    eng::InputFrame seen[4];
    for (int frame = 1; frame <= 4; ++frame) {
        recorder.RecordDelta(frame, deltas[frame - 1]);
        recorder.Poll(frame, seen[frame - 1]);
    }

    eng::ScriptedInput replay = eng::ParseInputScript(text.str(), "recorded");
    EXPECT_EQ(replay.Width(), 720);
    EXPECT_EQ(replay.Height(), 1280);
    EXPECT_EQ(replay.Step(), 1.0 / 60.0);
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(replay.DeltaFor(frame), deltas[frame - 1]);
        eng::InputFrame again;
        replay.Poll(frame, again);
        const eng::InputFrame& original = seen[frame - 1];
        EXPECT_EQ(again.backPressed, original.backPressed);
        // Sizes must match before the loop indexes both lists.
        ASSERT_EQ(again.touches.size(), original.touches.size());
        for (std::size_t i = 0; i < again.touches.size(); ++i) {
            EXPECT_EQ(again.touches[i].kind, original.touches[i].kind);
            EXPECT_EQ(again.touches[i].finger, original.touches[i].finger);
            // In frame 4 the point (800, -3) is clamped to the 720 by 1280 screen, giving (720,
            // 0). The other frames must match exactly.
            const eng::Vec2 expected = frame < 4 ? original.touches[i].position : eng::Vec2(720.0f, 0.0f);
            EXPECT_EQ(again.touches[i].position, expected);
        }
    }
}

}  // namespace
}  // namespace vantrel::app
