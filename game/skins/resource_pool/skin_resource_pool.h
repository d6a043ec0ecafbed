#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/data/asset.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"
#include "game/skins/i_skin_changer_registry.h"

namespace quellon::Skins::ResourcePool {

// Copies of the objects skins attach, by their stored path: each template is loaded once, and copies
// handed back wait hidden under "SkinBuffer" for the next taker, so a path is instantiated again only
// when all its copies are in use. Copies live for the run.
class SkinResourcePool {
  public:
    // Creates "SkinBuffer" in the scene objects are being made in.
    SkinResourcePool();

    // A spare copy of the path's template, shown. A path whose template does not exist throws
    // ArgumentError naming the path.
    SkinResource GetResource(const std::string& path);
    // Back under "SkinBuffer", hidden, for the next taker; a node the pool did not make is destroyed.
    void Recycle(eng::Transform& node);

    eng::SceneObject* PoolRoot() const { return poolRoot_.Get(); }
    // Copies made so far, in use or spare.
    std::size_t CopyCount() const { return recycleMap_.size(); }

  private:
    struct Copy {
        eng::Ref<eng::Transform> node;
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::Component> renderer;
    };
    struct Origin {
        std::string path;
        eng::Ref<eng::Component> renderer;
    };

    // One step towards a spare copy: load the template, or start the path's queue, or add a copy.
    void CreateNewFrom(const std::string& path);

    std::unordered_map<std::string, std::shared_ptr<eng::Template>> prefabs_;
    std::unordered_map<std::string, std::deque<Copy>> resourcePool_;
    std::unordered_map<int, Origin> recycleMap_;  // by the copy's instance identity
    eng::Ref<eng::SceneObject> poolRoot_;
};

}  // namespace quellon::Skins::ResourcePool
