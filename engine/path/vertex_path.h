#pragma once

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

// A polyline in world space, walked by distance. Distances loop: past the end the walk starts again at
// the first point (a closed path runs on through its closing segment, an open one jumps back), and a
// negative distance counts back from the end.
class VertexPath {
  public:
    VertexPath() : VertexPath({}, false) {}
    // An empty list gives a path at the origin; one point gives a path of length 0 at that point.
    VertexPath(std::vector<Vec3> points, bool closed, Vec3 up = kUp);

    float Length() const { return length_; }
    Vec3 PointAtDistance(float distance) const;
    // Looks along the segment under the distance, with `up` as near vertical as the segment allows.
    Quat RotationAtDistance(float distance) const;

  private:
    // The segment holding the looped distance and how far along it the distance lies.
    struct Place {
        std::size_t segment;
        float along;
    };
    Place Locate(float distance) const;

    std::vector<Vec3> points_;
    std::vector<float> startDistances_;  // of each segment
    Vec3 up_ = kUp;
    float length_ = 0.0f;
};

}  // namespace eng
