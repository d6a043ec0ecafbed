/*
 * Keeps the tree of scene objects: an object owns its components and children, and a root is owned
 * by its scene. Active and ending states are not cached but found by walking up the parents.
 * SetActive and SetParent therefore read the old state, edit the tree and compare, and call on the
 * World to run hooks only if the effective state changed. Both lookups of an object among its
 * siblings rely on it already being in its parent's or scene's list.
 */
#include "engine/object/scene_object.h"

#include <algorithm>

#include "engine/object/world.h"
#include "engine/scene/scene.h"

namespace eng {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    // Attached before anything else can be, so it is the first component, and without asking for
    // activation.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    AttachComponent(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it belongs to.
    children_.clear();
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) return false;
    }
    return true;
}

bool SceneObject::Ending() const {
    if (scene_ != nullptr && scene_->unloading_) return true;
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (object->IsDestroyRequested()) return true;
    }
    return false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent both readings are false: the flag is stored, but no hooks run until
    // the parent becomes active.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    const bool isActive = ActiveInHierarchy();
    if (wasActive == isActive || !World::Exists()) return;
    if (isActive) {
        World::Current().ActivateTree(*this);
    } else {
        World::Current().DeactivateTree(*this);
    }
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // The reference survives later growth of the vector, since only the owning pointers move, not
    // the components.
    return *components_.back();
}

void SceneObject::ActivateComponent(Component& component) {
    if (World::Exists()) World::Current().ActivateComponent(component);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    for (const SceneObject* up = parent; up != nullptr; up = up->parent_) {
        if (up == this) return;  // would make a cycle
    }
    // All of these depend on the parent chain, so they must be read before it changes.
    const bool wasActive = ActiveInHierarchy();
    const bool wasEnding = Ending();
    const Vec3 worldPosition = transform_->Position();
    const Quat worldRotation = transform_->Rotation();
    const Vec3 worldScale = transform_->LossyScale();

    // SiblingList() follows parent_, so the old list has to be fetched before parent_ is
    // reassigned. The local owner keeps the object alive between the two lists.
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& owned) { return owned.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);

    parent_ = parent;
    if (parent != nullptr) {
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(owned));
    } else {
        // With no parent it becomes a root of the scene it already belongs to.
        scene_->roots_.push_back(std::move(owned));
    }

    if (keepWorldPlacement) {
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
        // Per axis, a world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale
        // of 0 leaves the world value undivided.
        const Vec3 parentScale = parent != nullptr ? parent->transform_->LossyScale() : Vec3(1.0f);
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        transform_->SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z)});
    }

    const bool isActive = ActiveInHierarchy();
    // An object in an ending tree can still count as active, so comparing active states alone
    // would miss a move out of that tree, after which its disabled components need enabling again.
    const bool revived = isActive && wasEnding && !Ending();
    if ((wasActive != isActive || revived) && World::Exists()) {
        if (isActive) {
            World::Current().ActivateTree(*this);
        } else {
            World::Current().DeactivateTree(*this);
        }
    }
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetAsLastSibling() {
    auto& siblings = SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& owned) { return owned.get() == this; });
    // Moves this object to the end and keeps the order of the rest: [a, b, c] with a chosen
    // becomes [b, c, a].
    std::rotate(it, it + 1, siblings.end());
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const auto named = [](const std::vector<std::unique_ptr<SceneObject>>& children,
                          std::string_view name) -> SceneObject* {
        for (const auto& child : children) {
            if (child->Name() == name) return child.get();
        }
        return nullptr;
    };
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    // For "a/b" this finds "a"; the loop then strips "a/", finds "b" and ends. There is no
    // backtracking: if the first "a" has no "b", a second "a" is not tried.
    SceneObject* at = named(children_, path.substr(0, slash));
    while (at != nullptr && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        at = named(at->children_, path.substr(0, slash));
    }
    return at;
}

SceneObject* SceneObject::FindInChildren(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->Name() == name) return child.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over the second child itself.
        if (SceneObject* found = child->FindInChildren(name)) return found;
    }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_)
        child->SetSceneRecursive(scene);
}

}  // namespace eng
