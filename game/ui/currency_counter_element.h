#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/progression/currency_tracker_system.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace quellon {

// One row of the coin breakdown: what was earned, how much (or the mission's multiplier), and a coin.
class CurrencyCounterElement final : public eng::Component {
  public:
    struct Settings {
        eng::Color missionMultiplierColor{1.0f, 1.0f, 1.0f, 1.0f};
    };

    bool HasFrameHooks() const override { return false; }

    // Pops the row in from nothing; the coin shows on coin lines (Currency, Total) only.
    void SetupElement(const std::string& description, const std::string& currencyAmountOrMultiplier,
                      CurrencyTrackerSystem::DataType dataType);

    // Designer-set.
    eng::Ref<eng::ui::Text> descriptionText;
    eng::Ref<eng::ui::Text> currencyAmountOrMultiplierText;
    eng::Ref<eng::ui::Image> currencyImage;
    Settings settings;
};

}  // namespace quellon
