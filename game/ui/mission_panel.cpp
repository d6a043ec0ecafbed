/*
 * Shows the mission's name with a tick or a cross for its outcome. PrepareForLevel clears both
 * marks, a mission result reveals one, and the check at the level's end updates the pair from the
 * mission system.
 */
#include "game/ui/mission_panel.h"

#include "engine/object/scene_object.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/ui/ui_fx_events.h"
#include "game/ui/ui_helper.h"

namespace quellon::Vantrel::UI {

namespace {

void SetShown(eng::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void MissionPanel::PrepareForLevel() {
    if (eng::ui::Text* name = missionNameTxt.Get())
        name->SetText(Init::GameSystems::MissionSystem()->MissionName());
    // Marks from the last level must be hidden here, since CompleteMission and FailMission each
    // show one mark and never hide the other.
    SetShown(tick.Get(), false);
    SetShown(cross.Get(), false);
}

void MissionPanel::CompleteMission() {
    UIFxEvents::TriggerMissionCompleted();
    SetShown(tick.Get(), true);
}

void MissionPanel::FailMission() {
    UIFxEvents::TriggerMissionFailed();
    SetShown(cross.Get(), true);
}

void MissionPanel::CheckMissionStatusAtLevelEnd() {
    const bool status = Init::GameSystems::MissionSystem()->MissionStatusAtLevelEnd();
    UIHelper::Toggle(tick.Get(), cross.Get(), status);
}

}  // namespace quellon::Vantrel::UI
