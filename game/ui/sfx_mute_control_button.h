#pragma once

#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {
class SceneObject;
}

namespace quellon::ProjectInitializer::UI {

// The sound-effects mute toggle: a button on its own object that flips the audio system's mute, showing
// offImage while muted and onImage otherwise; shown again when the settings pop-up hides.
class SfxMuteControlButton final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    // The button.
    void OnToggleButtonState();

    // Designer-set.
    eng::Ref<eng::SceneObject> onImage;
    eng::Ref<eng::SceneObject> offImage;

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowState();

    eng::Subscription click_;
    eng::Subscription settingsHidden_;
};

}  // namespace quellon::ProjectInitializer::UI
