/*
 * Builds the stub's ad panels in code and reports which button ended an ad. Create lays out the
 * canvas, panels and buttons first and then adds the view component, whose constructor subscribes
 * to the buttons. Show enables the canvas and activates one panel, and a click goes through Press,
 * which disables the canvas and calls the callback given to Create. The canvas switch and the
 * panels' active flags are separate, and a panel is seen only when both are on.
 */
#include "commons/ads/stub/stub_ad_system_view.h"

#include <string>
#include <utility>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"
#include "platform/publisher/ad_widgets.h"
#include "platform/publisher/simulated_ad_look.h"

namespace quellon::Commons::Advertisements::EditorStub {

namespace widgets = eng::platform::ad_widgets;

StubAdSystemView& StubAdSystemView::Create(ButtonCallback onButton) {
    // The publisher stand-in's palette on plain rectangles: the stub needs no content.
    const eng::platform::SimulatedAdLook look;
    eng::SceneObject& root = eng::CreateObject(std::string(kObjectName));
    auto* canvas = root.AddComponent<eng::ui::Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->matchWidthOrHeight = 1.0f;
    auto* rootNode = root.AddComponent<eng::ui::RectNode>();
    // Anchors from 0 to 1 with no extra size stretch the root over the whole canvas.
    rootNode->anchorMin = {0.0f, 0.0f};
    rootNode->anchorMax = {1.0f, 1.0f};
    rootNode->size = {0.0f, 0.0f};

    Parts parts;
    // FullScreen points this at the new panel's card, and the second call overwrites it, so the
    // rewarded buttons must be made before the interstitial panel.
    eng::SceneObject* card = nullptr;
    parts.rewarded =
        &widgets::FullScreen("Rewarded", root, "Rewarded Video", "How does the video end?", look, card);
    parts.rewardedWatched = &widgets::PillButton("Watched", *card, "Watched", 540.0f, look.primary, look);
    parts.rewardedTimeout = &widgets::PillButton("Timeout", *card, "Timeout", 340.0f, look.secondary, look);
    parts.rewardedSkipped = &widgets::PillButton("Skipped", *card, "Skipped", 140.0f, look.secondary, look);

    parts.interstitial =
        &widgets::FullScreen("Interstitial", root, "Interstitial", "How does the advert end?", look, card);
    parts.interstitialWatched = &widgets::PillButton("Watched", *card, "Watched", 340.0f, look.primary, look);
    parts.interstitialSkipped =
        &widgets::PillButton("Skipped", *card, "Skipped", 140.0f, look.secondary, look);

    constexpr float kBannerHeight = 150.0f;
    // Both vertical anchors are 1, the top edge. The centre is moved down by half the height, 75,
    // so the 150-high strip sits flush with the top.
    parts.banner = &widgets::Node(
        "Banner", root, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kBannerHeight * 0.5f}, {0.0f, kBannerHeight}});
    widgets::Picture(*parts.banner, look.cardColor, nullptr);
    widgets::Label(*parts.banner, "Banner Test", widgets::kFull, 56.0f, look.text);
    parts.banner->SetActive(false);

    // Added last, because the constructor looks up the button on each of the five button objects
    // in parts.
    return *root.AddComponent<StubAdSystemView>(parts, std::move(onButton));
}

StubAdSystemView::StubAdSystemView(Parts parts, ButtonCallback onButton)
    : parts_(parts), onButton_(std::move(onButton)) {
    // Panel and button are copied into each handler, so every button reports its own pair. Each
    // object passed in must carry a Button.
    const auto clicks = [this](eng::SceneObject* object, PanelType panel, ButtonTypes button) {
        subscriptions_.push_back(object->GetComponent<eng::ui::Button>()->onClick.Subscribe(
            [this, panel, button] { Press(panel, button); }));
    };
    clicks(parts_.rewardedWatched, PanelType::Rewarded, ButtonTypes::Watched);
    clicks(parts_.rewardedTimeout, PanelType::Rewarded, ButtonTypes::Timeout);
    clicks(parts_.rewardedSkipped, PanelType::Rewarded, ButtonTypes::Skipped);
    clicks(parts_.interstitialWatched, PanelType::Interstitial, ButtonTypes::Watched);
    clicks(parts_.interstitialSkipped, PanelType::Interstitial, ButtonTypes::Skipped);
}

eng::SceneObject* StubAdSystemView::Part(PanelType panel) const {
    switch (panel) {
        case PanelType::Rewarded:
            return parts_.rewarded;
        case PanelType::Banner:
            return parts_.banner;
        case PanelType::Interstitial:
            return parts_.interstitial;
    }
    // Reached only for a value outside the enum; Show asks for the three named panels alone.
    return nullptr;
}

void StubAdSystemView::Show(PanelType panel) {
    eng::World& world = eng::World::Current();
    // Moving to the active scene keeps the view from vanishing with an older scene. With no active
    // scene it stays where it is.
    if (eng::Scene* active = world.ActiveScene()) world.MoveToScene(GetObject(), *active);
    // Needed on each show, since the last button press disabled the canvas.
    GetObject().GetComponent<eng::ui::Canvas>()->SetEnabled(true);
    for (PanelType each : {PanelType::Rewarded, PanelType::Banner, PanelType::Interstitial}) {
        Part(each)->SetActive(each == panel);
    }
}

// The canvas stays enabled, and the other panels keep their state.
void StubAdSystemView::HideBanner() {
    parts_.banner->SetActive(false);
}

void StubAdSystemView::Press(PanelType panel, ButtonTypes button) {
    // Disabled before the callback runs: if the callback showed another panel, disabling
    // afterwards would hide it. The pressed panel stays active underneath until the next Show
    // sorts the panels out.
    GetObject().GetComponent<eng::ui::Canvas>()->SetEnabled(false);
    if (onButton_) onButton_(panel, button);
}

}  // namespace quellon::Commons::Advertisements::EditorStub
