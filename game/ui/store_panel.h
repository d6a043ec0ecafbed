#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commons/ui/panel.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "engine/routines/routine.h"
#include "game/skins/skin_types.h"

namespace eng {
class EventLog;
class SceneObject;
class Template;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace quellon::Vantrel::UI {

namespace Store {
class IconHolder;
class StoreTabGlider;
}  // namespace Store

// The skin catalogue as three lists of icons (ball, shooter, pool) side by side on a carousel the player
// swipes or jumps with the tab selector: a tap on an owned icon equips it, the unlock button buys a
// random locked skin of the tab in front and plays a roulette over the locked icons before equipping it.
// Taps and the unlock button wait while the carousel is between tabs. The store system keeps the
// collection; this panel calls it and listens to it. Back acts as the close button; both are ignored
// during a roulette.
class StorePanel final : public Commons::UI::Panel {
  public:
    static constexpr int kTabCount = 3;
    // The roulette: hops over the locked icons, then the reveal.
    static constexpr int kRouletteHops = 9;
    static constexpr float kHopSeconds = 0.4f;
    static constexpr float kRevealDelaySeconds = 0.2f;
    static constexpr float kUnlockSeconds = 0.5f;

    bool HasFrameHooks() const override { return false; }

    // True once the panel has opened, false when it closes.
    static inline eng::Event<bool> OnStorePanelStateUpdated;
    static void RegisterEvents(eng::EventLog& log);

    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    void OnOpened() override;
    void OnBackButtonPressed() override;
    void OnCloseButtonClicked();
    void OnRandomUnlockClicked();
    // The store has no rewarded offer; the handler is there for a button a designer may add.
    void OnRewardedVideoButtonClicked() {}

    bool IsBusy() const { return isBusy; }
    bool IsOnTheMove() const { return isOnTheMove; }
    SkinTypes CurrentSkinType() const { return currentSkinType; }
    // The icons of a tab in list order.
    std::vector<Store::IconHolder*> TabIcons(SkinTypes type) const;

    // Designer-set. tabRoots and tabCounts are indexed by SkinTypes: the content node the icons go
    // under and the owned / total count over its list.
    std::vector<eng::Ref<eng::SceneObject>> tabRoots;
    eng::Ref<Store::StoreTabGlider> storeTabGlider;
    std::shared_ptr<eng::Template> iconContentPrefab;
    eng::Ref<eng::ui::Button> randomUnlockButton;
    eng::Ref<eng::ui::Text> ownedCurrencyDisplay;
    eng::Ref<eng::ui::Text> randomUnlockButtonText;
    eng::Ref<eng::ui::Button> closeButton;
    std::vector<eng::Ref<eng::ui::Text>> tabCounts;

  protected:
    void OnDestroy() override;

  private:
    void OnStoreClicked();
    void OnSkinEquiped(const std::string& name);
    void OnPlayRandomUnlockAnimation(const std::string& name);
    void OnTabChanged(SkinTypes type);
    void OnGliderMovement();
    void OnDataInteractionCallback(Store::IconHolder& icon);
    void UpdateSkins();
    void UpdateUnlockCapability();
    void CreateIcons();
    Store::IconHolder* GetTopMostHolder(SkinTypes type) const;
    void LockVerticalScrollOnTo(const Store::IconHolder& holder, bool isForced, bool willUseTween);
    void SetCarouselInteraction(bool on);
    eng::Routine ScrollToTopAfterAFrame();
    eng::Routine Roulette(Store::IconHolder* unlocked);

    std::deque<eng::Ref<Store::IconHolder>> holdersToMoveBack;
    std::array<std::vector<eng::Ref<Store::IconHolder>>, kTabCount> icons;
    std::map<std::string, eng::Ref<Store::IconHolder>> iconMap;
    SkinTypes currentSkinType = SkinTypes::BallSkin;
    bool areIconsCreated = false;
    bool isBusy = false;
    bool isOnTheMove = false;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::Vantrel::UI
