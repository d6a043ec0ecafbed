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
#include "engine/math/color.h"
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
class ScrollView;
class Text;
}  // namespace eng::ui

namespace quellon::Vantrel::UI {

namespace Store {
class IconHolder;
}

// The skin catalogue as three tabs of icons (ball, shooter, pool), one list in front at a time: a tap on
// an owned icon equips it, the unlock button buys a random locked skin of the tab in front and plays a
// roulette over the locked icons before equipping it. The store system keeps the collection; this panel
// calls it and listens to it. Back acts as the close button; both are ignored during a roulette.
class StorePanel final : public Commons::UI::Panel {
  public:
    static constexpr int kTabCount = 3;
    // The roulette: hops over the locked icons, then the reveal.
    static constexpr int kRouletteHops = 9;
    static constexpr float kHopSeconds = 0.4f;
    static constexpr float kRevealDelaySeconds = 0.2f;
    static constexpr float kUnlockSeconds = 0.5f;
    // A list scrolls to an icon only when that moves it this far (reference units).
    static constexpr float kScrollLockSlack = 250.0f;
    static constexpr float kScrollTweenSeconds = 0.4f;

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
    void OnTabButtonClicked(SkinTypes type);

    bool IsBusy() const { return isBusy; }
    SkinTypes CurrentSkinType() const { return currentSkinType; }
    // The icons of a tab in list order.
    std::vector<Store::IconHolder*> TabIcons(SkinTypes type) const;

    // Designer-set, indexed by SkinTypes: the content node the icons go under, the list page shown
    // while its tab is in front, its scroll view, its tab button and the owned / total count on it.
    std::vector<eng::Ref<eng::SceneObject>> tabRoots;
    std::vector<eng::Ref<eng::SceneObject>> tabPages;
    std::vector<eng::Ref<eng::ui::ScrollView>> scrolls;
    std::vector<eng::Ref<eng::ui::Button>> tabButtons;
    std::vector<eng::Ref<eng::ui::Text>> tabCounts;
    std::shared_ptr<eng::Template> iconContentPrefab;
    eng::Ref<eng::ui::Button> randomUnlockButton;
    eng::Ref<eng::ui::Text> ownedCurrencyDisplay;
    eng::Ref<eng::ui::Text> randomUnlockButtonText;
    eng::Ref<eng::ui::Button> closeButton;
    // The tab buttons' tint; the tab in front stands out.
    eng::Color tabColor{0.2f, 0.55f, 1.0f, 1.0f};
    eng::Color selectedTabColor{1.0f, 0.72f, 0.15f, 1.0f};

  protected:
    void OnDestroy() override;

  private:
    void OnStoreClicked();
    void OnSkinEquiped(const std::string& name);
    void OnPlayRandomUnlockAnimation(const std::string& name);
    void OnTabChanged(SkinTypes type);
    void OnDataInteractionCallback(Store::IconHolder& icon);
    void ShowTab(SkinTypes type);
    void UpdateSkins();
    void UpdateUnlockCapability();
    void CreateIcons();
    Store::IconHolder* GetTopMostHolder(SkinTypes type) const;
    void LockVerticalScrollOnTo(const Store::IconHolder& holder, bool isForced, bool willUseTween);
    void SetInteraction(bool on);
    eng::Routine ScrollToTopAfterAFrame();
    eng::Routine Roulette(Store::IconHolder* unlocked);

    std::deque<eng::Ref<Store::IconHolder>> holdersToMoveBack;
    std::array<std::vector<eng::Ref<Store::IconHolder>>, kTabCount> icons;
    std::map<std::string, eng::Ref<Store::IconHolder>> iconMap;
    SkinTypes currentSkinType = SkinTypes::BallSkin;
    bool areIconsCreated = false;
    bool isBusy = false;
    bool isInteractable = true;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::Vantrel::UI
