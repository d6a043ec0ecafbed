/*
 * Gives an event log a readable name for each UI event it should record, so a recorded run can be
 * read back as text. The events and their triggers live in the header; nothing is raised here.
 * OnFeverBarStepFill is left out because it can fire every frame and would swamp the log.
 */
#include "game/ui/ui_fx_events.h"

#include "engine/events/event_log.h"

namespace quellon {

void UIFxEvents::RegisterEvents(eng::EventLog& log) {
    log.Register("UIFxEvents.OnButtonClicked", OnButtonClicked);
    log.Register("UIFxEvents.OnFailPanelShown", OnFailPanelShown);
    log.Register("UIFxEvents.OnSuccessPanelShown", OnSuccessPanelShown);
    log.Register("UIFxEvents.OnFeverBarIsFull", OnFeverBarIsFull);
    // The names after the event label its arguments in order. Raising (2, true) pairs 2 with
    // starSlot and true with achieved, so swapping the two strings would mislabel both.
    log.Register("UIFxEvents.OnStarSlotChecked", OnStarSlotChecked, "starSlot", "achieved");
    log.Register("UIFxEvents.OnConfirmClick", OnConfirmClick);
    log.Register("UIFxEvents.OnCloseWindow", OnCloseWindow);
    log.Register("UIFxEvents.OnOpenPopup", OnOpenPopup);
    log.Register("UIFxEvents.OnNewSkinUnlocked", OnNewSkinUnlocked);
    log.Register("UIFxEvents.OnRandomSelectionStep", OnRandomSelectionStep);
    log.Register("UIFxEvents.OnRandomUnlockButtonClicked", OnRandomUnlockButtonClicked);
    log.Register("UIFxEvents.OnUIScrollSnap", OnUIScrollSnap, "tabIndex");
    log.Register("UIFxEvents.OnUISelectSkin", OnUISelectSkin);
    log.Register("UIFxEvents.OnUISkinPaint", OnUISkinPaint);
    log.Register("UIFxEvents.OnNewZoneUnlocked", OnNewZoneUnlocked);
    log.Register("UIFxEvents.OnMissionStatusUpdate", OnMissionStatusUpdate, "isComplete");
    log.Register("UIFxEvents.OnPartialSkinFillRate", OnPartialSkinFillRate, "perc");
}

}  // namespace quellon
