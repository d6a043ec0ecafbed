/*
 * Turns plain static calls into typed events, so the code that shows something need not know who
 * reacts to it. A caller uses a trigger, the trigger raises the matching event, and the event's
 * subscribers receive the arguments. The events are shared by the whole program, and
 * RegisterEvents links nearly all of them to a log.
 */
#pragma once

#include "engine/events/event.h"

namespace eng {
class EventLog;
}

namespace quellon {

// What the panels and the fever meter show, announced for the UI sounds. Every trigger only raises
// its event.
class UIFxEvents {
  public:
    // All members are static, so there is never an object to make.
    UIFxEvents() = delete;

    // Adds every event but the per-frame fever bar fill to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // Being an inline static, this is one event for the whole program, however many source files
    // include the header.
    static inline eng::Event<> OnButtonClicked;
    static void TriggerButtonClicked() { OnButtonClicked.Raise(); }

    static inline eng::Event<> OnFailPanelShown;
    static void TriggerFailPanelShown() { OnFailPanelShown.Raise(); }

    static inline eng::Event<> OnSuccessPanelShown;
    static void TriggerSuccessPanelShown() { OnSuccessPanelShown.Raise(); }

    // Every pass, and every frame while fever drains.
    static inline eng::Event<float> OnFeverBarStepFill;
    // The value is passed on as it comes, with no clamping here.
    static void TriggerFeverBarStepFill(float fillPercentage) { OnFeverBarStepFill.Raise(fillPercentage); }

    static inline eng::Event<> OnFeverBarIsFull;
    static void TriggerFeverBarIsFull() { OnFeverBarIsFull.Raise(); }

    static inline eng::Event<int, bool> OnStarSlotChecked;
    // Raises OnStarSlotChecked despite the different name. It also fires for a slot that was not
    // achieved: (2, false) reaches the listeners as such, so they must look at the second
    // argument.
    static void TriggerCurrencySlotCollected(int starSlot, bool achieved) {
        OnStarSlotChecked.Raise(starSlot, achieved);
    }

    static inline eng::Event<> OnConfirmClick;
    static void TriggerConfirmClick() { OnConfirmClick.Raise(); }

    static inline eng::Event<> OnCloseWindow;
    static void TriggerCloseWindow() { OnCloseWindow.Raise(); }

    static inline eng::Event<> OnOpenPopup;
    static void TriggerOpenPopup() { OnOpenPopup.Raise(); }

    static inline eng::Event<> OnNewSkinUnlocked;
    static void TriggerNewSkinUnlocked() { OnNewSkinUnlocked.Raise(); }

    static inline eng::Event<> OnRandomSelectionStep;
    static void TriggerRandomSelectionStep() { OnRandomSelectionStep.Raise(); }

    static inline eng::Event<> OnRandomUnlockButtonClicked;
    static void TriggerRandomUnlockButtonClicked() { OnRandomUnlockButtonClicked.Raise(); }

    static inline eng::Event<int> OnUIScrollSnap;
    static void TriggerUIScrollSnap(int tabIndex) { OnUIScrollSnap.Raise(tabIndex); }

    static inline eng::Event<> OnUISelectSkin;
    static void TriggerUISelectSkin() { OnUISelectSkin.Raise(); }

    static inline eng::Event<> OnUISkinPaint;
    static void TriggerUISkinPaint() { OnUISkinPaint.Raise(); }

    static inline eng::Event<> OnNewZoneUnlocked;
    static void TriggerNewZoneUnlocked() { OnNewZoneUnlocked.Raise(); }

    static inline eng::Event<bool> OnMissionStatusUpdate;
    // Success and failure share one event, told apart by its bool: true from here, false from
    // TriggerMissionFailed. A subscriber that ignores the bool reacts to both.
    static void TriggerMissionCompleted() { OnMissionStatusUpdate.Raise(true); }
    static void TriggerMissionFailed() { OnMissionStatusUpdate.Raise(false); }

    static inline eng::Event<float> OnPartialSkinFillRate;
    static void TriggerPartialSkinFillRate(float perc) { OnPartialSkinFillRate.Raise(perc); }
};

}  // namespace quellon
