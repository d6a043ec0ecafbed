#pragma once

#include "engine/math/vector.h"
#include "engine/tweens/tween.h"

namespace eng::ui {
class RectNode;
}

namespace eng::tween {

// A widget's anchored position shaken as ShakePosition shakes a transform's (a rect node is placed by
// its anchored position, not by its transform); strength's z is not used. Bound to the node's lifetime.
Handle ShakeAnchoredPosition(ui::RectNode& node, float duration, Vec3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

}  // namespace eng::tween
