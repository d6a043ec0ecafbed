#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/events/subscription.h"

namespace vantrel::app {

// What each level of a run came to, for --report and the run's transcript: listens to the game's own
// events from boot on and never changes anything.
class LevelReport {
  public:
    struct Level {
        int index = 0;
        std::string scene;
        bool won = false;
        std::string ending;  // the event that decided it, "Class.EventName"
        int passes = 0;      // possessions after the first
        int perfectPasses = 0;
        double gameSeconds = 0.0;  // from the start to the result
        double realSeconds = 0.0;
        // The level's mission in the run's language, and whether it was complete at the level's end.
        std::string mission;
        bool missionComplete = false;
        // The coins the level paid, and the result screen's lines for them ("description value").
        int reward = 0;
        std::vector<std::string> breakdown;
    };

    LevelReport();

    // Levels with a result, in the order they were played.
    const std::vector<Level>& Levels() const { return levels_; }
    // Level results the framework has announced (OnLevelResulted).
    int ResultsAnnounced() const { return resultsAnnounced_; }

    void WriteJson(std::ostream& out) const;

  private:
    void Start(int index);
    void Candidate(const char* ending);
    void Result(bool won);
    void Paid(int index);

    std::vector<Level> levels_;
    Level current_;
    bool playing_ = false;
    const char* lastEnding_ = "";
    double startGame_ = 0.0;
    double startReal_ = 0.0;
    int resultsAnnounced_ = 0;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace vantrel::app
