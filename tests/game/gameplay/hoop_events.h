#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/events/subscription.h"
#include "game/gameplay/chance_draw.h"
#include "support/game_fx_recorder.h"

namespace quellon::gameplay_testing {

// Logs the hoop's own events while it lives, each with the last effect raised before it, e.g.
// "Hoop.OnShotScored(True) after OnBallHitNet", so a test sees where they fall among the effects.
class HoopEvents {
  public:
    explicit HoopEvents(const testsupport::GameFxRecorder& fx);
    HoopEvents(const HoopEvents&) = delete;
    HoopEvents& operator=(const HoopEvents&) = delete;

    const std::vector<std::string>& Log() const { return log_; }

  private:
    void Note(const std::string& what);

    const testsupport::GameFxRecorder& fx_;
    std::vector<std::string> log_;
    eng::SubscriptionSet subscriptions_;
};

// Pins the chance draws to one value while it lives (more draws than any case makes).
class PinnedChanceDraw {
  public:
    explicit PinnedChanceDraw(float draw) : draws_(std::vector<float>(64, draw)) {}

  private:
    eng::ScriptedUnitDraws draws_;
};

}  // namespace quellon::gameplay_testing
