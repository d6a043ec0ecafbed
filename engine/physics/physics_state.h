#pragma once

// The Bullet side of bodies and colliders; included by the physics sources only.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

class Collider;
class RigidBody;

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

namespace detail {

struct BodyState;

// What a Bullet collision object stands for, kept in its user index.
enum class ObjectKind : int { Body = 1, Collider = 2 };

struct ColliderState {
    Collider* component = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Its own collision object when it is a trigger or static; a solid collider of a body is a child
    // of the body's compound shape instead.
    std::unique_ptr<btCollisionObject> object;
    BodyState* body = nullptr;
    // The state the Bullet side was built for.
    bool builtTrigger = false;
    bool shapeDirty = true;
    bool inWorld = false;
    // The collider's centre scaled as the shape was built, in the collider's own axes.
    Vec3 scaledCenter{0.0f, 0.0f, 0.0f};
    btTransform childTransform = btTransform::getIdentity();
};

struct BodyState {
    RigidBody* component = nullptr;
    // Declared before the body, which refers to it, so it is freed after it.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // The compound's children, by child index.
    std::vector<ColliderState*> children;
    bool builtKinematic = false;
    bool dirty = true;
    bool inWorld = false;
    // The pose written to the transform after the last step (as read back), to notice a teleport.
    bool hasWritten = false;
    Vec3 writtenPosition{0.0f, 0.0f, 0.0f};
    Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The last two stepped poses, for drawing between steps.
    Vec3 previousPosition{0.0f, 0.0f, 0.0f};
    Quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace detail
}  // namespace eng
