#pragma once

namespace quellon::Commons::Extras::Spline {

// How the two handles around a joint follow each other when one of them is edited.
enum class BezierControlPointMode {
    Free = 0,
    Aligned = 1,   // collinear, each keeps its own length
    Mirrored = 2,  // collinear and of equal length
};

}  // namespace quellon::Commons::Extras::Spline
