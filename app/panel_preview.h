#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/events/subscription.h"

namespace vantrel::app {

// The panels a picture can show on their own, by the template names the window builds them from.
std::span<const std::string_view> PanelNames();
// "HomePanel, LevelPanel, ...": for the message that refuses an unknown name.
std::string PanelNameList();
bool IsPanelName(std::string_view name);

// Takes a booted game to one panel opened with sample data, through the panels' own operations and the
// events they listen to, hides every other panel and lets the tweens settle. Asked before each frame.
class PanelPreview {
  public:
    // The stored level index a preview boots at unless the run gives one.
    static constexpr int kSampleLevelIndex = 7;

    // The name must be one of PanelNames(); frameStep is the game time of a frame.
    PanelPreview(std::string_view name, double frameStep);

    // False once the panel has shown and settled: the picture can be taken.
    bool Advance();
    bool Settled() const { return settleFramesLeft_ == 0; }
    std::string_view Name() const;

  private:
    // Into the table of panels.
    std::size_t show_;
    bool ready_ = false;
    std::size_t step_ = 0;
    bool stepStarted_ = false;
    // Counted down once every step is done; negative before.
    int settleFramesLeft_ = -1;
    int settleFrames_ = 0;
    bool levelCreated_ = false;
    eng::Subscription levelCreatedSubscription_;
};

}  // namespace vantrel::app
