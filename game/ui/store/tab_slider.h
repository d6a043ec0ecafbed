#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng::ui {
class Button;
class RectNode;
class Text;
}  // namespace eng::ui

namespace quellon::Vantrel::UI::Store {

// The tab selector above the carousel: a marker that mirrors where the carousel is (0 at the ball tab,
// 1 at the pool tab) and names the tab under it, and three section buttons that send the carousel to
// their tab. It never moves by itself.
class TabSlider final : public eng::Component {
  public:
    static constexpr float kShooterLabelFrom = 0.33f;
    static constexpr float kPoolLabelFrom = 0.66f;

    void Initialize(std::function<void(float)> percentageCallback);
    void SetPercentage(float percentage);
    void MoveToDefault();
    void SetInteractionTo(bool interactable);
    // lockNr 0, 1, 2: the ball, shooter and pool sections.
    void OnClickSection(int lockNr);

    float CurrentPercentage() const { return currentPercentage; }
    bool IsInteractable() const { return isInteractable; }

    // Designer-set: the marker's stops, left to right (ball, shooter, pool), the marker and its label,
    // and the section buttons in the same order.
    std::vector<eng::Ref<eng::ui::RectNode>> horizontalContentLockingRoots;
    eng::Ref<eng::ui::RectNode> contentMovementSliderRoot;
    std::vector<std::string> contentLabels{"Ball\nSkins", "Shooter\nSkins", "Pool\nSkins"};
    eng::Ref<eng::ui::Text> buttonLabel;
    std::vector<eng::Ref<eng::ui::Button>> sectionButtons;

  protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

  private:
    // The outer stops' horizontal positions in reference units; false while a stop is missing.
    bool Span(float& left, float& right) const;

    std::function<void(float)> percentageCallback;
    float currentPercentage = 0.0f;
    bool isInteractable = true;
    int shownLabel = -1;
    eng::SubscriptionSet clicks;
};

}  // namespace quellon::Vantrel::UI::Store
