/*
 * Maps interface events to sounds, nearly all played at the default position. Events that need
 * just a fixed sound share one small callback maker; those that set a pitch, a delay or a choice
 * of sound from their arguments have a lambda of their own.
 */
#include "game/audio/ui_sounds.h"

#include "game/ui/ui_fx_events.h"

namespace quellon::Vantrel::Audio {

namespace {

constexpr float kSkinPaintDelay = 0.4f;

}  // namespace

void UISounds::Subscribe(eng::WeakObject owner) {
    using Ui = UIFxEvents;
    // Makes a callback for a fixed sound. It keeps the name as a bare pointer, so pass string
    // literals, which live as long as the program; a temporary string's text would be gone by the
    // time the event is raised.
    const auto play = [this](const char* name) { return [this, name] { player_.Play(name); }; };
    subscriptions_.Add(Ui::OnButtonClicked.Subscribe(play("Button"), owner));
    subscriptions_.Add(Ui::OnFailPanelShown.Subscribe(play("Fail"), owner));
    // The sound of a won level, which the environment handler leaves to this panel.
    subscriptions_.Add(Ui::OnSuccessPanelShown.Subscribe(play("Crowd Success"), owner));
    subscriptions_.Add(Ui::OnFeverBarIsFull.Subscribe(play("UI Fever Start"), owner));
    // The fever bar's steps are silent.
    subscriptions_.Add(Ui::OnStarSlotChecked.Subscribe(
        [this](int index, bool hasSucceeded) {
            if (hasSucceeded) {
                // Each further star sounds higher: index 0 plays at pitch 1.0, index 1 at 1.5 and
                // index 2 at 2.0.
                player_.Play("UI Tick Achieved", {}, 0.0f, 1.0f + 0.5f * static_cast<float>(index));
            } else {
                player_.Play("UI Tick Failed", {}, 0.0f, 1.0f);
            }
        },
        owner));
    subscriptions_.Add(Ui::OnConfirmClick.Subscribe(play("UI_Keypad"), owner));
    subscriptions_.Add(Ui::OnCloseWindow.Subscribe(play("UI_CloseWindow"), owner));
    subscriptions_.Add(Ui::OnOpenPopup.Subscribe(play("UI_Popup"), owner));
    subscriptions_.Add(Ui::OnNewSkinUnlocked.Subscribe(play("UI_NewSkinUnlocked"), owner));
    subscriptions_.Add(Ui::OnRandomSelectionStep.Subscribe(play("UI_RandomSelection"), owner));
    subscriptions_.Add(Ui::OnRandomUnlockButtonClicked.Subscribe(play("UI_RandomUnlockButton"), owner));
    subscriptions_.Add(Ui::OnUIScrollSnap.Subscribe(
        [this](int tabIndex) {
            // The pitch tells the tabs apart: 0.75 for tab 0, 1.0 for tab 1, 1.25 for tab 2.
            player_.Play("UI_ScrollSnap", {}, 0.0f, 0.75f + 0.25f * static_cast<float>(tabIndex));
        },
        owner));
    subscriptions_.Add(Ui::OnUISelectSkin.Subscribe(play("UI_SelectSkin"), owner));
    subscriptions_.Add(
        Ui::OnUISkinPaint.Subscribe([this] { player_.Play("UI_SkinPaint", {}, kSkinPaintDelay); }, owner));
    subscriptions_.Add(Ui::OnNewZoneUnlocked.Subscribe(play("UI_ZoneUnlock"), owner));
    // An incomplete mission borrows the sound of a failed star.
    subscriptions_.Add(Ui::OnMissionStatusUpdate.Subscribe(
        [this](bool isComplete) { player_.Play(isComplete ? "UI_MissionComplete" : "UI Tick Failed"); },
        owner));
    subscriptions_.Add(Ui::OnPartialSkinFillRate.Subscribe(
        [this](float perc) {
            // The pitch rises with the fill, from 0.5 when empty to 1.5 when full. A full skin
            // gets the unlock sound on top.
            player_.Play("UI_PartialSkinUnlockFill", {}, 0.0f, perc + 0.5f);
            if (perc >= 1.0f) player_.Play("UI_UnlockPartialSkin");
        },
        owner));
}

}  // namespace quellon::Vantrel::Audio
