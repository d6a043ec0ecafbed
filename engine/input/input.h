#pragma once

#include <cstdint>

#include "engine/input/input_source.h"
#include "engine/math/vector.h"

namespace eng {

enum class TouchPhase { None, Began, Held, Ended };

struct Touch {
    TouchPhase phase = TouchPhase::None;
    Vec2 position{0.0f, 0.0f};  // pixels, origin bottom-left, y up; the last one known when ended
};

// The frame's input snapshot, taken once at the start of each frame; game code reads only this.
//
// Only the first touch counts: a touch begins when a finger goes down in a frame that reports no touch,
// and that finger alone is followed until it lifts. Other fingers are ignored for as long as they stay
// down, also after the first one lifts. A touch reads Began in its first frame, Held while down and
// Ended in the frame it lifts (None after). A finger down and up within one frame still reads Began,
// then Ended in the next frame, so a quick tap is never lost.
class Input {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();
    static bool Exists();

    // Not owned; none means no touches and no keys.
    void SetSource(IInputSource* source) { source_ = source; }
    // Both in pixels and above 0, or ArgumentOutOfRangeError.
    void SetScreenSize(int width, int height);

    // The engine's step 1.
    void Update(std::int64_t frame);

    // The first touch as the game sees it: down this frame (Began or Held), unless a widget took its
    // press, in which case it reads as no touch from its first frame through its end.
    bool Touching() const { return !hidden_ && RawTouching(); }
    const Touch& FirstTouch() const { return hidden_ ? noTouch_ : touch_; }
    // The first touch whoever handles it: what the widgets' hit test reads.
    bool RawTouching() const { return touch_.phase == TouchPhase::Began || touch_.phase == TouchPhase::Held; }
    const Touch& RawFirstTouch() const { return touch_; }
    // Hides the present touch from Touching() and FirstTouch() until it has ended; the next touch is
    // seen again. Only at the input snapshot (the widgets' dispatch), before any game code reads it.
    void HideTouchFromGame() { hidden_ = touch_.phase != TouchPhase::None; }
    bool TouchHiddenFromGame() const { return hidden_; }
    // The back key (Escape on the desktop) went down this frame, unless something over the whole screen
    // (a full-screen ad) holds it: then nobody beneath sees it.
    bool BackPressed() const { return backPressed_ && !backHeld_; }
    void HoldBackKey(bool held) { backHeld_ = held; }
    // The mouse wheel's turn this frame (desktop only; 0 for none) and where the pointer was.
    float WheelNotches() const { return frame_.wheelNotches; }
    Vec2 WheelPosition() const { return frame_.wheelPosition; }
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    Vec2 ScreenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  private:
    static constexpr int kNoFinger = -1;

    void Apply(const TouchEvent& event);

    IInputSource* source_ = nullptr;
    InputFrame frame_;
    Touch touch_;
    Touch noTouch_;
    bool hidden_ = false;
    int finger_ = kNoFinger;
    bool endNextFrame_ = false;
    bool backPressed_ = false;
    bool backHeld_ = false;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace eng
