#pragma once

#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/progression/zone_system.h"
#include "game/ui/popup_panel.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace quellon {

// Announces the zone the won level has reached, over the success screen.
class ZoneUnlockPopup final : public PopupPanel {
  public:
    bool HasFrameHooks() const override { return false; }

    // Shows the zone's thumbnail.
    void Setup(ZoneSystem::ZoneType type);
    void OnOpened() override;

    // Designer-set.
    eng::Ref<eng::ui::Image> zoneImage;
    eng::Ref<eng::ui::Button> closeButton;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
