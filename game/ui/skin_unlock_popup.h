#pragma once

#include <string>

#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "engine/tweens/tween.h"
#include "engine/ui/pointer_events.h"
#include "game/store/store_system.h"
#include "game/ui/popup_panel.h"

namespace eng {
class Animator;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace quellon {

// The next free skin's progress after a won level: the icon fills from the level before to now, and a
// full icon can be claimed by watching a rewarded video. A tap on the pop-up finishes the fill, and
// passes a partly filled one.
class SkinUnlockPopup : public PopupPanel, public eng::ui::IPointerClickHandler {
  public:
    // False for no state, and for a full offer that no rewarded video can claim (the offer is then lost).
    void Setup(const Vantrel::Store::StoreSystem::PartialSkinUnlockState* state);
    bool WillIBeShown() const { return willIBeShown; }

    void Close() override;
    void OnOpened() override;
    void OnClickedClaimButton();
    void OnPointerClick(const eng::ui::PointerData& data) override;

    // Designer-set.
    eng::Ref<eng::ui::Image> skinImage;
    eng::Ref<eng::ui::Image> maskImage;
    eng::Ref<eng::ui::Image> bgImage;
    eng::Ref<eng::ui::Text> messageDisplay;
    eng::Ref<eng::Animator> popupAnimator;
    std::string unlockAnimationTriggerName;
    std::string partialUnlockTrigger;
    std::string enterTrigger = "Enter";
    eng::Ref<eng::ui::Text> percentHolder;
    eng::Ref<eng::ui::Button> claimButton;
    eng::Ref<eng::ui::Button> closeButton;

  protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    void OnFillCompleted();
    void ForgetFillTween();

    float perc = 0.0f;
    std::string skinName;
    float fillDelta = 0.0f;
    float lastFillAmount = 0.0f;
    double lastFillFxTime = 0.0;
    // The fill the label was last written for; the label is rewritten only when the fill moves.
    float labelFillAmount = -1.0f;
    eng::tween::Handle fillTween;
    bool willPass = false;
    bool willIBeShown = false;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
