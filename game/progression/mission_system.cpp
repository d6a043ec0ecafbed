/*
 * Feeds gameplay reports into the current level's mission and passes its news on as static events.
 * PrepareForLevel picks the mission from the asset by level index; each report then adds to its
 * counters only if the mission's type matches. The mission calls back into this class, which
 * raises the public events. Initialize has to come before PrepareForLevel, or no mission is made.
 */
#include "game/progression/mission_system.h"

#include <array>

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_system.h"
#include "engine/core/format.h"
#include "engine/events/event_log.h"
#include "engine/text/localization.h"
#include "game/progression/mission_type.h"

namespace quellon::Vantrel::Gameplay::Missions {

namespace {

constexpr std::array<int, 1> kOne{1};
// Positions match the mission's counters: rides first, bounces second. The zero leaves the other
// counter unchanged.
constexpr std::array<int, 2> kOneRide{1, 0};
constexpr std::array<int, 2> kOneBounce{0, 1};

}  // namespace

const std::map<int, std::string>& MissionSystem::LocalizationKeys() {
    // Built once, on the first call, and shared afterwards.
    static const std::map<int, std::string> keys = [] {
        std::map<int, std::string> table;
        for (int type = 0; type < MissionType::Count; ++type)
            table.emplace(type, "mission_type_" + std::to_string(type));
        return table;
    }();
    return keys;
}

void MissionSystem::RegisterEvents(eng::EventLog& log) {
    log.Register("MissionSystem.OnMissionResulted", OnMissionResulted, "success");
}

void MissionSystem::Create(Commons::Init::ISystemParameters* parameters) {
    Initialize(
        Commons::Init::SystemParametersAs<MissionSystemParameters>(parameters, "MissionSystemParameters"));
}

void MissionSystem::Initialize(const MissionSystemParameters& parameters) {
    missionParameters = &parameters;
    // The old mission points into the previous asset's criteria, so it is dropped with that asset.
    mission.reset();
}

void MissionSystem::PrepareForLevel() {
    if (missionParameters == nullptr) return;
    const auto* levels = Commons::Init::BaseGameSystems::LevelSystem();
    const MissionInfo& info = missionParameters->GetMissionInfo(levels != nullptr ? levels->LevelIndex() : 0);
    // Replaces the last level's mission, counters included. The new one keeps pointers to the
    // asset's criteria and to this system, so neither may move while it lives.
    mission.emplace(info.missionType, info.criteriaType, info.missionCriteria, this);
}

void MissionSystem::HandlePassCompleted(bool initialReceiver, bool perfectPass) {
    if (initialReceiver) return;
    // A mission has a single type, so a pass adds at most one: any pass for MaxPasses, only
    // perfect ones for PerfectPasses.
    if ((perfectPass && Counts(MissionType::PerfectPasses)) || Counts(MissionType::MaxPasses))
        mission->IncreaseMissionCriteria(kOne);
}

void MissionSystem::HandleTrampolineUsed() {
    if (Counts(MissionType::UseTrampolines)) mission->IncreaseMissionCriteria(kOne);
    if (Counts(MissionType::UseSlideAndTrampolines)) mission->IncreaseMissionCriteria(kOneBounce);
}

void MissionSystem::HandleSlideUsed() {
    if (Counts(MissionType::UseSlideAndTrampolines)) mission->IncreaseMissionCriteria(kOneRide);
}

void MissionSystem::HandleShotScored(bool isLongShot, bool fromTrampoline, bool fromSlide) {
    // The conditions share one increase, so a long shot off a trampoline still adds just one, to
    // whichever type the mission has.
    if (Counts(MissionType::Score) || (isLongShot && Counts(MissionType::ScoreLongShot)) ||
        (fromTrampoline && Counts(MissionType::ScoreFromTrampoline)) ||
        (fromSlide && Counts(MissionType::ScoreFromSlide))) {
        mission->IncreaseMissionCriteria(kOne);
    }
}

void MissionSystem::HandleScoredWithDunk() {
    if (Counts(MissionType::ScoreWithDunk)) mission->IncreaseMissionCriteria(kOne);
}

bool MissionSystem::MissionStatusAtLevelEnd() {
    return mission && mission->EvaluateMissionResult();
}

std::string MissionSystem::MissionName() const {
    if (!mission) return {};
    const std::string& key = LocalizationKeys().at(mission->missionType);
    // Types 0 to 2 have the first criterion put into their text; higher types show theirs as it
    // is.
    if (mission->missionType > MissionType::UseTrampolines) return eng::Localization::Get(key);
    const int n = mission->MissionCriteria()[0];
    // From 2 upwards the plural key is used: a criterion of 3 for type 0 looks up
    // mission_type_0_plural, a criterion of 1 looks up mission_type_0.
    return eng::Text::Composite(eng::Localization::Get(n >= 2 ? key + "_plural" : key), n);
}

void MissionSystem::HandleTrackedValuesChanged(const std::vector<int>& newValues) {
    OnTrackedValuesChanged.Raise(newValues);
}

void MissionSystem::HandleMissionResulted(bool success) {
    OnMissionResulted.Raise(success);
}

}  // namespace quellon::Vantrel::Gameplay::Missions
