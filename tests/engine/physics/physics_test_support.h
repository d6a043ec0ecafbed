#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "support/test_world.h"

namespace physicstest {

using Journal = std::vector<std::string>;

// Writes "<label>:Trigger:<other object>" and "<label>:Collision:<other object>" to a shared journal,
// keeps the collisions it heard, and runs `onEnter` after recording, if set.
class ContactLog : public eng::Component {
  public:
    ContactLog() = default;
    ContactLog(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void OnTriggerEnter(eng::Collider& other) override {
        journal_->push_back(label_ + ":Trigger:" + other.GetObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnCollisionEnter(const eng::Collision& collision) override {
        journal_->push_back(label_ + ":Collision:" + collision.OtherObject().Name());
        collisions.push_back(collision);
        if (onEnter) onEnter(*collision.other);
    }

    std::function<void(eng::Collider& other)> onEnter;
    std::vector<eng::Collision> collisions;

  private:
    Journal* journal_ = nullptr;
    std::string label_;
};

enum class BodyKind { None, Kinematic, Dynamic };

// A test world with helpers that build bodies and colliders by code.
class PhysicsFixture {
  public:
    testsupport::TestWorld world;
    Journal journal;

    Journal Take() { return std::exchange(journal, {}); }

    eng::SceneObject& Object(const std::string& name, eng::Vec3 position,
                             eng::SceneObject* parent = nullptr) {
        eng::SceneObject& object = eng::CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    // No rigid body for BodyKind::None; gravity only for dynamic bodies.
    eng::RigidBody* Body(eng::SceneObject& object, BodyKind kind) {
        if (kind == BodyKind::None) return nullptr;
        auto* body = object.AddComponent<eng::RigidBody>();
        body->SetKinematic(kind == BodyKind::Kinematic);
        body->SetUseGravity(kind == BodyKind::Dynamic);
        return body;
    }

    eng::SphereCollider& Sphere(eng::SceneObject& object, float radius, bool trigger = false) {
        auto* sphere = object.AddComponent<eng::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(trigger);
        return *sphere;
    }

    eng::BoxCollider& Box(eng::SceneObject& object, eng::Vec3 size, bool trigger = false) {
        auto* box = object.AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return *box;
    }

    ContactLog& Log(eng::SceneObject& object, const std::string& label) {
        return *object.AddComponent<ContactLog>(&journal, label);
    }

    // Runs exactly `steps` fixed steps (frames of one fixed step each).
    void FixedSteps(int steps) { world.Step(steps, world.Engine().Settings().fixedDelta); }
};

}  // namespace physicstest
