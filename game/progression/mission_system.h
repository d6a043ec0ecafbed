#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commons/init/system_parameters.h"
#include "engine/events/event.h"
#include "game/progression/mission.h"
#include "game/progression/mission_events_handler.h"
#include "game/progression/mission_system_parameters.h"

namespace eng {
class EventLog;
}

namespace quellon::Vantrel::Gameplay::Missions {

// Each level's side objective: gameplay reports what happens by direct calls, the system counts what the
// current mission counts and judges it. The start-up gives it the missions asset; before that (a
// gameplay scene played on its own) no level has a mission.
class MissionSystem final : public IMissionEventsHandler {
  public:
    // After every accepted increase, with the mission's live counters. Nothing subscribes in the game.
    static inline eng::Event<const std::vector<int>&> OnTrackedValuesChanged;
    // When play decides the outcome; an at-most mission's success is only known at level end.
    static inline eng::Event<bool> OnMissionResulted;

    // Mission type → text key: "mission_type_0" … "mission_type_8".
    static const std::map<int, std::string>& LocalizationKeys();
    static void RegisterEvents(eng::EventLog& log);

    // Throws InvalidCastError unless parameters is a MissionSystemParameters. The parameters must live as
    // long as the system (the start-up's assets live for the whole run).
    void Create(Commons::Init::ISystemParameters* parameters);
    void Initialize(const MissionSystemParameters& parameters);

    // A fresh mission for the level system's current level (the first slot's without a level system).
    void PrepareForLevel();

    // Every reception of the ball; the level-start possession (initialReceiver) is no pass.
    void HandlePassCompleted(bool initialReceiver, bool perfectPass);
    // The ball has bounced off a trampoline.
    void HandleTrampolineUsed();
    // A shooter has started riding a water slide.
    void HandleSlideUsed();
    // Every scored shot, a dunk included (all three false then).
    void HandleShotScored(bool isLongShot, bool fromTrampoline, bool fromSlide);
    // A dunk scored, reported just before its HandleShotScored.
    void HandleScoredWithDunk();

    // The current mission's status at level end; false without a mission.
    bool MissionStatusAtLevelEnd();
    // The mission's display text in the current language; empty without a mission.
    std::string MissionName() const;
    // Null before the first level is prepared, or without the missions asset.
    const Mission* CurrentMission() const { return mission ? &*mission : nullptr; }

    void HandleTrackedValuesChanged(const std::vector<int>& newValues) override;
    void HandleMissionResulted(bool success) override;

  private:
    bool Counts(int type) const { return mission && mission->missionType == type; }

    const MissionSystemParameters* missionParameters = nullptr;
    std::optional<Mission> mission;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
