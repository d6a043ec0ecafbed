#pragma once

#include <string>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng::ui {

enum class TextAlign {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// A line of text in its object's rect node, in the one UI font, fontSize reference units tall.
class Text final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    std::string text;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float fontSize = 48.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    // A copy of the letters drawn first, shadowOffset reference units away, in this colour: big light
    // numerals stay readable over a bright sky. None while transparent.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2 shadowOffset{0.0f, -6.0f};
    // Texts are labels: presses go through them to what lies below unless set.
    bool raycastTarget = false;
};

}  // namespace eng::ui
