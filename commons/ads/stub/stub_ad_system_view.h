#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/events/subscription.h"
#include "engine/object/component.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {
class Canvas;
}

namespace quellon::Commons::Advertisements::EditorStub {

// Stands for a service's ads during development: a rewarded panel, an interstitial panel and a top
// banner strip on a canvas just below the publisher stand-in's. A button press hides the canvas and
// reports which panel and which button; the stub provider turns that into the service's events.
class StubAdSystemView final : public eng::Component {
  public:
    enum class ButtonTypes { Skipped = 0, Watched = 1, Timeout = 2 };
    enum class PanelType { Rewarded = 0, Banner = 1, Interstitial = 2 };

    static constexpr int kSortOrder = 32766;
    static constexpr std::string_view kObjectName = "[Advertisement Stub]";

    struct Parts {
        eng::SceneObject* rewarded = nullptr;
        eng::SceneObject* interstitial = nullptr;
        eng::SceneObject* banner = nullptr;
        eng::SceneObject* rewardedWatched = nullptr;
        eng::SceneObject* rewardedTimeout = nullptr;
        eng::SceneObject* rewardedSkipped = nullptr;
        eng::SceneObject* interstitialWatched = nullptr;
        eng::SceneObject* interstitialSkipped = nullptr;
    };

    using ButtonCallback = std::function<void(PanelType, ButtonTypes)>;

    // A new view on its own object in the running world, every part hidden.
    static StubAdSystemView& Create(ButtonCallback onButton);

    StubAdSystemView(Parts parts, ButtonCallback onButton);

    bool HasFrameHooks() const override { return false; }

    // Brings the view into the active scene, enables the canvas and shows this part alone.
    void Show(PanelType panel);
    void HideBanner();
    const Parts& GetParts() const { return parts_; }

  private:
    eng::SceneObject* Part(PanelType panel) const;
    void Press(PanelType panel, ButtonTypes button);

    Parts parts_;
    ButtonCallback onButton_;
    std::vector<eng::Subscription> subscriptions_;
};

}  // namespace quellon::Commons::Advertisements::EditorStub
