#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/events/subscription.h"
#include "engine/object/component.h"

namespace quellon::Commons::Utility::Coroutines {

class Job;

// A developer's panel that tries jobs out: its buttons make, start, pause and kill jobs that log what
// they do. The desktop's debug overlay draws the buttons and presses them.
class JobManagerGUI : public eng::Component {
  public:
    enum class Action {
        MakeAndStartIterationJob,
        MakePausedJob,
        StartMadeJob,
        Pause,
        Unpause,
        KillImmediately,
        KillAfterDelay,
        RunJobWithChildren,
    };

    // In screen pixels from the upper-left corner.
    struct Button {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string_view text;
        Action action{};
    };
    static constexpr int kButtonCount = 8;

    bool HasFrameHooks() const override { return false; }

    // Seven down the left edge, the children job's at the top right.
    static std::array<Button, kButtonCount> Buttons(int screenWidth);
    void Press(Action action);

    // The job the paused-job button made; the buttons below it act on it (nothing while there is none).
    std::shared_ptr<Job> job;

  private:
    // The completion logs, for as long as the panel lives.
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::Commons::Utility::Coroutines
