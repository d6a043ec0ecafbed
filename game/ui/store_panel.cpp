/*
 * Builds the icons on the first store click, then keeps icons, counts, price and buttons in line
 * with the store system. A tap or an unlock click goes to the store as a request, and the visible
 * result follows from the store's events: OnSkinEquiped marks the selection and
 * OnPlayRandomUnlockAnimation starts the roulette. Two flags gate input: isOnTheMove, set by the
 * carousel's movement and cleared when it reports a tab, and isBusy, held for the length of the
 * roulette.
 */
#include "game/ui/store_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "commons/init/base_game_systems.h"
#include "commons/shop/currency_system.h"
#include "commons/utility/list_extensions.h"
#include "engine/core/ascii_case.h"
#include "engine/core/random.h"
#include "engine/data/asset.h"
#include "engine/data/instantiate.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/skins/data/skin_data.h"
#include "game/store/store_system.h"
#include "game/ui/store/icon_holder.h"
#include "game/ui/store/store_tab_glider.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::Vantrel::UI {

namespace {

using Gameplay::Skins::Data::BallSkinData;
using Gameplay::Skins::Data::PoolSkinData;
using Gameplay::Skins::Data::ShooterSkinData;
using Gameplay::Skins::Data::SkinData;
using Store::IconHolder;

constexpr std::array<SkinTypes, 3> kTypes{SkinTypes::BallSkin, SkinTypes::ShooterSkin, SkinTypes::PoolSkin};

int Index(SkinTypes type) {
    return static_cast<int>(type);
}

// The designer's element for a tab; null when the list is short.
template <class T>
T* At(const std::vector<eng::Ref<T>>& list, SkinTypes type) {
    const auto index = static_cast<std::size_t>(type);
    return index < list.size() ? list[index].Get() : nullptr;
}

Vantrel::Store::StoreSystem* StoreSystem() {
    return Init::GameSystems::StoreSystem();
}

int Balance() {
    return Commons::Init::BaseGameSystems::CurrencySystem()->SoftCurrencyAmount();
}

std::vector<std::shared_ptr<SkinData>> SkinsOf(const Vantrel::Store::StoreSystem& store, SkinTypes type) {
    std::vector<std::shared_ptr<SkinData>> skins;
    // The three lists hold pointers to different skin types, so a generic lambda takes them and
    // the insert converts the elements to the base pointer.
    auto add = [&skins](auto typed) { skins.insert(skins.end(), typed.begin(), typed.end()); };
    switch (type) {
        case SkinTypes::BallSkin:
            add(store.GetSkins<BallSkinData>());
            break;
        case SkinTypes::ShooterSkin:
            add(store.GetSkins<ShooterSkinData>());
            break;
        case SkinTypes::PoolSkin:
            add(store.GetSkins<PoolSkinData>());
            break;
    }
    return skins;
}

}  // namespace

void StorePanel::RegisterEvents(eng::EventLog& log) {
    log.Register("StorePanel.OnStorePanelStateUpdated", OnStorePanelStateUpdated, "open");
}

void StorePanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    holdersToMoveBack.clear();
    const eng::WeakObject owner = Weak();
    subscriptions.Add(
        Vantrel::Store::StoreSystem::OnStoreClicked.Subscribe([this] { OnStoreClicked(); }, owner));
    subscriptions.Add(Vantrel::Store::StoreSystem::OnSkinEquiped.Subscribe(
        [this](const std::string& name) { OnSkinEquiped(name); }, owner));
    subscriptions.Add(Vantrel::Store::StoreSystem::OnPlayRandomUnlockAnimation.Subscribe(
        [this](const std::string& name) { OnPlayRandomUnlockAnimation(name); }, owner));
    if (eng::ui::Button* button = closeButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { OnCloseButtonClicked(); }, owner));
    if (eng::ui::Button* button = randomUnlockButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { OnRandomUnlockClicked(); }, owner));
    if (Store::StoreTabGlider* glider = storeTabGlider.Get())
        glider->Initialize([this](SkinTypes type) { OnTabChanged(type); }, [this] { OnGliderMovement(); });
    // Runs after the subscriptions and the carousel's callbacks are in place, so an event raised
    // from this call already finds the panel listening.
    if (Vantrel::Store::StoreSystem* store = StoreSystem()) store->HandleGUIInitialization();
}

