/*
 * Keeps a running average of the real frame time and formats it as a label. OnFrame updates
 * deltaTime, while Text and LabelFor only read it, so drawing repeatedly does not alter the
 * figure.
 */
#include "commons/utility/fps_display.h"

#include <limits>

#include "engine/core/format.h"
#include "engine/time/time.h"

namespace quellon::Commons::Utility {

namespace {

constexpr eng::Color kLabelColor{0.0f, 0.0f, 0.5f, 1.0f};
constexpr int kLabelTop = 100;

}  // namespace

void FPSDisplay::OnFrame() {
    // From an average of 0.020, a frame of 0.030 seconds gives 0.021.
    deltaTime += (eng::Time::RealDelta() - deltaTime) * kSmoothing;
}

std::string FPSDisplay::Text() const {
    // Spelt out rather than left to a division by zero.
    const float rate = deltaTime == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / deltaTime;
    return eng::Text::Composite("{0:0.0} ms ({1:0.} fps)", deltaTime * 1000.0f, rate);
}

FPSDisplay::Label FPSDisplay::LabelFor(int screenWidth, int screenHeight) const {
    // Integer arithmetic, rounded down: a screen 1080 high gives 21 pixels.
    const int height = screenHeight * 2 / 100;
    return Label{.x = 0,
                 .y = kLabelTop,
                 .width = screenWidth,
                 .height = height,
                 .fontSize = height,
                 .color = kLabelColor,
                 .text = Text()};
}

}  // namespace quellon::Commons::Utility
