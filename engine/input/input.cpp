/*
 * Turns the source's raw touch events into a single touch whose state stands still for the whole
 * frame. Update first ages the phase left by the previous frame, then polls the source and passes
 * its events to Apply in order. The constructor registers the one instance that Current returns,
 * and the destructor clears it.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/errors.h"

namespace eng {

namespace {

Input* currentInput = nullptr;

}  // namespace

Input::Input() {
    // Throwing before the assignment leaves the existing Input registered, as no destructor runs
    // for an object whose constructor threw.
    if (currentInput != nullptr) throw InvalidOperationError("Only one Input may exist at a time");
    currentInput = this;
}

Input::~Input() {
    currentInput = nullptr;
}

Input& Input::Current() {
    if (currentInput == nullptr) throw InvalidOperationError("No Input exists");
    return *currentInput;
}

bool Input::Exists() {
    return currentInput != nullptr;
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("screen", "The screen size must be above 0, not " +
                                                    std::to_string(width) + "x" + std::to_string(height) +
                                                    ".");
    }
    width_ = width;
    height_ = height;
}

void Input::Update(std::int64_t frame) {
    if (touch_.phase == TouchPhase::Began) touch_.phase = TouchPhase::Held;
    if (touch_.phase == TouchPhase::Ended) {
        touch_.phase = TouchPhase::None;
        hidden_ = false;
    }
    // Must follow the Ended check above, which would otherwise clear the end at once. A tap down
    // and up in frame 5 reads Began in 5, Ended in 6 and None in 7.
    if (endNextFrame_) {
        touch_.phase = TouchPhase::Ended;
        endNextFrame_ = false;
    }
    frame_.Clear();
    if (source_ != nullptr) source_->Poll(frame, frame_);
    backPressed_ = frame_.backPressed;
    for (const TouchEvent& event : frame_.touches)
        Apply(event);
}

void Input::Apply(const TouchEvent& event) {
    switch (event.kind) {
        case TouchEventKind::Began:
            // Both tests are needed: after a lift finger_ is free while the phase still reads
            // Began or Ended, and a new finger in that frame must not overwrite the old touch.
            if (finger_ != kNoFinger || touch_.phase != TouchPhase::None) return;
            finger_ = event.finger;
            touch_ = {TouchPhase::Began, event.position};
            hidden_ = false;
            return;
        case TouchEventKind::Moved:
            if (event.finger == finger_) touch_.position = event.position;
            return;
        case TouchEventKind::Ended:
            if (event.finger != finger_) return;
            finger_ = kNoFinger;
            touch_.position = event.position;
            // A touch shows at least one frame down before it reads as lifted.
            if (touch_.phase == TouchPhase::Began)
                endNextFrame_ = true;
            else
                touch_.phase = TouchPhase::Ended;
            return;
    }
}

}  // namespace eng