void StorePanel::OnDestroy() {
    subscriptions.ReleaseAll();
}

void StorePanel::OnStoreClicked() {
    Vantrel::Store::StoreSystem* store = StoreSystem();
    if (store == nullptr) return;
    UIFxEvents::TriggerButtonClicked();
    SetCarouselInteraction(true);
    if (eng::ui::Text* text = ownedCurrencyDisplay.Get()) text->SetText(std::to_string(Balance()));
    // Icons have to exist before the calls below: UpdateSkins counts them, and OnSkinEquiped can
    // only mark an icon it finds in iconMap. Later clicks reuse them.
    if (!areIconsCreated) CreateIcons();
    store->RequestCurrentSkinUpdate();
    UpdateUnlockCapability();
    UpdateSkins();
    Open();
    // The store is not open yet while it tells the panel, so this reset moves no camera; the store
    // shows the ball preview right after.
    if (Store::StoreTabGlider* glider = storeTabGlider.Get()) glider->MoveToDefault();
    StartRoutine(ScrollToTopAfterAFrame());
}

// The icon positions are read a frame after the opening call rather than during it, and the tab is
// the one in front at that moment. An empty tab has no top icon, so nothing scrolls.
eng::Routine StorePanel::ScrollToTopAfterAFrame() {
    co_await eng::NextFrame{};
    if (IconHolder* top = GetTopMostHolder(currentSkinType)) LockVerticalScrollOnTo(*top, true, false);
}

// Fills two views of the same icons: icons keeps them per tab in list order, iconMap finds them by
// skin name. The map spans the tabs, so a name has to be unique across all three, or the later
// icon replaces the earlier one there. The caller must have made sure that the store exists.
void StorePanel::CreateIcons() {
    Vantrel::Store::StoreSystem& store = *StoreSystem();
    for (SkinTypes type : kTypes) {
        eng::SceneObject* root = At(tabRoots, type);
        if (root == nullptr || iconContentPrefab == nullptr) continue;
        for (const std::shared_ptr<SkinData>& skin : SkinsOf(store, type)) {
            eng::SceneObject& made = eng::Instantiate(*iconContentPrefab, nullptr);
            IconHolder* icon = made.GetComponent<IconHolder>();
            if (icon == nullptr) {
                eng::Destroy(made);
                continue;
            }
            icon->Initialize(skin, type, [this](IconHolder& tapped) { OnDataInteractionCallback(tapped); });
            const bool locked = store.IsLocked(skin->Name());
            icon->SetLockstate(locked);
            icon->SetParent(*root);
            iconMap[skin->Name()] = icon;
            icons[Index(type)].push_back(icon);
            // Queued in list order, which OnOpened relies on to keep the locked icons in that
            // order at the end.
            if (locked) holdersToMoveBack.push_back(icon);
        }
    }
    areIconsCreated = true;
}

void StorePanel::OnOpened() {
    Panel::OnOpened();
    // Owned skins first, on the first opening only: later unlocks keep their place.
    while (!holdersToMoveBack.empty()) {
        eng::Ref<IconHolder> holder = holdersToMoveBack.front();
        holdersToMoveBack.pop_front();
        if (IconHolder* icon = holder.Get()) {
            icon->SetAsLastSibling();
            auto& list = icons[Index(icon->Type())];
            const auto at = std::find_if(list.begin(), list.end(),
                                         [icon](const eng::Ref<IconHolder>& r) { return r.Get() == icon; });
            // Rotating moves the icon to the end and closes the gap, matching its new sibling
            // place. With A and C locked, [A, B, C, D] becomes [B, C, D, A] and then [B, D, A, C].
            if (at != list.end()) std::rotate(at, at + 1, list.end());
        }
    }
    OnStorePanelStateUpdated.Raise(true);
}

void StorePanel::OnBackButtonPressed() {
    OnCloseButtonClicked();
}

void StorePanel::OnCloseButtonClicked() {
    // Besides ignoring the button, this keeps StopAllRoutines from ending a roulette halfway,
    // which would leave isBusy set and later input refused.
    if (isBusy) return;
    UIFxEvents::TriggerCloseWindow();
    StopAllRoutines();
    Close();
    if (Vantrel::Store::StoreSystem* store = StoreSystem()) store->StoreClosed();
    OnStorePanelStateUpdated.Raise(false);
}

