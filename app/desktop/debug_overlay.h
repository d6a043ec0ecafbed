#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <functional>

#include "app/desktop/frame_times.h"

namespace eng {
class World;
}  // namespace eng

namespace vantrel::app {

// The developer's overlay behind F1, in Dear ImGui: frame times, the level, each shooter's state, the
// ball's, in development builds buttons to restart or skip the level, and the buttons of a job panel
// (JobManagerGUI) when a scene holds one. Its context is made the first
// time it opens, so a window that never shows it pays nothing. The game's own panels are not ImGui.
class DebugOverlay {
  public:
    struct Actions {
        std::function<void()> restart;
        std::function<void()> skip;
        // Runs a change to the game at the next frame's callback point, as any outside event.
        std::function<void(std::function<void()>)> post;
    };

    DebugOverlay(SDL_Window* window, void* glContext, Actions actions);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // True when the event is the overlay's (F1, or the pointer over it while it is open): the game does
    // not see it then.
    bool Handle(const SDL_Event& event);
    // Over the whole drawable, after the game's picture.
    void Draw(const eng::World& world, const FrameTimes& times);

  private:
    void DrawJobButtons();

    SDL_Window* window_;
    void* glContext_;
    Actions actions_;
    bool open_ = false;
    bool started_ = false;
};

}  // namespace vantrel::app
