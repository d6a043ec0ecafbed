#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/scene_object.h"

namespace eng {

// A loaded (or loading) scene: it owns its root objects, in file order.
class Scene {
  public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Unique per load: loading the same scene again gives a new handle.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    // Its unload hooks have run; it is freed at the end of the frame.
    bool IsUnloading() const { return unloading_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject* Root(int index) const { return roots_[static_cast<std::size_t>(index)].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

  private:
    friend class World;
    friend class SceneObject;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace eng