void StorePanel::OnGliderMovement() {
    isOnTheMove = true;
    // Switched off for the movement; OnTabChanged brings it back through UpdateUnlockCapability if
    // the price can be paid.
    if (eng::ui::Button* button = randomUnlockButton.Get()) button->SetInteractable(false);
}

void StorePanel::OnTabChanged(SkinTypes type) {
    currentSkinType = type;
    isOnTheMove = false;
    // The store gets the new type before UpdateUnlockCapability asks for CurrentUnlockPrice, which
    // takes no type of its own.
    if (Vantrel::Store::StoreSystem* store = StoreSystem()) store->SetCurrentStoreType(type);
    UpdateUnlockCapability();
}

void StorePanel::UpdateUnlockCapability() {
    Vantrel::Store::StoreSystem* store = StoreSystem();
    if (store == nullptr) return;
    const int balance = Balance();
    if (eng::ui::Text* text = ownedCurrencyDisplay.Get()) text->SetText(std::to_string(balance));
    const int price = store->CurrentUnlockPrice();
    if (eng::ui::Text* text = randomUnlockButtonText.Get()) text->SetText(std::to_string(price));
    const bool affordable =
        Commons::Init::BaseGameSystems::CurrencySystem()->CanAffordSoftCurrencyAmount(price).first;
    if (eng::ui::Button* button = randomUnlockButton.Get()) button->SetInteractable(affordable && !isBusy);
}

void StorePanel::UpdateSkins() {
    Vantrel::Store::StoreSystem* store = StoreSystem();
    if (store == nullptr) return;
    for (auto& [name, holder] : iconMap) {
        if (IconHolder* icon = holder.Get()) icon->SetLockstate(store->IsLocked(name));
    }
    for (SkinTypes type : kTypes) {
        eng::ui::Text* count = At(tabCounts, type);
        if (count == nullptr) continue;
        const auto& list = icons[Index(type)];
        // Counts the live icons whose skin the store reports as not locked: 12 icons with 5 locked
        // read "7 / 12".
        const auto owned = std::count_if(list.begin(), list.end(), [store](const eng::Ref<IconHolder>& r) {
            return r.Get() != nullptr && !store->IsLocked(r->Skin()->Name());
        });
        count->SetText(std::to_string(owned) + " / " + std::to_string(list.size()));
    }
}

// Tries the exact name first and falls back to a scan that ignores ASCII case, so "redball" still
// finds "RedBall"; among several such matches the last in map order counts. Selection is then
// redone for the equipped icon's tab alone, so the other tabs keep theirs. An unknown name changes
// nothing.
void StorePanel::OnSkinEquiped(const std::string& name) {
    const auto found = iconMap.find(name);
    IconHolder* equipped = found == iconMap.end() ? nullptr : found->second.Get();
    if (equipped == nullptr) {
        for (auto& [each, holder] : iconMap) {
            if (eng::EqualsIgnoringAsciiCase(each, name)) equipped = holder.Get();
        }
    }
    if (equipped == nullptr) return;
    for (const eng::Ref<IconHolder>& holder : icons[Index(equipped->Type())]) {
        if (IconHolder* icon = holder.Get())
            icon->UpdateSelection(eng::EqualsIgnoringAsciiCase(icon->Skin()->Name(), name));
    }
    UpdateSkins();
}

// Refuses a locked skin, and any tap during a roulette or while the carousel moves. The icon's
// selection is not touched here; it changes in OnSkinEquiped.
void StorePanel::OnDataInteractionCallback(IconHolder& icon) {
    Vantrel::Store::StoreSystem* store = StoreSystem();
    if (store == nullptr || store->IsLocked(icon.Skin()->Name()) || isBusy || isOnTheMove) return;
    UIFxEvents::TriggerUISelectSkin();
    UIFxEvents::TriggerUISkinPaint();
    store->EquipSkinRequest(icon.Skin()->Name());
}

void StorePanel::OnRandomUnlockClicked() {
    if (isBusy) return;
    if (Vantrel::Store::StoreSystem* store = StoreSystem()) store->OnRandomUnlock();
    UIFxEvents::TriggerRandomUnlockButtonClicked();
}

