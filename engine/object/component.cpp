/*
 * Passes a component's requests on to its owning object or to the current World, which handles
 * routines. The getters need an owner to be set first.
 */
#include "engine/object/component.h"

#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace eng {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
Scene& Component::GetScene() const {
    return object_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    // Without a world or an owner there is nothing to notify, so only the flag changes.
    if (World::Exists() && object_ != nullptr) {
        World::Current().SetComponentEnabled(*this, enabled);
    } else {
        enabled_ = enabled;
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Current().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    World::Current().StopAllRoutines(*this);
}

}  // namespace eng
