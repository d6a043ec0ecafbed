#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_source.h"

namespace eng {

// Input given in advance, frame by frame: for tests, headless runs and the bot, which adds its
// finger's events a frame ahead. Frames are the engine's frame counts (the first Step is frame 1).
class ScriptedInput final : public IInputSource {
  public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    ScriptedInput() = default;
    // Size and step above 0, or ArgumentOutOfRangeError.
    ScriptedInput(int width, int height, double step);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Real seconds of each frame without a delta of its own.
    double Step() const { return step_; }
    // The frame's own delta, or the step.
    double DeltaFor(std::int64_t frame) const;
    // The last frame that has an event or a delta; 0 for none.
    std::int64_t LastFrame() const { return lastFrame_; }

    // Events are added in frame order (a frame before the last one added is InvalidOperationError).
    void AddTouch(std::int64_t frame, TouchEvent event);
    void AddBack(std::int64_t frame);
    // Seconds above 0, once per frame, in frame order.
    void SetDelta(std::int64_t frame, double seconds);

    // Events of frames already passed are dropped.
    void Poll(std::int64_t frame, InputFrame& out) override;

  private:
    struct Entry {
        std::int64_t frame;
        bool back;
        TouchEvent touch;
    };

    void Append(std::int64_t frame, Entry entry);

    int width_ = Input::kDefaultWidth;
    int height_ = Input::kDefaultHeight;
    double step_ = kDefaultStep;
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
    std::vector<std::pair<std::int64_t, double>> deltas_;
    std::int64_t lastFrame_ = 0;
};

// Reads a script. Words are separated by spaces, '#' starts a comment, blank lines are skipped:
//   screen 1080x1920 step 0.0166667     the header, first: screen size in pixels, seconds per frame
//   12 delta 0.05                       frame 12 lasts 0.05 s instead
//   12 began 540 300 [finger]           a finger goes down at x, y (pixels, origin bottom-left)
//   13 moved 500 300 [finger]           ... moves
//   20 ended 420 300 [finger]           ... lifts; finger defaults to 0
//   30 back                             the back key goes down
// Frames start at 1 and go in order; coordinates lie on the screen; a finger begins before it moves or
// ends, and not twice. A fault is a FormatError "<name>:<line>: <what was expected>".
ScriptedInput ParseInputScript(std::string_view text, std::string_view name);

}  // namespace eng
