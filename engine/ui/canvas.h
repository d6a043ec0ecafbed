#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng::ui {

// The root of a widget tree. Widgets are laid out in reference units; the canvas scales them to the
// screen (eng::Input's size) so that the reference width, height or a blend of both fits.
class Canvas final : public Component {
  public:
    // Screen pixels per reference unit: 0 matches the width, 1 the height, between blends the two
    // on a log scale (so halving one ratio and doubling the other cancel out).
    float ScaleFactor() const;
    // The canvas's size in reference units: the screen divided by the scale factor.
    Vec2 Size() const;

    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Canvases draw in increasing order (ties in load order); the hit test looks from the top down.
    int sortOrder = 0;
};

}  // namespace eng::ui