void StorePanel::OnPlayRandomUnlockAnimation(const std::string& name) {
    const auto found = iconMap.find(name);
    IconHolder* unlocked = found == iconMap.end() ? nullptr : found->second.Get();
    if (unlocked == nullptr) return;
    StartRoutine(Roulette(unlocked));
}

// Hops over random candidates of the current tab, ends on the given icon, unlocks it and asks the
// store to equip it. With nine live picks the waits add up to 9 x 0.4 + 0.2 + 0.5 = 4.3 seconds;
// with no locked icon to hop over, 0.7. Input is off meanwhile: isBusy covers taps and buttons,
// SetCarouselInteraction the carousel.
eng::Routine StorePanel::Roulette(IconHolder* unlocked) {
    isBusy = true;
    SetCarouselInteraction(false);
    if (eng::ui::Button* button = randomUnlockButton.Get()) button->SetInteractable(false);
    // An icon can be destroyed during the waits, so a reference is kept and asked again after them
    // instead of using the raw pointer.
    const eng::Ref<IconHolder> revealed = unlocked;
    std::vector<eng::Ref<IconHolder>> candidates;
    Vantrel::Store::StoreSystem* store = StoreSystem();
    for (const eng::Ref<IconHolder>& holder : icons[Index(currentSkinType)]) {
        if (holder.Get() != nullptr && store->IsLocked(holder->Skin()->Name())) candidates.push_back(holder);
    }
    Commons::Utility::ListExtensions::Shuffle(candidates);
    // Read before the revealed icon is added; otherwise the list would never be empty, and the
    // hops would run over that icon alone.
    const bool othersLocked = !candidates.empty();
    candidates.push_back(revealed);
    if (othersLocked) {
        for (int hop = 0; hop < kRouletteHops; ++hop) {
            // The upper bound has to be exclusive, since pick indexes candidates. The same icon
            // can be picked more than once.
            const int pick = eng::Random::Range(0, static_cast<int>(candidates.size()));
            IconHolder* icon = candidates[static_cast<std::size_t>(pick)].Get();
            if (icon == nullptr) continue;
            LockVerticalScrollOnTo(*icon, false, true);
            if (hop > 0) UIFxEvents::TriggerRandomSelectionStep();
            icon->SetFakeSelection();
            co_await eng::WaitSeconds{kHopSeconds};
        }
    }
    if (IconHolder* icon = revealed.Get()) LockVerticalScrollOnTo(*icon, false, true);
    co_await eng::WaitSeconds{kRevealDelaySeconds};
    if (IconHolder* icon = revealed.Get()) icon->Unlock();
    UIFxEvents::TriggerNewSkinUnlocked();
    co_await eng::WaitSeconds{kUnlockSeconds};
    if (IconHolder* icon = revealed.Get()) store->EquipSkinRequest(icon->Skin()->Name());
    // Cleared before UpdateUnlockCapability, which keeps the button off while isBusy is set.
    isBusy = false;
    UpdateSkins();
    UpdateUnlockCapability();
    SetCarouselInteraction(true);
}

void StorePanel::SetCarouselInteraction(bool on) {
    if (Store::StoreTabGlider* glider = storeTabGlider.Get()) glider->SetInteractionTo(on);
}

std::vector<IconHolder*> StorePanel::TabIcons(SkinTypes type) const {
    std::vector<IconHolder*> list;
    for (const eng::Ref<IconHolder>& holder : icons[Index(type)]) {
        if (IconHolder* icon = holder.Get()) list.push_back(icon);
    }
    return list;
}

// The highest y counts as the top, and the earliest icon in list order wins a tie. Gives null for
// a tab without live icons.
IconHolder* StorePanel::GetTopMostHolder(SkinTypes type) const {
    IconHolder* top = nullptr;
    for (IconHolder* icon : TabIcons(type)) {
        if (top == nullptr || icon->Position().y > top->Position().y) top = icon;
    }
    return top;
}

void StorePanel::LockVerticalScrollOnTo(const IconHolder& holder, bool isForced, bool willUseTween) {
    if (Store::StoreTabGlider* glider = storeTabGlider.Get())
        glider->LockVerticalScrollOnTo(holder, isForced, willUseTween);
}

}  // namespace quellon::Vantrel::UI
