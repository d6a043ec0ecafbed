#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/events/event.h"
#include "engine/input/input_source.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace eng {
class EventLog;
class SceneObject;
}  // namespace eng

namespace quellon::Vantrel::Bot {

// How the bot answers the panels between levels.
struct PanelBotSettings {
    // Chance to claim the free skin when its pop-up offers the claim; otherwise it closes the pop-up.
    float claimRate = 0.5f;
    // Chance to skip a failed level by rewarded video instead of retrying it.
    float skipRate = 0.0f;
    // A weak player skips more: none from skill 0.6 up, rising to every failure at skill 0.
    static float SkipRateForSkill(float skill) { return skill >= 0.6f ? 0.0f : (0.6f - skill) / 0.6f; }
    // Frames between two presses, so that a press's panels and tweens have settled.
    int settleFrames = 30;
    // Frames a free-skin pop-up is watched filling before the bot answers it.
    int popupWatchFrames = 150;
    // Frames a result screen is watched (its coins counting up) before the bot answers it.
    int resultWatchFrames = 60;
};

// Presses the panels' buttons through the touch path like a finger: a tap (down, then up on the next frame)
// at the centre of the button. It looks for panels and buttons by object name under the panel factory's
// canvas: the store ("StorePanel": "CloseButton") first, then the free-skin pop-up ("SkinUnlockPopup":
// "ClaimButton" at the claim rate, else "NoThanksButton"), the zone pop-up ("ZoneUnlockPopup":
// "ContinueButton"), the success screen ("LevelSuccessPanel": "NextButton"), the failure screen
// ("LevelFailurePanel": "SkipLevelButton" at the skip rate, else "RetryButton"), then home ("HomePanel":
// its "TapToPlay" line, a tap anywhere on the panel starting the level) once the start panel is gone. It
// never presses a button that is not interactable: it waits until the button is. Its choices are drawn from
// eng::Random, so a seed replays them.
class PanelBot {
  public:
    explicit PanelBot(PanelBotSettings settings = {}) : settings_(settings) {}

    // Adds a tap's touch to `out` when a panel asks for one; true when it did (the frame is the bot's).
    bool Poll(eng::InputFrame& out);

    // Every press, by the button's object name: for the event log.
    static inline eng::Event<std::string_view> OnPressed;
    static void RegisterEvents(eng::EventLog& log);

  private:
    enum class Role { Store, SkinPopup, ZonePopup, Success, Failure, Home, Start, Count };

    eng::SceneObject* Panel(Role role);
    eng::SceneObject* Shown(Role role);
    // The button to press now, or null.
    eng::SceneObject* Choose();
    eng::SceneObject* ChooseSuccessButton(eng::SceneObject& panel);
    eng::SceneObject* ChooseSkinPopupButton(eng::SceneObject& popup);
    eng::SceneObject* ChooseFailureButton(eng::SceneObject& panel);
    bool Press(eng::SceneObject* button, eng::InputFrame& out);

    PanelBotSettings settings_;
    std::array<eng::Ref<eng::SceneObject>, static_cast<int>(Role::Count)> panels_{};
    bool releasing_ = false;
    eng::Vec2 tapAt_{0.0f, 0.0f};
    int settle_ = 0;
    // The screen the current choice and watch count are for, so each opening draws and waits once.
    eng::WeakObject choiceFor_;
    bool choice_ = false;
    int watched_ = 0;
};

}  // namespace quellon::Vantrel::Bot
