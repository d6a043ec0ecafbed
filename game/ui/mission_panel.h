#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {
class SceneObject;
}
namespace eng::ui {
class Text;
}

namespace quellon::Vantrel::UI {

// The level's mission line: its name, and a tick or a cross once the outcome is known.
class MissionPanel final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    // The current mission's name; neither mark.
    void PrepareForLevel();
    void CompleteMission();
    void FailMission();
    // The mark of the mission's status now that the level has ended.
    void CheckMissionStatusAtLevelEnd();

    // Designer-set.
    eng::Ref<eng::ui::Text> missionNameTxt;
    eng::Ref<eng::SceneObject> tick;
    eng::Ref<eng::SceneObject> cross;
};

}  // namespace quellon::Vantrel::UI
