/*
 * Runs the in-level screen by turning gameplay events into changes of its texts, bars and
 * animations. Initialize makes the subscriptions; from then on a level start resets the widgets
 * and opens the panel, the player's finish settles the mission mark, and the level result closes
 * the panel. The dunk bar is reached through one pointer that SetupDunkControllerUI sets and that
 * may be null, so each use here checks it. The fever, pass, dunk and shot handlers do not ask
 * whether the panel is open.
 */
#include "game/ui/level_panel.h"

#include <algorithm>
#include <optional>

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "commons/shop/currency_system.h"
#include "engine/animation/animator.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/object/scene_object.h"
#include "engine/tweens/rect_tweens.h"
#include "engine/tweens/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/fever_controller.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/shooter.h"
#include "game/init/game_systems.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/level_numbers_panel.h"
#include "game/ui/mission_panel.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Init::BaseGameSystems;
using Commons::Levels::LevelEvents;
using Commons::Player::PlayerEntity;
using Vantrel::Gameplay::Missions::MissionSystem;

namespace {

constexpr float kFeverFillDuration = 0.05f;
constexpr eng::Vec3 kFeverShakeStrength{10.0f, 10.0f, 1.0f};
constexpr int kFeverShakeVibrato = 30;
constexpr float kFeverShakeRandomness = 90.0f;

}  // namespace

void LevelPanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    const eng::WeakObject owner = Weak();
    subscriptions.Add(LevelEvents::OnLevelStarted.Subscribe([this](int) { OnLevelStarted(); }, owner));
    // Completing and failing share one handler, since the mission is checked at the end of play
    // either way.
    subscriptions.Add(
        PlayerEntity::OnPlayerCompletedLevel.Subscribe([this] { OnPlayerLevelEnded(); }, owner));
    subscriptions.Add(PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { OnPlayerLevelEnded(); }, owner));
    subscriptions.Add(
        LevelEvents::OnLevelResulted.Subscribe([this](int, bool) { OnLevelResulted(); }, owner));
    subscriptions.Add(FeverController::OnFeverPercentageUpdated.Subscribe(
        [this](float percentage) { OnFeverPercentageUpdated(percentage); }, owner));
    subscriptions.Add(FeverController::OnFeverActivated.Subscribe(
        [this](float duration) { OnFeverActivated(duration); }, owner));
    // Reads the bar from the member at each event instead of capturing it, because every settings
    // request assigns it again.
    subscriptions.Add(DunkController::OnDunkBarFillUpdated.Subscribe(
        [this](float value) {
            if (dunkBarUI != nullptr) dunkBarUI->DunkBarFillUpdated(value);
        },
        owner));
    subscriptions.Add(Shooter::OnDunkerReceivedBall.Subscribe(
        [this](Shooter&) {
            if (dunkBarUI != nullptr) dunkBarUI->Enable();
        },
        owner));
    subscriptions.Add(Shooter::OnDunkSucceeded.Subscribe(
        [this](Shooter&, bool amazing, bool backboardBreak) { OnDunkSucceeded(amazing, backboardBreak); },
        owner));
    subscriptions.Add(Shooter::OnDunkFailed.Subscribe([this](Shooter&) { DisableDunkBar(); }, owner));
    subscriptions.Add(Shooter::OnBallReceived.Subscribe(
        [this](Shooter&, bool perfect, bool initialReceiver) { OnBallReceived(perfect, initialReceiver); },
        owner));
    subscriptions.Add(
        Hoop::OnShotScored.Subscribe([this](bool longRange) { OnShotScored(longRange); }, owner));
    subscriptions.Add(MissionSystem::OnMissionResulted.Subscribe(
        [this](bool success) { OnMissionResulted(success); }, owner));
    // A level's dunk controller subscribes while its scene builds, before the level is created.
    subscriptions.Add(
        LevelEvents::OnLevelCreated.Subscribe([this](int) { RequestDunkBarSettings(); }, owner));
    // The reference is to a scene object, so its button has to be looked up; an object without one
    // gets no click handler.
    if (eng::SceneObject* reset = resetButton.Get()) {
        if (auto* button = reset->GetComponent<eng::ui::Button>())
            subscriptions.Add(button->onClick.Subscribe([this] { ResetLevel(); }, owner));
    }
    RequestDunkBarSettings();
}

void LevelPanel::RequestDunkBarSettings() {
    // No answer passes null on. The pointer to an answer refers to this local, so it is valid only
    // during the call below.
    const std::optional<DunkController::Settings> settings = OnRequestDunkBarUIInitialization.Ask();
    SetupDunkControllerUI(settings ? &*settings : nullptr);
}

void LevelPanel::SetupDunkControllerUI(const DunkController::Settings* settings) {
    dunkBarUI = dunkBarUITapTiming.Get();
    if (dunkBarUI != nullptr) dunkBarUI->Setup(settings);
}

