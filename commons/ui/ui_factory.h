#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"

namespace eng::ui {
class RectNode;
}

namespace quellon::Commons::UI {

// Makes panels: instantiates a template by resource name under its canvas. The first factory created
// is the one for the run and outlives scene loads; a later one destroys its own object at once.
class UIFactory : public eng::Component {
  public:
    static UIFactory* Instance() { return instance_.Get(); }

    eng::SceneObject* Canvas() const { return canvas.Get(); }

    // Instantiates the template named `name` under the canvas and returns its T; a template without
    // one is a DataError naming the template.
    template <class T>
    T& GetPanel(std::string_view name) {
        eng::SceneObject& made = MakePanelObject(name);
        T* panel = made.GetComponent<T>();
        if (panel == nullptr) ThrowMissingComponent(name);
        return *panel;
    }

    // Designer-set: the object the panels go under (its own object when unset).
    eng::Ref<eng::SceneObject> canvas;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    eng::SceneObject& MakePanelObject(std::string_view name);
    [[noreturn]] static void ThrowMissingComponent(std::string_view name);

    static inline eng::Ref<UIFactory> instance_;
};

}  // namespace quellon::Commons::UI
