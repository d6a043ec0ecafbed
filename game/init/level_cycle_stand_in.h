#pragma once

#include <string>

#include "engine/events/subscription.h"
#include "engine/object/component.h"

namespace eng {
class TypeRegistry;
}

namespace quellon::Vantrel::Init {

// Plays the level cycle until the home and result panels exist; it goes when they land. It starts each
// level once created, as the home panel's start button will, and moves on once resulted, as the result
// panels will: the next level after a success, the same one again after a failure. Until gameplay can
// end a level, it may also end each one itself after secondsUntilResult of real time, unless the level
// was ended first.
class LevelCycleStandIn : public eng::Component {
  public:
    enum class StandInResult { Alternate = 0, Success = 1, Failure = 2 };

    // 0 leaves ending the level to the player entity.
    float secondsUntilResult = 0.0f;
    // Alternate starts with a success.
    StandInResult result = StandInResult::Alternate;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

  private:
    // Answers come a frame later, as a button press would, so every subscriber of the event it answers
    // has seen it first.
    enum class Answer { None, StartLevel, StartNextLevel, RestartLevel };

    void OnLevelStarted();
    void OnResultTimerEnded(const std::string& timerId);
    bool NextResultIsSuccess();

    Answer pendingAnswer_ = Answer::None;
    std::string resultTimerId_;
    int levelsEnded_ = 0;
    eng::SubscriptionSet subscriptions_;
};

void RegisterLevelCycleStandInTypes(eng::TypeRegistry& types);

}  // namespace quellon::Vantrel::Init
