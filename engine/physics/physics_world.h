#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Collider;
class RigidBody;

// The simulation behind rigid bodies and colliders (Bullet, hidden here). The engine owns one and
// steps it once per fixed step of game time, after the fixed-step hooks.
//
// One step:
//   1. brings the simulation up to date with the scene: bodies and colliders added, removed or
//      changed since the last step; kinematic bodies, colliders without a dynamic body, and dynamic
//      bodies whose transform was moved, take their transform's pose; forces turn into velocity;
//   2. steps the simulation by the fixed step;
//   3. writes each dynamic body's pose to its transform;
//   4. reports the pairs that began to touch or overlap in this step, sorted by the instance ids of
//      the two colliders (lower id first): each pair to the lower-id side, then the other side. A
//      side is the components of the collider's object, then those of its body's object if that is
//      another object, in declared order.
// Callbacks may change anything; the pairs of this step are still all delivered (a pair whose
// collider was freed meanwhile is skipped), and the changes apply at the next step's first stage.
//
// Contacts are sampled once per step at the poses of that step's start; there is no swept test. A
// body moving d units per step can pass through a volume whose depth along its path plus the body's
// own extent is less than d (see docs/architecture.md).
class PhysicsWorld {
  public:
    explicit PhysicsWorld(float fixedDelta);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static bool Exists();

    void Step();
    std::int64_t StepCount() const { return stepCount_; }
    float FixedDelta() const { return fixedDelta_; }
    // How far the game clock is past the last step, in steps, within [0, 1].
    float InterpolationAlpha() const;

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    // The nearest collider whose object's layer is in `layerMask` along the ray (triggers included),
    // against the scene as it is now. A zero direction hits nothing; maxDistance may be infinite.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);

  private:
    friend class RigidBody;
    friend class Collider;
    struct Impl;

    // Bodies and colliders join while active and enabled, and report their changes.
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Changed(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);

    float fixedDelta_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::int64_t stepCount_ = 0;
    std::unique_ptr<Impl> impl_;
};

// Game code's view of the current physics world.
class Physics {
  public:
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers) {
        return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
    }
    static Vec3 Gravity() { return PhysicsWorld::Current().Gravity(); }
    static void SetGravity(Vec3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
};

}  // namespace eng
