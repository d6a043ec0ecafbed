#pragma once

#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {
class SceneObject;
}
namespace eng::ui {
class RectNode;
}

namespace quellon {

// The level's coin breakdown on the result screens: one row per line of the coin tracker.
class CurrencyCounterPanel final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    // One row per tracked line, under the layout node.
    void SetupPanel();
    // Removes the rows of the last breakdown.
    void CleanUp();
    // How long the breakdown takes to reveal.
    float PanelSetupTime() const { return panelSetupTime; }

    // Designer-set.
    eng::Ref<eng::ui::RectNode> currencyCounterLayout;
    std::shared_ptr<eng::Template> currencyCounterElementPrefab;
    float panelSetupTime = 1.0f;

  private:
    std::vector<eng::Ref<eng::SceneObject>> currencyCounterElements;
};

}  // namespace quellon
