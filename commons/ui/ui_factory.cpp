#include "commons/ui/ui_factory.h"

#include <string>

#include "engine/data/data_error.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace quellon::Commons::UI {

void UIFactory::OnCreate() {
    UIFactory* current = instance_.Get();
    if (current != nullptr && current != this) {
        eng::World::Current().Destroy(GetObject());
        return;
    }
    instance_ = this;
    eng::World::Current().KeepAcrossSceneLoads(GetObject());
}

void UIFactory::OnDestroy() {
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
