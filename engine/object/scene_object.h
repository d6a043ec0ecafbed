#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace eng {

class Scene;

// An object in a scene: a transform, components in declared order, and the children it owns.
class SceneObject final : public Object {
  public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs the create/enable or disable hooks of every component whose state changes.
    void SetActive(bool active);

    // Adds a component and, if the object is active, runs its create and enable hooks before returning.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        ActivateComponent(*raw);
        return raw;
    }
    // Attaches without running hooks; loaders activate the whole build afterwards.
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    // Own object first, then children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    SceneObject* Parent() const { return parent_; }
    // Keeping world placement recomputes local placement so the object does not move. Taken out of a
    // tree or scene on its way out (say by a hook of the parent being destroyed), it lives on where it
    // lands: active there, its components are enabled again.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetAsLastSibling();

    // The descendant at a relative path of child names, "a/b/c", taking the first child of each name
    // at every step; null when a step finds none (or the path is empty). Inactive objects count.
    SceneObject* Find(std::string_view path) const;
    // The first descendant of that name, depth-first in child order (not this object itself).
    SceneObject* FindInChildren(std::string_view name) const;

  private:
    friend class World;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        for (const auto& child : children_)
            child->CollectInChildren(found, includeInactive);
    }
    void ActivateComponent(Component& component);
    // On its way out: destruction is requested for it or a parent, or its scene unloads.
    bool Ending() const;
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    void SetSceneRecursive(Scene* scene);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Set just before this frame's freeing, like Component's.
    bool beingFreed_ = false;
};

}  // namespace eng
