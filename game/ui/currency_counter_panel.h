#pragma once

#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routines/routine.h"

namespace eng {
class Template;
}
namespace eng::ui {
class RectNode;
}

namespace quellon {

class CurrencyCounterElement;

// The coin breakdown of the result screens: one row per line of the level's tally, revealed one after
// the other over panelSetupTime seconds of game time.
class CurrencyCounterPanel final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    float PanelSetupTime() const { return panelSetupTime; }

    // Rows for the coin tracker's lines, each waiting unseen until its turn. Throws
    // InvalidOperationError when the row template has no CurrencyCounterElement.
    void SetupPanel();
    // Removes every row (and a reveal still under way).
    void CleanUp();

    const std::vector<eng::Ref<CurrencyCounterElement>>& Elements() const { return currencyCounterElements; }

    // Designer-set.
    eng::Ref<eng::ui::RectNode> currencyCounterLayout;
    std::shared_ptr<eng::Template> currencyCounterElementPrefab;
    float panelSetupTime = 1.0f;

    std::vector<eng::Ref<CurrencyCounterElement>> currencyCounterElements;

  private:
    eng::RoutineHandle reveal_;
};

}  // namespace quellon
