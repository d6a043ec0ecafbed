#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/timer/timer_utility.h"
#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/engine.h"
#include "engine/time/clock.h"

namespace quellon::Commons::Utility::Timer {

// An engine with one scene holding the timer service, stepped in 1/60 s frames. Ids come out as
// "1", "2", ... and every callback is written into `calls`.
class TimerTest : public testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    TimerTest() {
        eng::Ids::SetSource(&ids);
        eng::WallClock::SetSource(&wallClock);
        engine.GetWorld().CreateScene("Test");
        timers = eng::CreateObject("Timers").AddComponent<TimerUtility>();
    }
    ~TimerTest() override {
        eng::Ids::SetSource(nullptr);
        eng::WallClock::SetSource(nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrame);
            engine.Step();
        }
    }
    // Frames of real time; used with a margin around the expected moment, never on its edge.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    TimerCallback Record(std::string name) {
        return [this, name = std::move(name)](const std::string& id) { calls.push_back(name + ":" + id); };
    }

    // For callbacks that capture only the fixture, which outlives every timer.
    const eng::CallbackOwner unowned = eng::CallbackOwner::Unowned();
    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    eng::ManualClock clock;
    eng::Engine engine{clock};
    TimerUtility* timers = nullptr;
    std::vector<std::string> calls;
};

}  // namespace quellon::Commons::Utility::Timer
