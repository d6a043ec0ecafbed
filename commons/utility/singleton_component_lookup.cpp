/*
 * Supplies the type-independent parts of the singleton component lookup: whether a found component
 * may still be handed out, and what to call the object made for a new one.
 */
#include "commons/utility/singleton_component_lookup.h"

#include "engine/data/type_registry.h"
#include "engine/scene/scene.h"

namespace quellon::Commons::Utility::Singleton {

bool OnItsWayOut(const eng::Component& component) {
    if (component.IsDestroyRequested() || component.GetScene().IsUnloading()) return true;
    // Starts at the component's own object and climbs to the root.
    for (const eng::SceneObject* object = &component.GetObject(); object != nullptr;
         object = object->Parent()) {
        if (object->IsDestroyRequested()) return true;
    }
    return false;
}

std::string ShortTypeName(std::type_index type) {
    const std::string& full = eng::TypeRegistry::Global().FullNameOf(type);
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0, keeping the whole name.
    return full.substr(full.rfind('.') + 1);
}

}  // namespace quellon::Commons::Utility::Singleton
