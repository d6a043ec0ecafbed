#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

// Where a camera is, where it looks and how wide (vertical field of view in degrees).
struct CameraPose {
    Vec3 position{0.0f, 0.0f, 0.0f};
    Quat rotation = kIdentity;
    float fieldOfView = 60.0f;
};

// Both kinds of camera accept only these.
inline bool ValidFieldOfView(float degrees) {
    return degrees > 0.0f && degrees < 180.0f;
}

// t in [0, 1]: position and field of view in a straight line, rotation the short way round.
inline CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t),
            Lerp(from.fieldOfView, to.fieldOfView, t)};
}

}  // namespace eng
