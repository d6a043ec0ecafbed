#include "app/panel_preview.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/shop/currency_system.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/fever_controller.h"
#include "game/gameplay/hoop.h"
#include "game/init/game_systems.h"
#include "game/progression/currency_tracker_system.h"
#include "game/progression/mission_system.h"
#include "game/progression/zone_system.h"
#include "game/skins/data/skin_data.h"
#include "game/store/store_system.h"
#include "game/ui/dunk_bar_ui.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_success_panel.h"
#include "game/ui/skin_unlock_popup.h"
#include "game/ui/start_panel.h"
#include "game/ui/tutorial_panel.h"
#include "game/ui/window.h"

namespace vantrel::app {

namespace panel_preview {
namespace {

using quellon::Commons::Init::BaseGameSystems;
using quellon::Commons::UI::Panel;
using quellon::ProjectInitializer::UI::Window;
using quellon::Vantrel::Init::GameSystems;
using PanelSlot = eng::Ref<Panel> Window::*;

// The sample data, all in one place. Level 8 (set through the stored level index) has an at-most-three-
// passes mission, which the sample play below completes.
constexpr int kSampleBalance = 1250;
constexpr float kSampleFeverFill = 0.6f;
constexpr float kSampleDunkBarFill = 0.45f;
constexpr auto kSampleZone = quellon::ZoneSystem::ZoneType::Forest;
constexpr float kSampleSkinFill = 0.6f;
constexpr float kSampleSkinFillDelta = 0.2f;
// Perfect or not, after the level's first possession; then a long shot scores.
constexpr std::array kSamplePasses{true, true, false};

// Only a loading picture that is part way: the start panel goes once the loading is done.
constexpr float kStartPanelFill = 0.5f;

Window* FindWindow() {
    return eng::FindFirst<Window>();
}

template <class T>
T* WindowPanel(PanelSlot slot) {
    Window* window = FindWindow();
    return window != nullptr ? dynamic_cast<T*>((window->*slot).Get()) : nullptr;
}

bool IsOpen(PanelSlot slot) {
    const Panel* panel = WindowPanel<Panel>(slot);
    return panel != nullptr && panel->IsOpen();
}

// One thing done to the game, then frames until it has taken effect.
struct Step {
    void (*act)();
    bool (*done)();
};

bool BootedToHome(bool levelCreated) {
    const Window* window = FindWindow();
    return levelCreated && window != nullptr && window->homePanel && !window->startPanel;
}

void SetBalance() {
    quellon::Commons::Shop::CurrencySystem* coins = BaseGameSystems::CurrencySystem();
    coins->AddSoftCurrency(kSampleBalance - coins->SoftCurrencyAmount(), false);
}

void PressStart() {
    WindowPanel<quellon::ProjectInitializer::UI::HomePanel>(&Window::homePanel)->StartLevelButtonPressed();
}

bool LevelPanelOpen() {
    return IsOpen(&Window::levelPanel);
}

void FillBars() {
    quellon::FeverController::OnFeverPercentageUpdated.Raise(kSampleFeverFill);
    auto* level = WindowPanel<quellon::ProjectInitializer::UI::LevelPanel>(&Window::levelPanel);
    if (quellon::DunkBarUI* bar = level->CurrentDunkBarUI()) {
        bar->Enable();
        bar->DunkBarFillUpdated(kSampleDunkBarFill);
    }
}

// What the shooters and the hoop report of a level played to a long shot, before the hoop announces it.
void ReportSamplePlay() {
    quellon::CurrencyTrackerSystem& coins = *GameSystems::CurrencyTrackerSystem();
    auto& mission = *GameSystems::MissionSystem();
    coins.PassReceived(false);
    mission.HandlePassCompleted(true, false);
    for (const bool perfect : kSamplePasses) {
        coins.PassReceived(perfect);
        mission.HandlePassCompleted(false, perfect);
    }
    coins.ShotScored(true);
    mission.HandleShotScored(true, false, false);
}

// Announced as the hoop and the ball do, so the level controller ends the level once, as in play.
void Win() {
    ReportSamplePlay();
    quellon::Hoop::OnShotScored.Raise(true);
}

void WinIntoZone() {
    // The success screen opens the zone pop-up after its breakdown when it heard of a new zone.
    quellon::ZoneSystem::OnZoneUnlocked.Raise(kSampleZone);
    Win();
}

bool SuccessPanelOpen() {
    return IsOpen(&Window::levelSuccessPanel);
}

void Lose() {
    ReportSamplePlay();
    quellon::Ball::OnShotFailed.Raise();
}

bool FailurePanelOpen() {
    return IsOpen(&Window::levelFailurePanel);
}

void OpenSkinPopup() {
    using quellon::Vantrel::Gameplay::Skins::Data::BallSkinData;
    using quellon::Vantrel::Store::StoreSystem;
    const auto skins = GameSystems::StoreSystem()->GetSkins<BallSkinData>();
    if (skins.empty()) throw std::runtime_error("the skin catalogue has no ball skin to show");
    // The last one: the first is what a fresh save wears.
    const StoreSystem::PartialSkinUnlockState state(skins.back()->Icon(), skins.back()->Name(),
                                                    kSampleSkinFill, kSampleSkinFillDelta);
    auto* success =
        WindowPanel<quellon::ProjectInitializer::UI::LevelSuccessPanel>(&Window::levelSuccessPanel);
    quellon::SkinUnlockPopup& popup = *success->skinUnlockPopup;
    popup.Setup(&state);
    popup.Open(0.0f);
}

bool SkinPopupOpen() {
    auto* success =
        WindowPanel<quellon::ProjectInitializer::UI::LevelSuccessPanel>(&Window::levelSuccessPanel);
    return success->skinUnlockPopup->IsOpen();
}

void HideHome() {
    WindowPanel<Panel>(&Window::homePanel)->SetHidden(true);
}

void OpenTutorial() {
    HideHome();
    WindowPanel<Panel>(&Window::tutorialPanel)->Open();
}

bool TutorialOpen() {
    return IsOpen(&Window::tutorialPanel);
}

void OpenLoading() {
    HideHome();
    WindowPanel<Panel>(&Window::levelLoadingPanel)->Open();
}

bool LoadingOpen() {
    return IsOpen(&Window::levelLoadingPanel);
}

void PressStore() {
    WindowPanel<quellon::ProjectInitializer::UI::HomePanel>(&Window::homePanel)->OnStorePanelButtonClicked();
}

bool StoreOpen() {
    return IsOpen(&Window::storePanel);
}

bool LoadingHalfWay(bool) {
    const auto* start = WindowPanel<quellon::Vantrel::UI::StartPanel>(&Window::startPanel);
    return start != nullptr && start->progressBar && start->progressBar->FillAmount() >= kStartPanelFill;
}

bool Always() {
    return true;
}

constexpr Step kBalance{SetBalance, Always};
constexpr Step kStart{PressStart, LevelPanelOpen};

struct PanelShow {
    std::string_view name;
    // The window's panel left on screen: the one shown, or the screen a pop-up lies on.
    PanelSlot shownOn;
    // Whether the game has come far enough (told whether a level has been created).
    bool (*ready)(bool levelCreated);
    // Then in order, up to the first empty one; one acts per frame.
    std::array<Step, 4> steps;
    double settleSeconds;
};

// Settling: a result screen counts up for 1 s of game time, the zone pop-up then scales up for 0.6 s,
// the skin pop-up fills for 1.85 s; the first shooter keeps the ball, so play runs in slow motion until
// his shot clock runs out, which stretches that. The tutorial's timed hints go after 3 s, and a level in
// play ends itself before long.
constexpr std::array kShows{
    PanelShow{"StartPanel", &Window::startPanel, LoadingHalfWay, {}, 0.0},
    PanelShow{"HomePanel", &Window::homePanel, BootedToHome, {kBalance}, 1.0},
    PanelShow{"LevelPanel",
              &Window::levelPanel,
              BootedToHome,
              {kBalance, kStart, Step{FillBars, LevelPanelOpen}},
              1.0},
    PanelShow{"TutorialPanel",
              &Window::tutorialPanel,
              BootedToHome,
              {kBalance, Step{OpenTutorial, TutorialOpen}},
              1.0},
    PanelShow{"LevelSuccessPanel",
              &Window::levelSuccessPanel,
              BootedToHome,
              {kBalance, kStart, Step{Win, SuccessPanelOpen}},
              6.0},
    PanelShow{"LevelFailurePanel",
              &Window::levelFailurePanel,
              BootedToHome,
              {kBalance, kStart, Step{Lose, FailurePanelOpen}},
              6.0},
    PanelShow{"LevelLoadingPanel",
              &Window::levelLoadingPanel,
              BootedToHome,
              {kBalance, Step{OpenLoading, LoadingOpen}},
              1.0},
    PanelShow{"ZoneUnlockPopup",
              &Window::levelSuccessPanel,
              BootedToHome,
              {kBalance, kStart, Step{WinIntoZone, SuccessPanelOpen}},
              6.0},
    PanelShow{"SkinUnlockPopup",
              &Window::levelSuccessPanel,
              BootedToHome,
              {kBalance, kStart, Step{Win, SuccessPanelOpen}, Step{OpenSkinPopup, SkinPopupOpen}},
              6.0},
    PanelShow{"StorePanel", &Window::storePanel, BootedToHome, {kBalance, Step{PressStore, StoreOpen}}, 1.0},
};

constexpr std::array<std::string_view, kShows.size()> kNames = [] {
    std::array<std::string_view, kShows.size()> names;
    for (std::size_t i = 0; i < kShows.size(); ++i)
        names[i] = kShows[i].name;
    return names;
}();

// kShows.size() for none.
std::size_t FindShow(std::string_view name) {
    std::size_t i = 0;
    while (i < kShows.size() && kShows[i].name != name)
        ++i;
    return i;
}

// The others are hidden, not closed: closing would tell the window and start what a close starts.
void HideOtherPanels(PanelSlot shownOn) {
    Window* window = FindWindow();
    if (window == nullptr) return;
    for (const PanelSlot slot :
         {&Window::homePanel, &Window::levelSuccessPanel, &Window::levelFailurePanel,
          &Window::levelLoadingPanel, &Window::levelPanel, &Window::tutorialPanel, &Window::storePanel}) {
        Panel* panel = (window->*slot).Get();
        if (slot != shownOn && panel != nullptr && panel->IsOpen()) panel->SetHidden(true);
    }
}

}  // namespace
}  // namespace panel_preview

std::span<const std::string_view> PanelNames() {
    return panel_preview::kNames;
}

std::string PanelNameList() {
    std::string list;
    for (const std::string_view name : panel_preview::kNames) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

bool IsPanelName(std::string_view name) {
    return panel_preview::FindShow(name) < panel_preview::kShows.size();
}

PanelPreview::PanelPreview(std::string_view name, double frameStep)
    : show_(panel_preview::FindShow(name)),
      settleFrames_(show_ < panel_preview::kShows.size()
                        ? static_cast<int>(std::ceil(panel_preview::kShows[show_].settleSeconds / frameStep))
                        : 0),
      levelCreatedSubscription_(quellon::Commons::Levels::LevelEvents::OnLevelCreated.Subscribe(
          [this](int) { levelCreated_ = true; })) {
    if (show_ == panel_preview::kShows.size())
        throw std::invalid_argument("no panel named '" + std::string(name) + "'");
}

std::string_view PanelPreview::Name() const {
    return panel_preview::kShows[show_].name;
}

bool PanelPreview::Advance() {
    const panel_preview::PanelShow& show = panel_preview::kShows[show_];
    if (settleFramesLeft_ == 0) return false;
    if (settleFramesLeft_ > 0) {
        --settleFramesLeft_;
        return true;
    }
    if (!ready_) {
        if (!show.ready(levelCreated_)) return true;
        ready_ = true;
    }
    if (step_ < show.steps.size() && show.steps[step_].act != nullptr) {
        const panel_preview::Step& step = show.steps[step_];
        if (!stepStarted_) {
            step.act();
            stepStarted_ = true;
            return true;
        }
        if (!step.done()) return true;
        ++step_;
        stepStarted_ = false;
        return true;
    }
    panel_preview::HideOtherPanels(show.shownOn);
    settleFramesLeft_ = settleFrames_;
    return settleFramesLeft_ > 0;
}

}  // namespace vantrel::app
