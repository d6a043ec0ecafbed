#pragma once

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/time/clock.h"

namespace testsupport {

// An engine on a manual clock with one empty scene "Test", for tests that build objects by code.
class TestWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(eng::EngineSettings settings = {}, eng::ISceneBuilder* builder = nullptr);

    eng::Engine& Engine() { return *engine_; }
    eng::World& World() { return engine_->GetWorld(); }
    eng::ManualClock& Clock() { return clock_; }
    eng::Scene& Scene() { return *scene_; }

    // Advances the clock by `dt` and runs one frame, `frames` times.
    void Step(int frames = 1, double dt = kFrame);
    // Steps until `done` holds (checked after each frame); false if it never did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, double dt = kFrame);

  private:
    eng::ManualClock clock_;
    std::unique_ptr<eng::Engine> engine_;
    eng::Scene* scene_ = nullptr;
};

}  // namespace testsupport
