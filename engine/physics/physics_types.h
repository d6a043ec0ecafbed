#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

// How RigidBody::AddForce reads its vector. Every mode becomes a change of velocity at the next fixed
// step: Force Δv = F·dt/m, Acceleration Δv = F·dt, Impulse Δv = F/m, VelocityChange Δv = F
// (so a velocity change is the force Δv·m/dt held for one step).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a dynamic body is drawn between its fixed steps (RigidBody::InterpolatedPosition).
enum class Interpolation { None, Interpolate };

// The local axis a capsule's length runs along.
enum class Axis { X, Y, Z };

// What OnCollisionEnter hears: the step in which two colliders began to touch. Valid only during
// the callback.
struct Collision {
    Collider* other = nullptr;       // the collider touched
    RigidBody* otherBody = nullptr;  // its rigid body; null for a static collider
    // Total impulse the solver applied to the receiving side during that step (N·s); zero when the
    // shapes touched without pushing.
    Vec3 impulse{0.0f, 0.0f, 0.0f};
    Vec3 point{0.0f, 0.0f, 0.0f};  // mean of the contact points, world space

    SceneObject& OtherObject() const;
};

struct RaycastHit {
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

// Layer masks: bit n is layer n.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace eng
