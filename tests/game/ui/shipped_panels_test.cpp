/*
 * Loads the shipped panel templates by resource name and checks what their data must supply to the
 * panel code: bound references, buttons big enough to press, images that let presses through, and
 * animator states. BindingsOf turns a panel's fields into named flags, and Checked wraps it so
 * that panels of different types fit in one table. The later tests work on LevelPanel's animators,
 * playing states by name and watching which labels are active. Each test builds its own
 * ShippedContent and TestWorld before it instantiates a template.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/ui/currency_counter_element.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_number_element.h"
#include "game/ui/level_numbers_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/mission_panel.h"
#include "game/ui/sfx_mute_control_button.h"
#include "game/ui/tutorial_panel.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace quellon::ui_testing {
namespace {

using ProjectInitializer::UI::HomePanel;
using ProjectInitializer::UI::LevelPanel;
using ProjectInitializer::UI::SfxMuteControlButton;
using ProjectInitializer::UI::TutorialPanel;
using Vantrel::UI::MissionPanel;

// Every reference a designer sets, by name, with whether it is bound.
using Bindings = std::vector<std::pair<const char*, bool>>;

// Declared without a general body, so a panel type put into the table without its own
// specialisation fails the build at link time instead of passing unchecked.
template <class T>
Bindings BindingsOf(const eng::SceneObject& root);

template <>
Bindings BindingsOf<HomePanel>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<HomePanel>();
    return {{"levelNumber", bool(p.levelNumber)},
            {"ownedCurrencyAmountTxt", bool(p.ownedCurrencyAmountTxt)},
            {"levelNumbersPanel", bool(p.levelNumbersPanel)},
            {"missionPanel", bool(p.missionPanel)},
            {"storeButton", bool(p.storeButton)}};
}
template <>
Bindings BindingsOf<LevelPanel>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<LevelPanel>();
    // The reset button needs more than a bound reference: the object it points to must also carry
    // a Button. The bound test comes first, so an unbound reference is reported as false and not
    // followed.
    return {{"levelIndex", bool(p.levelIndex)},
            {"resetButton", bool(p.resetButton) && p.resetButton->GetComponent<eng::ui::Button>() != nullptr},
            {"feverBarParent", bool(p.feverBarParent)},
            {"feverBarFillImg", bool(p.feverBarFillImg)},
            {"passSuccessAnimator", bool(p.passSuccessAnimator)},
            {"popUpFeedbackAnimator", bool(p.popUpFeedbackAnimator)},
            {"levelNumbersPanel", bool(p.levelNumbersPanel)},
            {"ownedCurrencyAmountTxt", bool(p.ownedCurrencyAmountTxt)},
            {"missionPanel", bool(p.missionPanel)},
            {"dunkBarUITapTiming", bool(p.dunkBarUITapTiming)}};
}
template <>
Bindings BindingsOf<TutorialPanel>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<TutorialPanel>();
    // An empty list counts as unbound, and so does a list with a single unbound entry. Three
    // objects with the second one missing therefore give one false flag under the name
    // timedObjects.
    bool timed = !p.timedObjects.empty();
    for (const auto& object : p.timedObjects)
        timed = timed && bool(object);
    return {{"timedObjects", timed},
            {"flickTutorialPanel", bool(p.flickTutorialPanel)},
            {"aimTutorialPanel", bool(p.aimTutorialPanel)},
            {"trampolineTutorialPanel", bool(p.trampolineTutorialPanel)}};
}
template <>
Bindings BindingsOf<LevelNumbersPanel>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<LevelNumbersPanel>();
    return {{"levelNumElementsLayout", bool(p.levelNumElementsLayout)},
            {"leveNumElementPrefab", p.leveNumElementPrefab != nullptr},
            {"currentZoneText", bool(p.currentZoneText)},
            {"nextZoneText", bool(p.nextZoneText)},
            {"currentZoneImg", bool(p.currentZoneImg)},
            {"nextZoneImg", bool(p.nextZoneImg)}};
}
template <>
Bindings BindingsOf<LevelNumberElement>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<LevelNumberElement>();
    return {{"bgImageFill", bool(p.bgImageFill)}, {"text", bool(p.text)}};
}
template <>
Bindings BindingsOf<MissionPanel>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<MissionPanel>();
    return {{"missionNameTxt", bool(p.missionNameTxt)}, {"tick", bool(p.tick)}, {"cross", bool(p.cross)}};
}
template <>
Bindings BindingsOf<CurrencyCounterElement>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<CurrencyCounterElement>();
    return {{"descriptionText", bool(p.descriptionText)},
            {"currencyAmountOrMultiplierText", bool(p.currencyAmountOrMultiplierText)},
            {"currencyImage", bool(p.currencyImage)}};
}
template <>
Bindings BindingsOf<SfxMuteControlButton>(const eng::SceneObject& root) {
    const auto& p = *root.GetComponent<SfxMuteControlButton>();
    // The last entry is no field of the component: it asks for a Button on the same object, which
    // the picture switching needs to receive clicks.
    return {{"onImage", bool(p.onImage)},
            {"offImage", bool(p.offImage)},
            {"button", root.GetComponent<eng::ui::Button>() != nullptr}};
}

// Gives each panel type the same callable signature. The null check has to come before BindingsOf,
// which dereferences the component at once; a template that lacks it yields one false entry named
// "the component", so the test fails with a name and goes on to the next template.
template <class T>
std::function<Bindings(const eng::SceneObject&)> Checked() {
    return [](const eng::SceneObject& root) {
        if (root.GetComponent<T>() == nullptr) return Bindings{{"the component", false}};
        return BindingsOf<T>(root);
    };
}

TEST(ShippedPanelsTest, EveryPanelTemplateLoadsWithEveryReferenceBound) {
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    eng::SceneObject& canvas = eng::CreateObject("Canvas");
    canvas.AddComponent<eng::ui::Canvas>();
    canvas.AddComponent<eng::ui::RectNode>();
    // A new panel template needs a row here and a BindingsOf specialisation. The resource name
    // doubles as the trace text, so a failure names the template as well as the field.
    const struct {
        const char* resource;
        std::function<Bindings(const eng::SceneObject&)> bindings;
    } cases[] = {
        {"HomePanel", Checked<HomePanel>()},
        {"LevelPanel", Checked<LevelPanel>()},
        {"TutorialPanel", Checked<TutorialPanel>()},
        {"UI/ZoneStrip", Checked<LevelNumbersPanel>()},
        {"UI/LevelNumberElement", Checked<LevelNumberElement>()},
        {"UI/MissionLine", Checked<MissionPanel>()},
        {"UI/CurrencyCounterRow", Checked<CurrencyCounterElement>()},
        {"UI/SfxMuteButton", Checked<SfxMuteControlButton>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        // Made under the canvas so that the rectangles measured below have a parent to be laid out
        // in. Templates from earlier rows stay in place, as nothing removes them between rounds.
        const eng::SceneObject& made = eng::Instantiate(c.resource, &canvas);
        for (const auto& [field, bound] : c.bindings(made))
            EXPECT_TRUE(bound) << field;
        for (const eng::ui::Button* button : made.GetComponentsInChildren<eng::ui::Button>(true)) {
            // The size is read without a null check, so a button's object must have a RectNode.
            // Both sides count: a button of 300 by 100 passes on width and fails on height.
            const eng::Vec2 size = button->GetObject().GetComponent<eng::ui::RectNode>()->RectSize();
            EXPECT_GE(size.x, 120.0f) << button->GetObject().Name();
            EXPECT_GE(size.y, 120.0f) << button->GetObject().Name();
        }
    }
    // Looked at once after the loop, so an error that escaped while an earlier template was
    // loading still fails the test, with the first one as the message.
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST(ShippedPanelsTest, PanelsOverPlayTakeNoPressesButOnTheirButtons) {
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    for (const char* resource : {"LevelPanel", "TutorialPanel"}) {
        SCOPED_TRACE(resource);
        const eng::SceneObject& made = eng::Instantiate(resource);
        for (const eng::ui::Image* image : made.GetComponentsInChildren<eng::ui::Image>(true)) {
            // The Button has to sit on the image's own object. A decorative picture on a child of
            // a button fails if it is still a raycast target, even though a press there might seem
            // to belong to the button.
            const bool button = image->GetObject().GetComponent<eng::ui::Button>() != nullptr;
            EXPECT_TRUE(button || !image->raycastTarget) << image->GetObject().Name();
        }
    }
}

TEST(ShippedPanelsTest, TheLevelPanelsAnimatorsHaveEveryStateThePanelPlays) {
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    const auto& panel = *eng::Instantiate("LevelPanel").GetComponent<LevelPanel>();
    // These names must match the states in the template's animators letter for letter. A state the
    // panel starts to play should be added here too.
    const struct {
        eng::Animator* animator;
        std::vector<const char*> states;
    } cases[] = {
        {panel.passSuccessAnimator.Get(), {"PerfectPass", "NormalPass"}},
        {panel.popUpFeedbackAnimator.Get(),
         {"BackboardBreak", "AmazingDunk", "CoolDunk", "GoodShot", "LongRange"}},
    };
    for (const auto& c : cases) {
        // Stops the test before the loops below would call through an unbound animator.
        ASSERT_NE(c.animator, nullptr);
        for (const char* state : c.states) {
            EXPECT_NO_THROW(c.animator->Play(state)) << state;
            EXPECT_EQ(c.animator->CurrentState(), state);
        }
        // The last state played is still current at this point, LongRange for the feedback
        // animator, so the reset has to leave it. The default must then differ from every listed
        // state; otherwise a label would be on show before anything had happened.
        c.animator->ResetToDefault();
        for (const char* state : c.states)
            EXPECT_NE(c.animator->CurrentState(), state) << "the default shows nothing";
    }
}

TEST(ShippedPanelsTest, AFeedbackShowsItsLabelWhileItsStatePlaysOnce) {
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    const auto& panel = *eng::Instantiate("LevelPanel").GetComponent<LevelPanel>();
    eng::Animator& feedback = *panel.popUpFeedbackAnimator;
    const eng::SceneObject& root = feedback.GetObject();
    // Joins the names of the active direct children. With two labels on at once the result would
    // be "AmazingDunkGoodShot", so comparing with a single name also proves that the others are
    // off.
    const auto shown = [&root] {
        std::string names;
        for (const auto& child : root.Children())
            if (child->ActiveSelf()) names += child->Name();
        return names;
    };
    // One step lets the animator apply its default state, in which no label may be active.
    world.Step();
    EXPECT_EQ(shown(), "");

    feedback.Play("AmazingDunk");
    world.Step();
    EXPECT_EQ(shown(), "AmazingDunk");
    // Played one step after the first feedback, long before that one has run out, so the old label
    // has to be switched off by the new state and not by its own end.
    feedback.Play("GoodShot");
    world.Step();
    EXPECT_EQ(shown(), "GoodShot") << "a new state replaces the label";
    world.Step(60);
    EXPECT_EQ(shown(), "") << "gone once played through";
}

}  // namespace
}  // namespace quellon::ui_testing
