/*
 * Replays input queued in advance, one frame at a time. Adding events appends to a buffer ordered
 * by frame, and polling moves a cursor through that buffer, so both must advance in frame order.
 * Frame durations sit in their own ordered list, apart from the events.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/errors.h"

namespace eng {

ScriptedInput::ScriptedInput(int width, int height, double step)
    : width_(width), height_(height), step_(step) {
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeError("screen", "A script's screen size must be above 0.");
    // NaN fails every comparison, so the sign test alone would let it through.
    if (!std::isfinite(step) || step <= 0.0)
        throw ArgumentOutOfRangeError("step", "A script's frame step must be a finite number above 0.");
}

double ScriptedInput::DeltaFor(std::int64_t frame) const {
    // Finds the first delta at or after the frame, relying on the order SetDelta enforces. With
    // deltas for 3 and 7, frame 5 lands on 7, doesn't match and gets the step.
    const auto it = std::lower_bound(deltas_.begin(), deltas_.end(), frame,
                                     [](const auto& delta, std::int64_t f) { return delta.first < f; });
    return it != deltas_.end() && it->first == frame ? it->second : step_;
}

void ScriptedInput::AddTouch(std::int64_t frame, TouchEvent event) {
    Append(frame, {frame, false, event});
}

void ScriptedInput::AddBack(std::int64_t frame) {
    Append(frame, {frame, true, {}});
}

void ScriptedInput::SetDelta(std::int64_t frame, double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        throw ArgumentOutOfRangeError("seconds", "A frame's delta must be a finite number above 0.");
    if (!deltas_.empty() && deltas_.back().first >= frame)
        throw InvalidOperationError("Deltas are set once per frame, in frame order");
    deltas_.emplace_back(frame, seconds);
    lastFrame_ = std::max(lastFrame_, frame);
}

void ScriptedInput::Append(std::int64_t frame, Entry entry) {
    if (!entries_.empty() && entries_.back().frame > frame)
        throw InvalidOperationError("Script events are added in frame order");
    // Everything before was played: start over so a long bot run keeps one buffer.
    if (next_ == entries_.size()) {
        // The order check above has already used the last played entry, so clearing doesn't loosen
        // it. The cursor must return to 0 together with the buffer.
        entries_.clear();
        next_ = 0;
    }
    entries_.push_back(entry);
    lastFrame_ = std::max(lastFrame_, frame);
}

void ScriptedInput::Poll(std::int64_t frame, InputFrame& out) {
    // With entries at 2, 5, 5 and 9, polling 5 skips 2, delivers both 5s and leaves 9 queued.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const Entry& entry = entries_[next_++];
        if (entry.frame < frame) continue;
        if (entry.back)
            out.backPressed = true;
        else
            out.touches.push_back(entry.touch);
    }
}

}  // namespace eng
