/*
 * Lends out copies of skin object templates and takes them back for reuse. GetResource pops the
 * front of the path's queue, calling CreateNewFrom until there is something to pop; Recycle finds
 * the queue to return a copy to by the instance identity recorded when it was made. The queues
 * hold spare copies, while the recycle map keeps its entry for a copy that is lent out.
 */
#include "game/skins/resource_pool/skin_resource_pool.h"

#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/object/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/skins/tools/skin_tools.h"

namespace quellon::Skins::ResourcePool {

namespace {

constexpr const char* kPoolRootName = "SkinBuffer";

// The object's own renderer first, then its descendants' depth first; hidden ones count.
eng::Component* FirstRenderer(const eng::SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const eng::MeshRenderer*>(component.get()) != nullptr ||
            dynamic_cast<const eng::SkinnedMeshRenderer*>(component.get()) != nullptr)
            return component.get();
    }
    for (const auto& child : object.Children()) {
        if (eng::Component* found = FirstRenderer(*child)) return found;
    }
    return nullptr;
}

}  // namespace

// The numbers are initial bucket counts that spare early rehashing, not limits on templates or
// copies.
SkinResourcePool::SkinResourcePool()
    : prefabs_(20), resourcePool_(20), recycleMap_(200), poolRoot_(&eng::CreateObject(kPoolRootName)) {}

SkinResource SkinResourcePool::GetResource(const std::string& path) {
    auto queue = resourcePool_.find(path);
    // Each step either throws or brings a copy closer, so this ends.
    while (queue == resourcePool_.end() || queue->second.empty()) {
        // A path never asked for takes three runs: load the template, start an empty queue, add a
        // copy. Later, an empty queue takes one.
        CreateNewFrom(path);
        queue = resourcePool_.find(path);
    }
    // Copied out because pop_front destroys the element that front refers to.
    const Copy copy = queue->second.front();
    queue->second.pop_front();
    copy.object->SetActive(true);
    return {copy.node.Get(), copy.renderer.Get()};
}

void SkinResourcePool::CreateNewFrom(const std::string& path) {
    const auto prefab = prefabs_.find(path);
    if (prefab == prefabs_.end()) {
        const std::string name =
            Vantrel::Gameplay::Skins::Tools::SkinTools::ConvertToResourcePathFormat(path);
        std::shared_ptr<eng::Template> loaded = eng::Assets::TryLoad<eng::Template>(name);
        if (loaded == nullptr) {
            throw eng::ArgumentError("No skin object template '" + name + "' for the path '" + path + "'",
                                     "path");
        }
        prefabs_.emplace(path, std::move(loaded));
        return;
    }
    const auto queue = resourcePool_.find(path);
    if (queue == resourcePool_.end()) {
        resourcePool_.emplace(path, std::deque<Copy>());
        return;
    }
    eng::SceneObject& copy = eng::Instantiate(*prefab->second);
    copy.SetActive(false);
    copy.SetParent(poolRoot_.Get(), true);
    // Null when the template has no renderer of either kind; the copy is pooled all the same.
    eng::Component* renderer = FirstRenderer(copy);
    queue->second.push_back({&copy.GetTransform(), &copy, renderer});
    recycleMap_.emplace(copy.InstanceId(), Origin{path, renderer});
}

void SkinResourcePool::Recycle(eng::Transform& node) {
    eng::SceneObject& object = node.GetObject();
    // Only the root object of a copy was recorded, so the node handed back must be the one
    // GetResource gave out, not a child of it.
    const auto origin = recycleMap_.find(object.InstanceId());
    if (origin == recycleMap_.end()) {
        eng::Destroy(object);
        return;
    }
    object.SetParent(poolRoot_.Get(), true);
    object.SetActive(false);
    // Joins the back while GetResource takes from the front, so the spare that has waited longest
    // goes out first.
    resourcePool_[origin->second.path].push_back({&node, &object, origin->second.renderer});
}

}  // namespace quellon::Skins::ResourcePool
