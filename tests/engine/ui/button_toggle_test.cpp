/*
 * Checks when buttons and toggles react and what they show, by calling their methods and pointer
 * handlers directly with no input or event system in between. Whether a widget may act depends on
 * its own flag, on the component being enabled for a button, and on a CanvasGroup higher up in the
 * object tree. Subscribed callbacks count or record what is raised, so a change that should stay
 * silent is noticed as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "support/test_world.h"

namespace button_toggle_test {

TEST(ButtonTest, AClickRaisesOnlyWhenEverythingAllowsIt) {
    struct Case {
        const char* what;
        bool interactable, enabled, groupInteractable;
        int clicks;
        eng::Color tint;
    };
    // Disabling the component is the odd case: the click is ignored but the tint stays normal. The
    // dimmed tint appears when the button or its group is not interactable.
    const eng::Color normal{1, 1, 1, 1}, disabled{0.6f, 0.6f, 0.6f, 0.6f};
    const Case cases[] = {
        {"interactable", true, true, true, 1, normal},
        {"not interactable", false, true, true, 0, disabled},
        {"component disabled", true, false, true, 0, normal},
        {"group not interactable", true, true, false, 0, disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so flags set in one cannot leak into the next.
        testsupport::TestWorld world;
        eng::SceneObject& panel = eng::CreateObject("Panel");
        auto* group = panel.AddComponent<eng::ui::CanvasGroup>();
        // The button is a child of the panel, which is how the panel's group comes to govern it.
        eng::SceneObject& object = eng::CreateObject("Button", &panel);
        auto* button = object.AddComponent<eng::ui::Button>();
        int clicks = 0;
        const eng::Subscription counting = button->onClick.Subscribe([&] { ++clicks; });
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        group->interactable = c.groupInteractable;
        button->Click();
        EXPECT_EQ(clicks, c.clicks);
        const eng::Color tint = button->CurrentTint();
        EXPECT_EQ(tint.a, c.tint.a);
        EXPECT_EQ(tint.r, c.tint.r);
    }
}

TEST(ButtonTest, APressShowsThePressedTintOnlyWhenInteractable) {
    testsupport::TestWorld world;
    auto* button = eng::CreateObject("Button").AddComponent<eng::ui::Button>();
    const eng::ui::PointerData data;
    button->OnPointerDown(data);
    EXPECT_TRUE(button->Pressed());
    EXPECT_FLOAT_EQ(button->CurrentTint().r, button->pressedColor.r);
    // The press is still held at this point. Turning interactable off must release it at once, and
    // the later press must not take hold.
    button->SetInteractable(false);
    EXPECT_FALSE(button->Pressed()) << "turning it off lets go";
    button->OnPointerDown(data);
    EXPECT_FALSE(button->Pressed());
}

TEST(ToggleTest, ValueChangedIsRaisedOnlyForARealChange) {
    struct Step {
        const char* what;
        void (*act)(eng::ui::Toggle&);
        bool isOn;
        std::vector<bool> raised;
    };
    // The steps share one toggle and build on each other, and `raised` holds what has been raised
    // since the start. The toggle begins on, so the first step changes nothing. The silent change
    // adds no entry, and the click after it adds the second `false`.
    const Step steps[] = {
        {"set to what it is", [](eng::ui::Toggle& t) { t.SetIsOn(true); }, true, {}},
        {"set off", [](eng::ui::Toggle& t) { t.SetIsOn(false); }, false, {false}},
        {"silently on", [](eng::ui::Toggle& t) { t.SetIsOnWithoutNotify(true); }, true, {false}},
        {"clicked", [](eng::ui::Toggle& t) { t.OnPointerClick({}); }, false, {false, false}},
        {"clicked while not interactable",
         [](eng::ui::Toggle& t) {
             t.interactable = false;
             t.OnPointerClick({});
             // Turned on again so that in the next step the group alone is what blocks the click.
             t.interactable = true;
         },
         false,
         {false, false}},
        {"clicked in a group that is not interactable",
         [](eng::ui::Toggle& t) {
             t.GetObject().Parent()->GetComponent<eng::ui::CanvasGroup>()->interactable = false;
             t.OnPointerClick({});
         },
         false,
         {false, false}},
    };
    testsupport::TestWorld world;
    eng::SceneObject& panel = eng::CreateObject("Panel");
    panel.AddComponent<eng::ui::CanvasGroup>();
    eng::SceneObject& object = eng::CreateObject("Toggle", &panel);
    eng::SceneObject& tick = eng::CreateObject("Tick", &object);
    auto* toggle = object.AddComponent<eng::ui::Toggle>();
    // The tick has to follow the value after each step, including the silent change that raises no
    // event.
    toggle->graphic = &tick;
    std::vector<bool> raised;
    const eng::Subscription noting =
        toggle->onValueChanged.Subscribe([&](bool value) { raised.push_back(value); });
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*toggle);
        EXPECT_EQ(toggle->IsOn(), step.isOn);
        EXPECT_EQ(tick.ActiveSelf(), step.isOn) << "the graphic shows the value";
        EXPECT_EQ(raised, step.raised);
    }
}

}  // namespace button_toggle_test
