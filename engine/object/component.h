#pragma once

#include <optional>
#include <string>

#include "engine/object/field_fault.h"
#include "engine/object/object.h"

namespace eng {

class SceneObject;
class Transform;
class Scene;
class Routine;
class RoutineHandle;
class Collider;
struct Collision;

// Base of everything attached to a scene object.
//
// Lifecycle contract (the engine calls these; each hook runs inside its own exception guard):
//   OnCreate      once, when the object is first active in the hierarchy (after the whole scene or
//                 template has been constructed and its references resolved).
//   OnEnable      right after OnCreate, and whenever the component becomes active and enabled again;
//                 never once the destruction of the component or of its object has been requested
//                 (so a component that destroys its object in OnCreate never starts).
//   OnFirstFrame  once, before the first OnFrame; never during instantiation. A component that starts
//                 while the frame's per-frame phase is running gets it on the next frame.
//   OnFrame       each frame while active and enabled, ordered by ExecutionOrder(), then creation order
//                 (the order the components were constructed in, however late they were enabled).
//   OnFixedStep   each fixed step of game time while active, enabled and started.
//   OnLateFrame   after routines, each frame while active, enabled and started.
//   OnDisable     when it stops being active and enabled (deactivation, disabling, destruction, unload).
//                 A component should be enabled exactly while it is enabled itself, its object is active in
//                 the hierarchy, and neither it, its object, a parent nor its scene is on its way out
//                 (destruction requested, unloading); enabling and disabling both follow that one rule,
//                 checked for each component when a walk reaches it.
//   OnDestroy     once, at destruction, if OnCreate ran.
//   OnTriggerEnter, OnCollisionEnter
//                 after a fixed step, when one of the object's colliders (or a collider of the rigid body
//                 on this object) begins to overlap a trigger or to touch another collider; while
//                 active and enabled. See PhysicsWorld for the pairs and the order.
//   OnAppPause    when the application is paused (true) or resumed (false); OnAppQuit before quitting.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled, and its enable hook has run.
    bool IsActiveAndEnabled() const { return enabledState_; }

    // Run by the content builder once the entry's fields (and a placement's overrides) are bound; a fault
    // fails the build naming the file and the field.
    virtual std::optional<FieldFault> Validate() const { return std::nullopt; }

    // Lower runs earlier in each frame phase.
    virtual int ExecutionOrder() const { return 0; }
    // False for a kind that overrides none of OnFirstFrame, OnFrame, OnFixedStep, OnLateFrame,
    // OnAppPause and OnAppQuit: the frame phases then never visit it (a zone's scenery is thousands of
    // renderers). Only final classes may say false, so no subclass can add a hook it would miss.
    virtual bool HasFrameHooks() const { return true; }

    // Starts a routine now; it runs synchronously up to its first wait. It stops when this
    // component is disabled or destroyed. Only an active and enabled component (so not in OnCreate or
    // OnDisable) whose destruction is not requested can start one: otherwise this logs a warning,
    // drops the routine and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool scheduled_ = false;
    bool destroyed_ = false;
    // Set just before this frame's freeing, so that every list it is in drops it in one pass.
    bool beingFreed_ = false;
};

}  // namespace eng
