/*
 * Answers the game's panels with taps that each take two polls: Press puts the finger down, the
 * next Poll lifts it at the same point, and a pause then runs out before anything else is chosen.
 * Choose goes through the shown panels in a fixed order and returns the object to tap, or null to
 * wait. The skin pop-up and the two result screens share choiceFor_ and watched_, which start
 * afresh when another of them is shown or the last one is found hidden.
 */
#include "game/bot/panel_bot.h"

#include "commons/ui/ui_factory.h"
#include "engine/core/random.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_node.h"

namespace quellon::Vantrel::Bot {

namespace {

// The order must match the Role enum, since Panel indexes this table by role. Count has no name
// here, as it only sizes the cache.
constexpr std::array<std::string_view, 7> kPanelNames = {
    "StorePanel",        "SkinUnlockPopup", "ZoneUnlockPopup", "LevelSuccessPanel",
    "LevelFailurePanel", "HomePanel",       "StartPanel"};

// An interactable, shown button of that name under `panel`, or null.
eng::SceneObject* ReadyButton(const eng::SceneObject& panel, std::string_view name) {
    eng::SceneObject* object = panel.FindInChildren(name);
    if (object == nullptr || !object->ActiveInHierarchy()) return nullptr;
    const eng::ui::Button* button = object->GetComponent<eng::ui::Button>();
    return button != nullptr && button->Interactable() && button->IsActiveAndEnabled() ? object : nullptr;
}

// A shown object of that name under `panel` (a place to tap, not a button), or null.
eng::SceneObject* ShownChild(const eng::SceneObject& panel, std::string_view name) {
    eng::SceneObject* object = panel.FindInChildren(name);
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

eng::Vec2 Centre(const eng::SceneObject& object) {
    const eng::ui::RectNode* node = object.GetComponent<eng::ui::RectNode>();
    if (node == nullptr) return {0.0f, 0.0f};
    const auto corners = node->WorldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their mean is the middle: (100, 50) and (300,
    // 150) give (200, 100).
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void PanelBot::RegisterEvents(eng::EventLog& log) {
    log.Register("PanelBot.OnPressed", OnPressed, "button");
}

eng::SceneObject* PanelBot::Panel(Role role) {
    eng::Ref<eng::SceneObject>& cached = panels_[static_cast<int>(role)];
    // The search by name runs only until the panel is found; while the canvas or the panel is
    // missing the cache stays empty and the next call looks again.
    if (eng::SceneObject* panel = cached.Get()) return panel;
    Commons::UI::UIFactory* factory = Commons::UI::UIFactory::Instance();
    eng::SceneObject* canvas = factory != nullptr ? factory->Canvas() : nullptr;
    if (canvas == nullptr) return nullptr;
    eng::SceneObject* found = canvas->FindInChildren(kPanelNames[static_cast<int>(role)]);
    cached = found;
    return found;
}

eng::SceneObject* PanelBot::Shown(Role role) {
    eng::SceneObject* panel = Panel(role);
    return panel != nullptr && panel->ActiveInHierarchy() ? panel : nullptr;
}

bool PanelBot::Poll(eng::InputFrame& out) {
    // The lift comes before any look at the panels, so the finger comes up even if the tap has
    // closed its panel.
    if (releasing_) {
        out.touches.push_back({0, eng::TouchEventKind::Ended, tapAt_});
        releasing_ = false;
        return true;
    }
    if (settle_ > 0) {
        // False leaves the frame to the caller while the pause runs. With 30 frames the earliest
        // next press is the 32nd poll after the last: one to lift, 30 to wait, then the choice.
        --settle_;
        return false;
    }
    return Press(Choose(), out);
}

eng::SceneObject* PanelBot::Choose() {
    // A screen that closed and opens again is a new opening, with a choice of its own.
    const auto* chosenFor = static_cast<const eng::SceneObject*>(choiceFor_.Get());
    if (chosenFor == nullptr || !chosenFor->ActiveInHierarchy()) choiceFor_ = {};
    // A shown store holds back the panels after it even while its button is not ready, because
    // null is returned here instead of trying the next one.
    if (eng::SceneObject* store = Shown(Role::Store)) return ReadyButton(*store, "CloseButton");
    if (eng::SceneObject* popup = Shown(Role::SkinPopup)) return ChooseSkinPopupButton(*popup);
    if (eng::SceneObject* popup = Shown(Role::ZonePopup)) return ReadyButton(*popup, "ContinueButton");
    if (eng::SceneObject* success = Shown(Role::Success)) return ChooseSuccessButton(*success);
    if (eng::SceneObject* failure = Shown(Role::Failure)) return ChooseFailureButton(*failure);
    // While the start panel is shown nothing is tapped, even if home is shown as well.
    if (Shown(Role::Start) != nullptr) return nullptr;
    if (eng::SceneObject* home = Shown(Role::Home)) return ShownChild(*home, "TapToPlay");
    return nullptr;
}

eng::SceneObject* PanelBot::ChooseSkinPopupButton(eng::SceneObject& popup) {
    if (choiceFor_.Get() != &popup) {
        choiceFor_ = popup.Weak();
        watched_ = 0;
        // One draw per opening, so the answer does not change while the pop-up is watched: at a
        // rate of 0.5 a draw of 0.3 claims and 0.7 does not.
        choice_ = eng::Random::Value01Closed() < settings_.claimRate;
    }
    // At the default 150 the first 149 polls wait and the 150th answers; later polls pass straight
    // through.
    if (++watched_ < settings_.popupWatchFrames) return nullptr;
    if (choice_) {
        // Once: a claim whose video never came (or was skipped) leaves the pop-up up: close it then.
        choice_ = false;
        // If the claim button is not ready the choice is spent all the same, and this very poll
        // goes on to the closing button.
        if (eng::SceneObject* claim = ReadyButton(popup, "ClaimButton")) return claim;
    }
    return ReadyButton(popup, "NoThanksButton");
}

eng::SceneObject* PanelBot::ChooseSuccessButton(eng::SceneObject& panel) {
    // Nothing is drawn here, so choice_ keeps an old value. That does no harm: this method does
    // not read it, and the other two draw again once choiceFor_ is no longer theirs.
    if (choiceFor_.Get() != &panel) {
        choiceFor_ = panel.Weak();
        watched_ = 0;
    }
    if (++watched_ < settings_.resultWatchFrames) return nullptr;
    return ReadyButton(panel, "NextButton");
}

eng::SceneObject* PanelBot::ChooseFailureButton(eng::SceneObject& panel) {
    if (choiceFor_.Get() != &panel) {
        choiceFor_ = panel.Weak();
        watched_ = 0;
        choice_ = eng::Random::Value01Closed() < settings_.skipRate;
    }
    if (++watched_ < settings_.resultWatchFrames) return nullptr;
    if (choice_) {
        // A skip whose video was not there leaves the screen up: retry then.
        choice_ = false;
        if (eng::SceneObject* skip = ReadyButton(panel, "SkipLevelButton")) return skip;
    }
    return ReadyButton(panel, "RetryButton");
}

bool PanelBot::Press(eng::SceneObject* button, eng::InputFrame& out) {
    if (button == nullptr) return false;
    // Kept so that the lift lands where the finger went down, even if the button moves or goes
    // away in between.
    tapAt_ = Centre(*button);
    out.touches.push_back({0, eng::TouchEventKind::Began, tapAt_});
    releasing_ = true;
    settle_ = settings_.settleFrames;
    // Raised after the release and the pause are set, so a listener meets the press in its
    // finished state.
    OnPressed.Raise(button->Name());
    return true;
}

}  // namespace quellon::Vantrel::Bot
