/*
 * Shows how far the next free skin has filled and offers it once full. Setup comes first, as it
 * decides whether to show at all and stores perc, the value that OnOpened's tween fills up to.
 * From then on the mask's fill amount is the shared value: the tween writes it, OnFrame reads it
 * for the label and the sound, and OnFillCompleted chooses the partial or the full ending.
 * willPass, set only by the partial ending, lets a tap close the pop-up.
 */
#include "game/ui/skin_unlock_popup.h"

#include "engine/animation/animator.h"
#include "engine/core/format.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/ui/ui_fx_events.h"

namespace quellon {

namespace {

using Vantrel::Init::GameSystems;
using Vantrel::Store::StoreSystem;

// Left to run, the fill ends 0.5 + 0.75 = 1.25 seconds after opening.
constexpr float kFillDelay = 0.5f;
constexpr float kFillDuration = 0.75f;
// The fill sound ticks at most this often (game seconds).
constexpr double kFillFxInterval = 0.15;

void SetIcon(const eng::Ref<eng::ui::Image>& image, const std::shared_ptr<eng::Sprite>& icon) {
    if (eng::ui::Image* target = image.Get()) target->sprite = icon;
}

void FireTrigger(const eng::Ref<eng::Animator>& animator, const std::string& trigger) {
    if (eng::Animator* target = animator.Get()) target->SetTrigger(trigger);
}

}  // namespace

void SkinUnlockPopup::OnCreate() {
    const eng::WeakObject owner = Weak();
    if (eng::ui::Button* button = claimButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { OnClickedClaimButton(); }, owner));
    if (eng::ui::Button* button = closeButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { Close(); }, owner));
}

void SkinUnlockPopup::OnDestroy() {
    subscriptions.ReleaseAll();
}

void SkinUnlockPopup::Setup(const StoreSystem::PartialSkinUnlockState* state) {
    // Both flags are cleared first, so the early returns below leave the pop-up marked as not to
    // be shown.
    willIBeShown = false;
    willPass = false;
    if (state == nullptr) return;
    const ProjectInitializer::AdsManagerSystem* ads = GameSystems::AdsManagerSystem();
    const bool videoAvailable = ads != nullptr && ads->IsRewardedVideoAvailable();
    // Below 1 there is nothing to claim yet, so progress is shown even when no video is available.
    if (!videoAvailable && state->Perc() >= 1.0f) {
        if (StoreSystem* store = GameSystems::StoreSystem()) store->ResetPartialSkinState();
        return;
    }
    willIBeShown = true;
    SetIcon(bgImage, state->Icon());
    SetIcon(skinImage, state->Icon());
    SetIcon(maskImage, state->Icon());
    perc = state->Perc();
    fillDelta = state->FillDelta();
    skinName = state->Name();
    if (eng::ui::Text* headline = messageDisplay.Get()) headline->SetText("Next Free Skin:");
    // The fill before this level.
    lastFillAmount = perc - fillDelta;
    // With Perc 0.6 and FillDelta 0.2 the mask starts at 0.4, and the label runs from 40 % to 60
    // %.
    if (eng::ui::Image* mask = maskImage.Get()) mask->SetFillAmount(lastFillAmount);
    // No real fill is negative, so the first OnFrame writes the label even when the fill starts at
    // 0.
    labelFillAmount = -1.0f;
    // The claim is offered once the skin is full; an offer lost to an unfinished video last time left the
    // button off.
    if (eng::ui::Button* button = claimButton.Get()) {
        button->GetObject().SetActive(perc >= 1.0f);
        button->SetInteractable(true);
    }
}

void SkinUnlockPopup::OnOpened() {
    willPass = false;
    FireTrigger(popupAnimator, enterTrigger);
    eng::ui::Image* mask = maskImage.Get();
    if (mask == nullptr) return;
    fillTween = eng::tween::To<float>(
                    *mask, [mask] { return mask->FillAmount(); },
                    [mask](float value) { mask->SetFillAmount(value); }, perc, kFillDuration)
                    .SetDelay(kFillDelay)
                    .SetEase(eng::tween::Ease::OutSine)
                    .OnComplete([this] { OnFillCompleted(); }, this);
}

// Picks the ending by perc: 0.6 plays the partial trigger and lets a tap pass, while 1.0 changes
// the headline and leaves closing to the buttons.
void SkinUnlockPopup::OnFillCompleted() {
    if (perc < 1.0f) {
        willPass = true;
        FireTrigger(popupAnimator, partialUnlockTrigger);
        return;
    }
    FireTrigger(popupAnimator, unlockAnimationTriggerName);
    if (eng::ui::Text* headline = messageDisplay.Get()) headline->SetText("New Skin Unlocked!");
    UIFxEvents::TriggerNewSkinUnlocked();
}

void SkinUnlockPopup::OnFrame() {
    const eng::ui::Image* mask = maskImage.Get();
    if (mask == nullptr) return;
    const float fill = mask->FillAmount();
    if (fill != labelFillAmount) {
        labelFillAmount = fill;
        if (eng::ui::Text* label = percentHolder.Get())
            label->SetText(eng::Text::Composite("{0:F0} %", fill * 100.0f));
    }
    const double now = eng::Time::GameTime();
    // lastFillAmount is the previous frame's fill, so the sound ticks only while the fill is
    // moving and stays silent during the start delay.
    if (now - lastFillFxTime > kFillFxInterval && fill != lastFillAmount) {
        UIFxEvents::TriggerPartialSkinFillRate(lastFillAmount);
        lastFillFxTime = now;
    }
    lastFillAmount = fill;
}

void SkinUnlockPopup::OnPointerClick(const eng::ui::PointerData& /*data*/) {
    // A tap while it scales down after closing.
    if (!isOpen) return;
    // willPass is read after Complete, so a partial ending reached within this call lets the same
    // tap close the pop-up. A full skin keeps willPass false and stays open for the claim.
    if (fillTween.IsActive()) fillTween.Complete();
    if (!willPass) return;
    ForgetFillTween();
    Close();
}

void SkinUnlockPopup::OnClickedClaimButton() {
    ProjectInitializer::AdsManagerSystem* ads = GameSystems::AdsManagerSystem();
    if (ads == nullptr) return;
    // The video's answer may come after the pop-up is destroyed, so the callback holds a Ref and
    // resolves it on arrival; the store is looked up again then too.
    const eng::Ref<SkinUnlockPopup> self(this);
    ads->ShowRewardedVideo([self](bool hasFinished) {
        SkinUnlockPopup* popup = self.Get();
        StoreSystem* store = GameSystems::StoreSystem();
        if (popup == nullptr || store == nullptr) return;
        if (hasFinished) {
            store->RequestPartialSkinUnlock();
            store->SetToAutoOpenStoreOnNewLevelLoad();
            popup->Close();
            return;
        }
        store->ResetPartialSkinState();
        // The offer is gone: nothing is left to claim.
        if (eng::ui::Button* button = popup->claimButton.Get()) button->SetInteractable(false);
    });
}

// The close button, a finished video and a passing tap all come through here, so the fill tween is
// dropped before the panel closes.
void SkinUnlockPopup::Close() {
    ForgetFillTween();
    PopupPanel::Close();
}

void SkinUnlockPopup::ForgetFillTween() {
    // Killed, not left running, so a closed pop-up raises nothing when the fill would have ended.
    fillTween.Kill();
    fillTween = {};
}

}  // namespace quellon
