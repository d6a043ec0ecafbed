/*
 * Turns SDL window events into the engine's touches, back key and wheel movement. Handle sorts the
 * events and passes mouse and finger ones to Pointer, which maps window points to game coordinates
 * and queues them; Poll hands the queue over and empties it. SetLayout has to keep up with the
 * window, since each event is mapped when it arrives, with the layout of that moment.
 */
#include "app/desktop/window_input.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_touch.h>
#include <SDL2/SDL_video.h>

namespace vantrel::app {

WindowInput::WindowInput(int gameWidth, int gameHeight) : gameWidth_(gameWidth), gameHeight_(gameHeight) {
    pending_.reserve(64);
}

void WindowInput::SetLayout(const Letterbox& box, float pixelsPerPoint) {
    box_ = box;
    pixelsPerPoint_ = pixelsPerPoint;
}

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            Pointer(
                kMouse,
                event.type == SDL_MOUSEBUTTONDOWN ? eng::TouchEventKind::Began : eng::TouchEventKind::Ended,
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Pointer(kMouse, eng::TouchEventKind::Moved,
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot; a move or lift of a finger that holds
            // none gets -1 and is dropped.
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 points
            // wide is 400. If the window isn't found, the last known size stays in use.
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID))
                SDL_GetWindowSize(window, &windowWidth_, &windowHeight_);
            const eng::Vec2 points{event.tfinger.x * static_cast<float>(windowWidth_),
                                   event.tfinger.y * static_cast<float>(windowHeight_)};
            const auto kind = event.type == SDL_FINGERDOWN ? eng::TouchEventKind::Began
                              : event.type == SDL_FINGERUP ? eng::TouchEventKind::Ended
                                                           : eng::TouchEventKind::Moved;
            Pointer(1 + slot, kind, points);
            // Freed only after the lift is queued, and also when the press was ignored, or the
            // slot would stay taken.
            if (event.type == SDL_FINGERUP) fingerUsed_[static_cast<std::size_t>(slot)] = false;
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            const eng::Vec2 pixels =
                eng::Vec2{static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)} *
                pixelsPerPoint_;
            const auto at = box_.ToGame(pixels, gameWidth_, gameHeight_);
            if (!at) return;
            // A flipped wheel reports its values with the sign reversed; -1 turns them back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheelNotches_ += event.wheel.preciseY * flip;
            wheelPosition_ = *at;
            return;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) backPending_ = true;
            return;
        default:
            return;
    }
}

// A press outside the game leaves down false, so the moves and the lift that follow are dropped
// too. Once down, positions are clamped instead: a drag into the bars continues at the game's edge
// and its lift is still delivered.
void WindowInput::Pointer(int finger, eng::TouchEventKind kind, eng::Vec2 points) {
    const eng::Vec2 pixels = points * pixelsPerPoint_;
    bool& down = down_[static_cast<std::size_t>(finger)];
    if (kind == eng::TouchEventKind::Began) {
        const auto at = box_.ToGame(pixels, gameWidth_, gameHeight_);
        if (!at) return;
        down = true;
        pending_.push_back({finger, kind, *at});
        return;
    }
    if (!down) return;
    if (kind == eng::TouchEventKind::Ended) down = false;
    pending_.push_back({finger, kind, box_.ToGameClamped(pixels, gameWidth_, gameHeight_)});
}

int WindowInput::FingerSlot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < kFingerSlots; ++i) {
        if (fingerUsed_[static_cast<std::size_t>(i)] && fingerIds_[static_cast<std::size_t>(i)] == id)
            return i;
    }
    if (!claim) return -1;
    // The lowest free slot is taken; with all ten in use an eleventh finger gets -1.
    for (int i = 0; i < kFingerSlots; ++i) {
        if (!fingerUsed_[static_cast<std::size_t>(i)]) {
            fingerUsed_[static_cast<std::size_t>(i)] = true;
            fingerIds_[static_cast<std::size_t>(i)] = id;
            return i;
        }
    }
    return -1;
}

// Touches are appended to what the frame holds, while the back key and wheel values overwrite it.
// Notches add up between polls, so 0.5 and 0.25 arrive as 0.75, at the position of the last wheel
// event.
void WindowInput::Poll(std::int64_t, eng::InputFrame& out) {
    out.touches.insert(out.touches.end(), pending_.begin(), pending_.end());
    out.backPressed = backPending_;
    out.wheelNotches = wheelNotches_;
    out.wheelPosition = wheelPosition_;
    pending_.clear();
    backPending_ = false;
    wheelNotches_ = 0.0f;
}

}  // namespace vantrel::app
