#pragma once

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace quellon {

// One level number of the zone strip, coloured by whether it is played, being played or to come.
class LevelNumberElement final : public eng::Component {
  public:
    enum class LevelState { Passed = 0, Current = 1, Future = 2 };

    bool HasFrameHooks() const override { return false; }

    // The 1-based number; a state outside the three keeps the colour it has.
    void SetupElement(int levelNumber, LevelState state);

    // Designer-set.
    eng::Ref<eng::ui::Image> bgImageFill;
    eng::Ref<eng::ui::Text> text;
    eng::Color passedLevelColor{0.35f, 0.8f, 0.35f, 1.0f};
    eng::Color currentLevelColor{1.0f, 0.8f, 0.1f, 1.0f};
    eng::Color futureLevelColor{0.8f, 0.8f, 0.8f, 1.0f};
};

}  // namespace quellon
