/*
 * Feeds hand-made SDL wheel events to the window input and checks what the next poll puts in the
 * frame. The layout has to be set before an event is handled, since it maps the mouse position to
 * a game pixel and decides whether the turn counts.
 */
#include "app/desktop/window_input.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "engine/input/input_source.h"

namespace window_input_test {
namespace {

using vantrel::app::Letterbox;
using vantrel::app::WindowInput;

// Starts from a zeroed event and fills in the fields the cases vary.
SDL_Event Wheel(int x, int y, float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.preciseY = notches;
    event.wheel.direction = direction;
    return event;
}

// A 100 × 200 game drawn 2:1 in a 400 × 400 window (bars of 100 left and right), window points twice
// the drawable's pixels.
TEST(WindowInputTest, TheWheelOverTheGameIsPolledAsNotchesAtItsGamePixelAndNothingInTheBars) {
    struct Case {
        const char* name;
        SDL_Event event;
        float notches;
        eng::Vec2 at;
    };
    // Window point (100, 50) times 2 is drawable pixel (200, 100). Less the bar of 100 and halved,
    // x is 50; y is 200 - 100 / 2 = 150, counted upwards. Point (20, 50) becomes x = 40, inside
    // the left bar.
    const Case cases[] = {
        {"over the game", Wheel(100, 50, 1.5f), 1.5f, {50, 150}},
        {"turned the other way round", Wheel(100, 50, 1.0f, SDL_MOUSEWHEEL_FLIPPED), -1.0f, {50, 150}},
        {"in a bar", Wheel(20, 50, 1.0f), 0.0f, {0, 0}},
        {"made up from a finger",
         Wheel(100, 50, 1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID),
         0.0f,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowInput input(100, 200);
        input.SetLayout(Letterbox::Fit(400, 400, 100, 200), 2.0f);
        input.Handle(c.event);
        eng::InputFrame frame;
        input.Poll(1, frame);
        EXPECT_FLOAT_EQ(frame.wheelNotches, c.notches);
        // Without a turn the position is not checked, so {0, 0} in those cases is just a filler.
        if (c.notches != 0.0f) {
            EXPECT_FLOAT_EQ(frame.wheelPosition.x, c.at.x);
            EXPECT_FLOAT_EQ(frame.wheelPosition.y, c.at.y);
        }
        // Cleared so that a value in the second frame could come from the second poll alone.
        frame.Clear();
        input.Poll(2, frame);
        EXPECT_FLOAT_EQ(frame.wheelNotches, 0.0f) << "a turn is polled once";
    }
}

}  // namespace
}  // namespace window_input_test
