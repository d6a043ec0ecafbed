#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"

namespace quellon::Commons::Utility {

// A frame-time label for developers: the real frame time, smoothed, and the rate it makes.
class FPSDisplay : public eng::Component {
  public:
    // Where and how the label is drawn, in screen pixels from the upper-left corner.
    struct Label {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int fontSize = 0;
        eng::Color color;
        std::string text;
    };

    // Each frame the smoothed time moves a tenth of the way to the frame's real time.
    static constexpr float kSmoothing = 0.1f;

    void OnFrame() override;

    // "20.0 ms (50 fps)"; a zero frame time (before the first frame) reads "0.0 ms (Infinity fps)".
    std::string Text() const;
    // A strip at y 100 as wide as the screen, a fiftieth of its height tall; the font as tall as the strip.
    Label LabelFor(int screenWidth, int screenHeight) const;

    float deltaTime = 0.0f;
};

}  // namespace quellon::Commons::Utility
