#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL2/SDL_events.h>

#include "app/desktop/letterbox.h"
#include "engine/input/input_source.h"

namespace vantrel::app {

// The window's touches: the mouse is finger 0, SDL's fingers the next ones; mouse events SDL makes up
// from a finger are dropped, so a finger is one pointer. A press in the bars is ignored, and so is all
// of that pointer until it lifts. Esc is the back key. The mouse wheel over the game scrolls lists. Fed by
// the window's event loop, polled by the engine once a frame.
class WindowInput final : public eng::IInputSource {
  public:
    WindowInput(int gameWidth, int gameHeight);

    // Where the game is drawn and how window points map to drawable pixels (high-DPI).
    void SetLayout(const Letterbox& box, float pixelsPerPoint);
    void Handle(const SDL_Event& event);
    void Poll(std::int64_t frame, eng::InputFrame& out) override;

  private:
    static constexpr int kMouse = 0;
    static constexpr int kFingerSlots = 10;

    void Pointer(int finger, eng::TouchEventKind kind, eng::Vec2 points);
    int FingerSlot(SDL_FingerID id, bool claim);

    int gameWidth_;
    int gameHeight_;
    Letterbox box_;
    float pixelsPerPoint_ = 1.0f;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    std::array<bool, kFingerSlots + 1> down_{};
    std::array<SDL_FingerID, kFingerSlots> fingerIds_{};
    std::array<bool, kFingerSlots> fingerUsed_{};
    std::vector<eng::TouchEvent> pending_;
    bool backPending_ = false;
    float wheelNotches_ = 0.0f;
    eng::Vec2 wheelPosition_{0.0f, 0.0f};
};

}  // namespace vantrel::app
