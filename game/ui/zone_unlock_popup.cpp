/*
 * Shows the thumbnail of a zone and raises the new-zone UI event when the pop-up opens. The close
 * button is linked on creation and unlinked on destruction.
 */
#include "game/ui/zone_unlock_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/init/game_systems.h"
#include "game/ui/ui_fx_events.h"

namespace quellon {

void ZoneUnlockPopup::OnCreate() {
    if (eng::ui::Button* button = closeButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { Close(); }, Weak()));
}

void ZoneUnlockPopup::OnDestroy() {
    subscriptions.ReleaseAll();
}

void ZoneUnlockPopup::Setup(ZoneSystem::ZoneType type) {
    const ZoneSystem* zones = Vantrel::Init::GameSystems::ZoneSystem();
    // Without an image or a zone system, the sprite keeps its present value.
    if (eng::ui::Image* image = zoneImage.Get(); image != nullptr && zones != nullptr)
        image->sprite = zones->GetZoneThumbnail(type);
}

void ZoneUnlockPopup::OnOpened() {
    UIFxEvents::TriggerNewZoneUnlocked();
}

}  // namespace quellon
