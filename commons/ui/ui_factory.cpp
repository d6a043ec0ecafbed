/*
 * Keeps one panel factory for the run and instantiates panel templates beneath its canvas.
 * OnCreate settles which factory holds instance_, and OnDestroy gives that place up.
 */
#include "commons/ui/ui_factory.h"

#include <string>

#include "commons/utility/singleton_component_lookup.h"
#include "engine/data/data_error.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace quellon::Commons::UI {

void UIFactory::OnCreate() {
    // One on its way out (its object destroyed this frame) gives way to the new one.
    UIFactory* current = instance_.Get();
    if (current != nullptr && current != this && !Utility::Singleton::OnItsWayOut(*current)) {
        eng::World::Current().Destroy(GetObject());
        return;
    }
    instance_ = this;
    eng::World::Current().KeepAcrossSceneLoads(GetObject());
}

void UIFactory::OnDestroy() {
    // A rejected duplicate, or a factory already replaced by a newer one, is destroyed while
    // instance_ points elsewhere, so it must leave the reference alone.
    if (instance_.Get() == this) instance_ = nullptr;
}

eng::SceneObject& UIFactory::MakePanelObject(std::string_view name) {
    eng::SceneObject* parent = canvas.Get();
    return eng::Instantiate(name, parent != nullptr ? parent : &GetObject());
}

void UIFactory::ThrowMissingComponent(std::string_view name) {
    throw eng::DataError(std::string(name), "", "the panel template has no component of the panel's kind");
}

}  // namespace quellon::Commons::UI
