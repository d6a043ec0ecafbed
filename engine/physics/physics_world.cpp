/*
 * Keeps a Bullet world in step with the scene's bodies and colliders. Components register as state
 * records, and Sync turns those into Bullet objects later, just before a step or a raycast. A step
 * runs Sync, the simulation, WriteBack, CollectTouches and Dispatch in that order, since each
 * relies on what the ones before it left. Records and components point at each other, so adding
 * and removing must set and clear both ends. The pairs touching in the last step are remembered,
 * and callbacks go out for pairs that are new.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/errors.h"
#include "engine/math/matrix.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"

namespace eng {

using detail::BodyState;
using detail::ColliderState;
using detail::ObjectKind;

namespace {

// Set at the end of a successful construction and cleared on destruction, so a second world that
// throws in its constructor leaves the first one registered.
PhysicsWorld* currentPhysics = nullptr;

// An unlimited ray is cast this far.
constexpr float kLongestRay = 1.0e5f;
// Every object is in one broadphase group; PairFilter decides the pairs.
constexpr int kGroup = 1;
// With all bits set, this also passes the default filter of a ray callback, so raycasts reach the
// objects and MaskedRay does the layer test.
constexpr int kMask = -1;

// Carries no scale: scale goes into the shape's dimensions and the offsets instead.
btTransform MakeTransform(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// A candidate pair's side, as its Bullet side was built.
struct Side {
    // Null for a static collider. A trigger names the body it moves with, although it has a
    // collision object of its own.
    const BodyState* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool shapeless = false;  // a body with no solid collider: nothing of it can touch
};

// Reads the flags the Bullet side was built with, not the component's current ones, so a pair is
// judged by what is in the Bullet world now.
Side Describe(const btCollisionObject& object) {
    Side side;
    if (object.getUserIndex() == static_cast<int>(ObjectKind::Body)) {
        const auto* body = static_cast<const BodyState*>(object.getUserPointer());
        side.body = body;
        side.dynamic = !body->builtKinematic;
        side.shapeless = body->children.empty();
    } else {
        const auto* collider = static_cast<const ColliderState*>(object.getUserPointer());
        side.body = collider->body;
        side.trigger = collider->builtTrigger;
    }
    return side;
}

// The collider a contact or ray hit belongs to: a standalone collider, or a child of a body's
// compound by its child index.
ColliderState* ColliderAt(const btCollisionObject& object, int childIndex) {
    // The user index says which type the user pointer was stored as, so it has to be checked
    // before either cast.
    if (object.getUserIndex() == static_cast<int>(ObjectKind::Collider))
        return static_cast<ColliderState*>(object.getUserPointer());
    auto* body = static_cast<BodyState*>(object.getUserPointer());
    // The index is -1 when Bullet names no child. Callers treat the null result as no contact or
    // hit.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) return nullptr;
    return body->children[static_cast<std::size_t>(childIndex)];
}

// The nearest colliders first in a ray, skipping those whose object's layer is masked out.
class MaskedRay final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    MaskedRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

    // Returning the unchanged closest fraction for a rejected hit lets the ray go on to what lies
    // behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* found = ColliderAt(*result.m_collisionObject, child);
        if (found == nullptr) return m_closestHitFraction;
        const int layer = found->component->GetObject().Layer();
        // The range check comes first because shifting a 32-bit mask by 32 or more, or by a
        // negative count, is undefined. Layer 3 passes mask 8, since 8 >> 3 is 1.
        if (layer < 0 || layer >= 32 || ((layerMask_ >> layer) & 1u) == 0) return m_closestHitFraction;
        // Bullet's result keeps the collision object but not the child, so the collider is noted
        // here. Accepted hits come no farther than the closest so far, so the last one noted is
        // the nearest.
        collider = found;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderState* collider = nullptr;

  private:
    std::uint32_t layerMask_;
};

std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vec3& scale) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        // Bullet takes half extents, and a mirrored scale must not make them negative: size (2, 1,
        // 1) at scale (-3, 1, 1) gives (3, 0.5, 0.5).
        const Vec3 half = glm::abs(box->Size() * scale) * 0.5f;
        auto shape = std::make_unique<btBoxShape>(ToBullet(half));
        // Bullet rounds a box's edges by its margin; without one the corners are where they are drawn.
        shape->setMargin(0.0f);
        return shape;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at
        // scale (1, -3, 2) becomes 1.5.
        const float largest = MaxAbs(scale.x, MaxAbs(scale.y, scale.z));
        return std::make_unique<btSphereShape>(sphere->Radius() * largest);
    }
    // Validate has turned away other kinds when the collider was added, so a capsule is what
    // remains; the reference cast would throw otherwise.
    const auto& capsule = dynamic_cast<const CapsuleCollider&>(collider);
    const Vec3 s = glm::abs(scale);
    switch (capsule.Direction()) {
        case Axis::X: {
            // The radius scales with the two axes across the capsule, and the length with the one
            // along it.
            const float radius = capsule.Radius() * std::max(s.y, s.z);
            return std::make_unique<btCapsuleShapeX>(radius,
                                                     std::max(0.0f, capsule.Height() * s.x - 2.0f * radius));
        }
        case Axis::Y: {
            // Bullet's height leaves out the end caps. Radius 0.5 and height 2 at scale 1 give 2 -
            // 1 = 1; at scale (3, 1, 1) the radius is 1.5 and 2 - 3 is raised to 0, which is a
            // sphere.
            const float radius = capsule.Radius() * std::max(s.x, s.z);
            return std::make_unique<btCapsuleShape>(radius,
                                                    std::max(0.0f, capsule.Height() * s.y - 2.0f * radius));
        }
        // Handled below the switch, so that the function returns a shape on every path.
        case Axis::Z:
            break;
    }
    const float radius = capsule.Radius() * std::max(s.x, s.y);
    return std::make_unique<btCapsuleShapeZ>(radius, std::max(0.0f, capsule.Height() * s.z - 2.0f * radius));
}

// Throws for a negative size or an unknown collider kind. The comparisons are written as "not at
// least 0" so that NaN fails too.
void Validate(const Collider& collider) {
    const auto fail = [&](const char* what) {
        throw ArgumentOutOfRangeError(what, "The " + std::string(what) + " of a collider on '" +
                                                collider.GetObject().Name() + "' must not be negative.");
    };
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vec3 size = box->Size();
        if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) fail("size");
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        if (!(sphere->Radius() >= 0.0f)) fail("radius");
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        if (!(capsule->Radius() >= 0.0f)) fail("radius");
        if (!(capsule->Height() >= 0.0f)) fail("height");
    } else {
        throw InvalidOperationError("Unknown collider kind on '" + collider.GetObject().Name() + "'");
    }
}

}  // namespace

SceneObject& Collision::OtherObject() const {
    return other->GetObject();
}

// ---- the Bullet side ----------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // Triggers pair with anything when one side has a body; solids touch when one side is dynamic; parts
    // of one body never pair with each other.
    class PairFilter final : public btOverlapFilterCallback {
      public:
        // Bullet asks this when two bounding boxes start to overlap and then keeps the pair. A
        // change in the answer therefore needs the object to leave the world and be added again.
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
            const Side a = Describe(*static_cast<const btCollisionObject*>(proxy0->m_clientObject));
            const Side b = Describe(*static_cast<const btCollisionObject*>(proxy1->m_clientObject));
            if (a.shapeless || b.shapeless) return false;
            if (a.body != nullptr && a.body == b.body) return false;
            // Decided before the dynamic test, because a trigger must also pair with a kinematic
            // body, where neither side is dynamic.
            if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
            return a.dynamic || b.dynamic;
        }
    };

    // Two colliders that touch (or overlap, for a trigger pair) in this step, lower instance id first.
    struct Touch {
        int low = 0;
        int high = 0;
        bool trigger = false;
        const Collider* lowCollider = nullptr;
        const Collider* highCollider = nullptr;
        // The high side receives the negative of this.
        Vec3 impulseOnLow{0.0f, 0.0f, 0.0f};
        Vec3 pointSum{0.0f, 0.0f, 0.0f};
        // Entries are collected with 1 here; merging the points of a pair raises it, and the mean
        // divides by it.
        int points = 0;
        // Where Bullet listed it, so that the points of one pair always add up in the same order.
        int manifold = 0;
        int index = 0;

        // Order begins with the members of Key, so sorting by Order puts the points of one pair
        // next to each other. Both return references into this Touch and must not outlive it.
        auto Key() const { return std::tie(low, high, trigger); }
        auto Order() const { return std::tie(low, high, trigger, manifold, index); }
    };

    // Compares members in the same order as Touch::Key, so keys taken from sorted touches are
    // sorted already. With the trigger flag in the key, a pair that changes from solid to trigger
    // counts as new.
    struct PairKey {
        int low;
        int high;
        bool trigger;

        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };

    // A pair to report, held weakly: callbacks before it may change anything.
    struct PairEvent {
        WeakObject low;
        WeakObject high;
        bool trigger;
        Vec3 impulseOnLow;
        Vec3 point;
    };

    // First, so that it outlives the Bullet world that calls it.
    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Holds pointers to the four members above, so it must be declared after them to be destroyed
    // before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Registration order, which is also the order of every walk below.
    std::vector<std::unique_ptr<BodyState>> bodies;
    // Records are held by pointer so that their addresses survive growth of the vector: Bullet
    // user pointers, state_ and BodyState::children refer to them.
    std::vector<std::unique_ptr<ColliderState>> colliders;

    std::vector<Touch> touches;
    // The sorted keys of the pairs that touched in the last step.
    std::vector<PairKey> previous;
    std::vector<PairKey> current;
    std::vector<PairEvent> events;
    // True while callbacks run; Step refuses to start then.
    bool dispatching = false;

    Impl() { world.getPairCache()->setOverlapFilterCallback(&filter); }

    // Climbs from the collider's object through its parents, so the nearest registered body wins,
    // one on the same object included. Null means the collider is static.
    BodyState* FindBody(const Collider& collider) const;
    void TakeOutOfWorld(BodyState& body);
    void Detach(ColliderState& collider);
    void Build(ColliderState& collider, BodyState* body);
    void Build(BodyState& body, Vec3 gravity);
    void ApplyGravityAndMass(BodyState& body, Vec3 gravity);
    btTransform ChildTransform(const ColliderState& collider) const;
    btTransform WorldTransform(const ColliderState& collider) const;
    // Brings the Bullet side up to the scene. With stepping false, as for a raycast, queued
    // velocity changes stay queued for the next step.
    void Sync(bool stepping, Vec3 gravity);
    void WriteBack();
    void CollectTouches();
    void Dispatch();
};

PhysicsWorld::PhysicsWorld(float fixedDelta) : fixedDelta_(fixedDelta), impl_(std::make_unique<Impl>()) {
    // Thrown before currentPhysics is assigned, so the existing world stays current.
    if (currentPhysics != nullptr) throw InvalidOperationError("Only one PhysicsWorld may exist at a time");
    impl_->world.setGravity(ToBullet(gravity_));
    currentPhysics = this;
}

// The records are members declared after the Bullet world and so are freed before it. Their
// objects must be taken out here, or the Bullet world would be left pointing at freed memory.
PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (none in the engine, which frees the scenes first) lose their state.
    for (const auto& collider : impl_->colliders) {
        // The flag is set for triggers and static colliders; a solid collider of a body has no
        // object of its own and leaves with the body.
        if (collider->inWorld) impl_->world.removeCollisionObject(collider->object.get());
        collider->component->state_ = nullptr;
    }
    for (const auto& body : impl_->bodies) {
        if (body->inWorld) impl_->world.removeRigidBody(body->body.get());
        body->component->state_ = nullptr;
    }
    currentPhysics = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    if (currentPhysics == nullptr) throw InvalidOperationError("No PhysicsWorld exists");
    return *currentPhysics;
}

bool PhysicsWorld::Exists() {
    return currentPhysics != nullptr;
}

// The fraction of a step that game time has run past the last one: after 100 steps of 0.02 s, a
// game time of 2.005 s gives about 0.25. The subtraction is in double because float would lose
// such small differences as time grows.
float PhysicsWorld::InterpolationAlpha() const {
    const double since = Time::GameTime() - static_cast<double>(stepCount_) * fixedDelta_;
    return Clamp01(static_cast<float>(since / fixedDelta_));
}

// Bodies opt out of Bullet's world gravity, so the new value must be handed to them one by one.
void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(ToBullet(gravity));
    for (const auto& body : impl_->bodies)
        impl_->ApplyGravityAndMass(*body, gravity_);
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& component) {
    if (component.state_ != nullptr) return;
    // Written as a negation so that NaN is refused along with zero and negative masses.
    if (!(component.mass_ > 0.0f)) {
        throw ArgumentOutOfRangeError(
            "mass", "The mass of the rigid body on '" + component.GetObject().Name() + "' must be above 0.");
    }
    auto state = std::make_unique<BodyState>();
    state->component = &component;
    // A compound is used even for a single collider, so that a child index leads back to the
    // collider. It stays empty until the body is built.
    state->compound = std::make_unique<btCompoundShape>(false, 0);
    // No motion state is given: Sync and WriteBack carry the poses between the transform and
    // Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(component.mass_, nullptr, state->compound.get());
    state->body = std::make_unique<btRigidBody>(info);
    state->body->setUserIndex(static_cast<int>(ObjectKind::Body));
    state->body->setUserPointer(state.get());
    // Otherwise adding the body to the world, or setting the world's gravity, would overwrite the
    // gravity chosen from UseGravity.
    state->body->setFlags(state->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    component.state_ = state.get();
    // A velocity change queued before registration is dropped.
    component.pendingVelocityChange_ = kZero3;
    // A new record is dirty, so the next Sync builds the body and puts it into the world.
    impl_->bodies.push_back(std::move(state));
}

void PhysicsWorld::Remove(RigidBody& component) {
    BodyState* state = component.state_;
    if (state == nullptr) return;
    // Must come before the record is erased, because the Bullet world and the compound hold plain
    // pointers to what it owns.
    impl_->TakeOutOfWorld(*state);
    // Its colliders find another body, or become static, at the next step.
    for (const auto& collider : impl_->colliders) {
        // Triggers are included: they are not in the compound, but their body pointer would
        // dangle.
        if (collider->body == state) impl_->Detach(*collider);
    }
    component.state_ = nullptr;
    std::erase_if(impl_->bodies, [&](const auto& owned) { return owned.get() == state; });
}

void PhysicsWorld::Changed(RigidBody& component) {
    BodyState* state = component.state_;
    if (state == nullptr) return;
    // Kinematic bodies pair differently, so the body leaves the world and is built again; gravity and
    // mass change in place.
    if (component.isKinematic_ != state->builtKinematic) {
        // This also marks the body dirty, so the next Sync rebuilds it with the new setting.
        impl_->TakeOutOfWorld(*state);
    } else {
        impl_->ApplyGravityAndMass(*state, gravity_);
    }
}

void PhysicsWorld::Add(Collider& component) {
    if (component.state_ != nullptr) return;
    // Checked before a record exists, so a refused collider stays unregistered.
    Validate(component);
    auto state = std::make_unique<ColliderState>();
    state->component = &component;
    component.state_ = state.get();
    // The shape is built by the next Sync, since a new record starts with shapeDirty set.
    impl_->colliders.push_back(std::move(state));
}

void PhysicsWorld::Remove(Collider& component) {
    ColliderState* state = component.state_;
    if (state == nullptr) return;
    // For a solid collider of a body this empties the body's compound, so the shape is no longer
    // in use when the record frees it.
    impl_->Detach(*state);
    component.state_ = nullptr;
    std::erase_if(impl_->colliders, [&](const auto& owned) { return owned.get() == state; });
}

void PhysicsWorld::Changed(Collider& component) {
    ColliderState* state = component.state_;
    if (state == nullptr) return;
    // The old shape stays in use until the next Sync replaces it.
    state->shapeDirty = true;
}

// ---- building -----------------------------------------------------------------------------------

BodyState* PhysicsWorld::Impl::FindBody(const Collider& collider) const {
    for (const SceneObject* object = &collider.GetObject(); object != nullptr; object = object->Parent()) {
        for (const auto& body : bodies) {
            if (&body->component->GetObject() == object) return body.get();
        }
    }
    return nullptr;
}

// Empties the compound as well, because its children and the children list must stay aligned by
// index. The btRigidBody itself is kept for the rebuild, and calling this twice does no harm.
void PhysicsWorld::Impl::TakeOutOfWorld(BodyState& body) {
    if (body.inWorld) {
        world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    // Bullet fills the gap left by a removed child with the last one; going backwards, the removed
    // child is the last one, so the remaining indices stay valid.
    for (int i = body.compound->getNumChildShapes() - 1; i >= 0; --i)
        body.compound->removeChildShapeByIndex(i);
    body.children.clear();
    body.dirty = true;
}

// Undoes what Build did to this collider but leaves the shape allocated.
void PhysicsWorld::Impl::Detach(ColliderState& collider) {
    if (collider.inWorld) {
        world.removeCollisionObject(collider.object.get());
        collider.inWorld = false;
    }
    collider.object.reset();
    // Asks how the collider was built, not what the component says now, since that decides whether
    // its shape sits in the compound. The body's other colliders keep their body pointer and are
    // put back when it is rebuilt.
    if (collider.body != nullptr && !collider.builtTrigger) TakeOutOfWorld(*collider.body);
    collider.body = nullptr;
    // Built again at the next step.
    collider.shapeDirty = true;
}

btTransform PhysicsWorld::Impl::WorldTransform(const ColliderState& collider) const {
    const Transform& transform = collider.component->GetTransform();
    const Quat rotation = transform.Rotation();
    // The centre is already scaled, so it is only rotated: at position (1, 0, 0), a centre (0, 0,
    // 2) under a turn that carries z to x ends at (3, 0, 0).
    return MakeTransform(transform.Position() + Rotate(rotation, collider.scaledCenter), rotation);
}

btTransform PhysicsWorld::Impl::ChildTransform(const ColliderState& collider) const {
    // From local placements rather than world poses, so a child that stays put is not moved by the
    // rounding of its body's moving pose.
    const SceneObject* bodyObject = &collider.body->component->GetObject();
    Mat4 chain(1.0f);
    // Stops below the body's object, so the body's own placement is left out. For a collider on
    // that very object the chain stays the identity, leaving just the centre offset.
    for (const SceneObject* object = &collider.component->GetObject();
         object != nullptr && object != bodyObject; object = object->Parent()) {
        chain = object->GetTransform().LocalMatrix() * chain;
    }
    const Trs parts = Decompose(chain);
    // A Bullet body has no scale, so the body's scale is applied to the offset here: a child 1
    // unit along x under a body scaled by 2 sits at 2. The collider's own scale is already in its
    // shape.
    const Vec3 position = bodyObject->GetTransform().LossyScale() * parts.position;
    return MakeTransform(position + Rotate(parts.rotation, collider.scaledCenter), parts.rotation);
}

void PhysicsWorld::Impl::Build(ColliderState& collider, BodyState* body) {
    // Comes first because the old shape may still be used by a collision object or a compound, and
    // assigning the new one frees it.
    Detach(collider);
    const Collider& component = *collider.component;
    const Vec3 scale = component.GetTransform().LossyScale();
    collider.shape = BuildShape(component, scale);
    collider.scaledCenter = component.Center() * scale;
    collider.shapeDirty = false;
    collider.body = body;
    // Recorded now so that Detach, PairFilter and CollectTouches agree on how this collider is
    // represented.
    collider.builtTrigger = component.IsTrigger();
    if (body != nullptr && !collider.builtTrigger) {
        // A child of the body's compound, which is rebuilt with it.
        TakeOutOfWorld(*body);
        return;
    }
    collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.shape.get());
    // Without contact response Bullet still finds contact points for a trigger but does not push.
    // Even a trigger that moves with a body is a static object here, placed anew by Sync.
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider.builtTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setUserIndex(static_cast<int>(ObjectKind::Collider));
    object.setUserPointer(&collider);
    object.setWorldTransform(WorldTransform(collider));
    // Bullet skips a pair in which neither side is active, so the object is kept awake.
    object.forceActivationState(DISABLE_DEACTIVATION);
    // Added last, because Bullet may ask PairFilter about neighbours right away, and that reads
    // the user pointer and the built flags.
    world.addCollisionObject(&object, kGroup, kMask);
    collider.inWorld = true;
}

void PhysicsWorld::Impl::ApplyGravityAndMass(BodyState& state, Vec3 gravity) {
    const RigidBody& component = *state.component;
    btRigidBody& body = *state.body;
    if (state.builtKinematic) {
        // Zero mass means immovable to the solver, so contacts do not push a kinematic body.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setGravity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (state.compound->getNumChildShapes() > 0) {
            state.compound->calculateLocalInertia(component.Mass(), inertia);
        } else {
            // Nothing solid to measure: a ball of radius 0.5.
            inertia.setValue(0.1f, 0.1f, 0.1f);
            // A solid ball has 2/5 of m·r², which at radius 0.5 is 0.1·m; a mass of 3 gives 0.3 on
            // each axis.
            inertia *= component.Mass();
        }
        body.setMassProps(component.Mass(), inertia);
        // Set after the mass, because Bullet turns the acceleration into a force with the mass it
        // has at that moment.
        body.setGravity(component.UseGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
    }
    // The world-space inertia the solver uses is derived from the local one just set and has to be
    // refreshed.
    body.updateInertiaTensor();
}

void PhysicsWorld::Impl::Build(BodyState& state, Vec3 gravity) {
    TakeOutOfWorld(state);
    for (const auto& collider : colliders) {
        // Triggers have their own collision objects and must not become solid parts of the body.
        if (collider->body != &state || collider->builtTrigger) continue;
        collider->childTransform = ChildTransform(*collider);
        state.compound->addChildShape(collider->childTransform, collider->shape.get());
        // Pushed together with addChildShape, so that entry i is the compound's child i, as
        // ColliderAt expects.
        state.children.push_back(collider.get());
    }
    btRigidBody& body = *state.body;
    // Set before ApplyGravityAndMass, which chooses its branch by it.
    state.builtKinematic = state.component->IsKinematic();
    // Clears what an earlier build left, since the same btRigidBody is reused and may have been
    // kinematic before.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (state.builtKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Runs after the children are in, because the inertia is measured from the compound.
    ApplyGravityAndMass(state, gravity);

    const Transform& transform = state.component->GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    body.setWorldTransform(MakeTransform(position, rotation));
    // Bullet derives kinematic velocity from the difference between these two transforms; equal
    // ones keep the placement itself from counting as a move.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    state.hasWritten = true;
    // Both poses start equal, so the first Sync sees no teleport and drawing does not sweep in
    // from an old place.
    state.writtenPosition = state.previousPosition = position;
    state.writtenRotation = state.previousRotation = rotation;

    // Keeps the body from falling asleep, so a resting body still reacts when its surroundings
    // change.
    body.forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body, kGroup, kMask);
    state.inWorld = true;
    state.dirty = false;
}

// ---- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Sync(bool stepping, Vec3 gravity) {
    // Colliders go before bodies, because building a solid collider marks its body dirty for the
    // loop below. Looking the body up anew each time also catches reparenting and bodies that came
    // or went.
    for (const auto& collider : colliders) {
        BodyState* body = FindBody(*collider->component);
        if (collider->shapeDirty || body != collider->body ||
            collider->component->IsTrigger() != collider->builtTrigger)
            Build(*collider, body);
    }
    for (const auto& body : bodies) {
        if (body->dirty) Build(*body, gravity);
    }

    for (const auto& state : bodies) {
        btRigidBody& body = *state->body;
        RigidBody& component = *state->component;
        const Transform& transform = component.GetTransform();
        const Vec3 position = transform.Position();
        const Quat rotation = transform.Rotation();
        if (state->builtKinematic) {
            // Bullet takes the kinematic velocity from the move since the last step.
            body.setWorldTransform(MakeTransform(position, rotation));
        } else if (position != state->writtenPosition || rotation != state->writtenRotation) {
            // The transform differs from what was read back after the last step, so something else
            // moved it. The body jumps there and keeps its velocity.
            body.setWorldTransform(MakeTransform(position, rotation));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            // The previous pose jumps too, so that drawing does not blend across the teleport.
            state->writtenPosition = state->previousPosition = position;
            state->writtenRotation = state->previousRotation = rotation;
        }
        if (!stepping) continue;
        if (!state->builtKinematic && component.pendingVelocityChange_ != kZero3)
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(component.pendingVelocityChange_));
        // Cleared for kinematic bodies as well, so a change queued while kinematic is not applied
        // once the body turns dynamic.
        component.pendingVelocityChange_ = kZero3;
    }

    for (const auto& state : bodies) {
        for (int i = 0; i < static_cast<int>(state->children.size()); ++i) {
            ColliderState& child = *state->children[static_cast<std::size_t>(i)];
            const btTransform placed = ChildTransform(child);
            // An exact comparison is enough, because the placement is computed from local values
            // that do not change while the body moves.
            if (!(placed == child.childTransform)) {
                child.childTransform = placed;
                state->compound->updateChildTransform(i, placed, true);
            }
        }
    }
    for (const auto& collider : colliders) {
        // Triggers and static colliders follow their transforms here, so moving their object needs
        // no rebuild.
        if (collider->object != nullptr) collider->object->setWorldTransform(WorldTransform(*collider));
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (const auto& state : bodies) {
        // A kinematic body is led by its transform, so there is nothing to write back.
        if (state->builtKinematic || !state->inWorld) continue;
        const btTransform& pose = state->body->getWorldTransform();
        Transform& transform = state->component->GetTransform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        // Copied before the written pose is replaced: if it was x = 1 and this step reached 1.2,
        // previous becomes 1 and written 1.2.
        state->previousPosition = state->writtenPosition;
        state->previousRotation = state->writtenRotation;
        // Read back, so that the next step can tell a teleport from rounding.
        state->writtenPosition = transform.Position();
        state->writtenRotation = transform.Rotation();
    }
}

// Flattens Bullet's contact points into a list, sorts it so that the points of a pair are
// adjacent, merges them, and makes an event for a pair absent from the last step.
void PhysicsWorld::Impl::CollectTouches() {
    touches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            ColliderState* a = ColliderAt(*manifold.getBody0(), point.m_index0);
            ColliderState* b = ColliderAt(*manifold.getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr) continue;
            const bool trigger = a->builtTrigger || b->builtTrigger;
            // Bullet keeps points a little apart too; a trigger needs the shapes to overlap, a solid
            // pair to touch or to have pushed.
            const bool touching =
                point.getDistance() <= 0.0f || (!trigger && point.getAppliedImpulse() > 0.0f);
            if (!touching) continue;
            // The normal points from B towards A, so scaling it by the impulse gives the push on
            // A.
            const Vec3 impulseOnA = FromBullet(point.m_normalWorldOnB * point.getAppliedImpulse());
            const Vec3 where = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            const int idA = a->component->InstanceId();
            const int idB = b->component->InstanceId();
            // Bullet may list the two sides either way round. Putting the lower id first gives a
            // pair one key, and the impulse changes sign when the sides swap.
            if (idA < idB) {
                touches.push_back(
                    {idA, idB, trigger, a->component, b->component, impulseOnA, where, 1, i, j});
            } else {
                touches.push_back(
                    {idB, idA, trigger, b->component, a->component, -impulseOnA, where, 1, i, j});
            }
        }
    }
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return x.Order() < y.Order(); });

    events.clear();
    current.clear();
    // The inner loop advances i: with keys (3,7), (3,7), (4,9) the first pass merges two points
    // and stops at 2, and the second handles the last entry.
    for (std::size_t i = 0; i < touches.size();) {
        Touch pair = touches[i];
        for (++i; i < touches.size() && touches[i].Key() == pair.Key(); ++i) {
            pair.impulseOnLow += touches[i].impulseOnLow;
            pair.pointSum += touches[i].pointSum;
            ++pair.points;
        }
        const PairKey key{pair.low, pair.high, pair.trigger};
        current.push_back(key);
        // The search needs previous to be sorted, which holds because keys are appended in the
        // sorted order of the touches. A pair that parted for a step is no longer in there and is
        // reported again.
        if (!std::binary_search(previous.begin(), previous.end(), key)) {
            events.push_back({pair.lowCollider->Weak(), pair.highCollider->Weak(), pair.trigger,
                              pair.impulseOnLow, pair.pointSum / static_cast<float>(pair.points)});
        }
    }
    // Events are made by now, so this step's keys become the ones to compare with next time; the
    // old storage is reused.
    previous.swap(current);
}

namespace {

// The components one side's callbacks go to: the collider's object, then its body's object.
template <class F>
void ForEachReceiver(const Collider& side, F&& call) {
    SceneObject& own = side.GetObject();
    const RigidBody* body = side.AttachedRigidBody();
    // Left null when the body sits on the collider's own object, which would otherwise be called
    // twice.
    SceneObject* bodyObject = body != nullptr && &body->GetObject() != &own ? &body->GetObject() : nullptr;
    for (SceneObject* object : {&own, bodyObject}) {
        if (object == nullptr) continue;
        // Components added by a callback wait for the next pair.
        const std::size_t count = object->Components().size();
        // The size is read again on each pass because a callback may remove components and shorten
        // the list.
        for (std::size_t i = 0; i < count && i < object->Components().size(); ++i) {
            Component& component = *object->Components()[i];
            if (component.IsActiveAndEnabled() && !component.IsDestroyRequested()) call(component);
        }
    }
}

void DeliverTrigger(Collider& side, Collider& other) {
    ForEachReceiver(side, [&](Component& component) {
        World::Current().Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
    });
}

void DeliverCollision(Collider& side, Collider& other, Vec3 impulse, Vec3 point) {
    // The body is looked up at delivery, so it reflects what earlier callbacks changed. The struct
    // lives on this stack frame, so receivers must not keep a reference to it.
    const Collision collision{&other, other.AttachedRigidBody(), impulse, point};
    ForEachReceiver(side, [&](Component& component) {
        World::Current().Guard(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
    });
}

}  // namespace

void PhysicsWorld::Impl::Dispatch() {
    dispatching = true;
    for (const PairEvent& event : events) {
        auto* low = static_cast<Collider*>(event.low.Get());
        auto* high = static_cast<Collider*>(event.high.Get());
        // If either collider is gone, neither side hears of the pair.
        if (low == nullptr || high == nullptr) continue;
        if (event.trigger) {
            DeliverTrigger(*low, *high);
            DeliverTrigger(*high, *low);
        } else {
            DeliverCollision(*low, *high, event.impulseOnLow, event.point);
            // The other side feels the opposite push: (0, 5, 0) on the low side is (0, -5, 0) on
            // the high one.
            DeliverCollision(*high, *low, -event.impulseOnLow, event.point);
        }
    }
    dispatching = false;
}

void PhysicsWorld::Step() {
    // A nested step would clear and refill the event list while Dispatch is walking it.
    if (impl_->dispatching) throw InvalidOperationError("PhysicsWorld::Step from inside a contact callback");
    // Counted even when the scene is empty, because InterpolationAlpha compares the count with
    // game time.
    ++stepCount_;
    // Most scenes (menus, start-up) simulate nothing; Bullet's bookkeeping alone would cost more than
    // the rest of their frame.
    if (impl_->bodies.empty() && impl_->colliders.empty()) {
        // With nothing left to touch, old pairs are forgotten, so a later contact is reported as
        // new.
        impl_->previous.clear();
        return;
    }
    impl_->Sync(true, gravity_);
    // Zero substeps makes Bullet advance by exactly this one step instead of gathering time and
    // splitting it itself.
    impl_->world.stepSimulation(fixedDelta_, 0, fixedDelta_);
    // Before the callbacks, so that they see the poses this step produced.
    impl_->WriteBack();
    impl_->CollectTouches();
    // Last, since callbacks may add or remove bodies and colliders; by now events hold weak
    // references and no longer need the Bullet contacts.
    impl_->Dispatch();
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit) {
    const Vec3 unit = Normalized(direction);
    // Infinity and NaN both become the longest ray.
    const float length = std::isfinite(maxDistance) ? maxDistance : kLongestRay;
    // No direction, or a length of zero or less, is a miss; hit is left untouched, as on the other
    // paths that return false.
    if (unit == kZero3 || !(length > 0.0f)) return false;
    // Lets the ray see objects moved, added or changed since the last step, without using up
    // queued velocity changes.
    impl_->Sync(false, gravity_);
    // Moving an object does not refresh its bounding box, and the ray test goes by those boxes to
    // find candidates.
    impl_->world.updateAabbs();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    MaskedRay ray(from, to, layerMask);
    impl_->world.rayTest(from, to, ray);
    if (!ray.hasHit() || ray.collider == nullptr) return false;
    hit.point = FromBullet(ray.m_hitPointWorld);
    hit.normal = Normalized(FromBullet(ray.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the ray's end: 0.25 of a ray of 20 is a
    // distance of 5.
    hit.distance = ray.m_closestHitFraction * length;
    hit.collider = ray.collider->component;
    return true;
}

}  // namespace eng
