/*
 * Works out the scale and the size in reference units from the current screen size on each call,
 * so nothing has to be refreshed after a resize.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace eng::ui {

float Canvas::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Vec2 screen = Input::Current().ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Ratios of 2 and 0.5 have logs 1 and -1; a match of 0.5 gives 0, a scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    const Vec2 screen = Input::Current().ScreenSize();
    const float scale = ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

}  // namespace eng::ui