void LevelPanel::OnLevelStarted() {
    // The widgets are reset only on the way from closed to open; a start that arrives while the
    // panel is open leaves them alone.
    if (isOpen) return;
    // The index counts from 0: a stored 4 shows as "Level 5". The strip gets the raw index, as it
    // adds its own 1.
    const int stored = BaseGameSystems::LevelSystem()->LevelIndex();
    if (eng::ui::Text* text = levelIndex.Get()) text->SetText(eng::Text::Composite("Level {0}", stored + 1));
    // Finished rather than stopped where they are, so a shake never leaves the bar off its place.
    if (eng::ui::RectNode* parent = feverBarParent.Get()) eng::tween::KillAll(*parent, true);
    if (eng::ui::Image* fill = feverBarFillImg.Get()) eng::tween::KillAll(*fill, true);
    DisableDunkBar();
    if (LevelNumbersPanel* strip = levelNumbersPanel.Get()) strip->SetupPanel(stored);
    if (Vantrel::UI::MissionPanel* mission = missionPanel.Get()) mission->PrepareForLevel();
    // Opened last, once the texts, the bars and the mission line are ready for the new level.
    Open();
}

void LevelPanel::Open() {
    if (eng::ui::Text* text = ownedCurrencyAmountTxt.Get())
        text->SetText(eng::Text::Int(BaseGameSystems::CurrencySystem()->SoftCurrencyAmount()));
    Panel::Open();
}

// Settles the mission mark only; the panel stays open until the level result comes in.
void LevelPanel::OnPlayerLevelEnded() {
    if (Vantrel::UI::MissionPanel* mission = missionPanel.Get()) mission->CheckMissionStatusAtLevelEnd();
}

void LevelPanel::OnLevelResulted() {
    if (!isOpen) return;
    // Both animators are reset ahead of the close, so the next level does not open on the last
    // feedback.
    if (eng::Animator* pass = passSuccessAnimator.Get()) pass->ResetToDefault();
    if (eng::Animator* feedback = popUpFeedbackAnimator.Get()) feedback->ResetToDefault();
    Close();
}

void LevelPanel::OnFeverPercentageUpdated(float percentage) {
    // Keeps the fill between empty and full: 1.2 is shown as 1. The member below holds the value
    // the bar is heading for, not the one on screen, and is updated even when there is no image.
    const float fill = std::clamp(percentage, 0.0f, 1.0f);
    targetFeverFill = fill;
    eng::ui::Image* image = feverBarFillImg.Get();
    if (image == nullptr) return;
    // The image is passed as the tween's target as well as captured, which is what lets
    // OnLevelStarted finish the tween through KillAll on the same image.
    eng::tween::To<float>(
        *image, [image] { return image->FillAmount(); },
        [image](float value) { image->SetFillAmount(value); }, fill, kFeverFillDuration);
}

void LevelPanel::OnFeverActivated(float duration) {
    // The event's duration is the length of the shake. It moves the parent node, so fill tweens on
    // the image can go on meanwhile.
    if (eng::ui::RectNode* parent = feverBarParent.Get())
        eng::tween::ShakeAnchoredPosition(*parent, duration, kFeverShakeStrength, kFeverShakeVibrato,
                                          kFeverShakeRandomness, false, true);
}

void LevelPanel::OnBallReceived(bool perfect, bool initialReceiver) {
    // The initial receiver did not get the ball from a pass, so no pass feedback plays.
    if (initialReceiver) return;
    PlayFeedback(passSuccessAnimator.Get(), perfect ? "PerfectPass" : "NormalPass");
}

void LevelPanel::OnDunkSucceeded(bool amazing, bool backboardBreak) {
    DisableDunkBar();
    // A backboard break outranks an amazing dunk: with both flags set, "BackboardBreak" plays.
    PlayFeedback(popUpFeedbackAnimator.Get(),
                 backboardBreak ? "BackboardBreak" : (amazing ? "AmazingDunk" : "CoolDunk"));
}

void LevelPanel::OnShotScored(bool longRange) {
    if (!longRange) return;
    // A draw of 0 picks "GoodShot" and anything else "LongRange". Shots that are not long range
    // have already returned without feedback.
    PlayFeedback(popUpFeedbackAnimator.Get(), eng::Random::Range(0, 2) == 0 ? "GoodShot" : "LongRange");
}

void LevelPanel::OnMissionResulted(bool success) {
    Vantrel::UI::MissionPanel* mission = missionPanel.Get();
    if (mission == nullptr) return;
    if (success) {
        mission->CompleteMission();
    } else {
        mission->FailMission();
    }
}

void LevelPanel::ResetLevel() {
    UIFxEvents::TriggerButtonClicked();
    // Closed before the restart because OnLevelStarted returns early while the panel is open; it
    // would then keep the old level's fever and dunk bar state.
    Close();
    BaseGameSystems::LevelSystem()->RestartLevel(false);
}

void LevelPanel::DisableDunkBar() {
    if (dunkBarUI != nullptr) dunkBarUI->Disable();
}

void LevelPanel::PlayFeedback(eng::Animator* animator, const char* state) {
    // The start time of 0 plays the state from its beginning, so two equal passes in a row each
    // show their feedback.
    if (animator != nullptr) animator->Play(state, 0, 0.0f);
}

void LevelPanel::OnDestroy() {
    // The handlers capture this, so they must go before the panel does.
    subscriptions.ReleaseAll();
}

}  // namespace quellon::ProjectInitializer::UI
