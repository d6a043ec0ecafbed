#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/bind_context.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

class Catalogue;
class SceneObject;
class Template;

// Objects nest at most this deep in what one build makes, counting the objects of templates placed
// inside others: every walk of a hierarchy stays shallow, and a build costs memory in proportion to
// its objects.
inline constexpr int kMaxObjectDepth = 64;

// What the file placing a template sets on the instance's root, over the template's own values.
struct RootPlacement {
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
};

// Builds the object entries of one file into the world without running hooks: Build constructs
// objects and components and binds their fields (templates are expanded in place, each into fresh
// objects with ids of their own); ResolveReferences then points references at the file's objects.
class ObjectBuilder {
  public:
    // templateChain: the templates being expanded around this file, to catch one that contains itself.
    ObjectBuilder(Catalogue& catalogue, std::string file, std::vector<std::string> templateChain = {});

    // Under parent, or a root of World::TargetScene() when parent is null. placement applies to this
    // entry only (it is the root of a template being placed). depth: the entry's depth in the build,
    // 1 for its first object.
    SceneObject& Build(const nlohmann::json& entry, const std::string& path, SceneObject* parent,
                       const RootPlacement* placement = nullptr, int depth = 1);
    void ResolveReferences() { context_.ResolveReferences(); }

  private:
    SceneObject& BuildObject(const nlohmann::json& entry, const std::string& path, SceneObject* parent,
                             const RootPlacement* placement, int depth);
    SceneObject& BuildPlacement(const nlohmann::json& entry, const std::string& path, SceneObject* parent,
                                const RootPlacement* outer, int depth);
    std::optional<std::string> ReadId(const nlohmann::json& entry, const std::string& path) const;
    void BuildComponent(const nlohmann::json& entry, const std::string& path, SceneObject& object);
    void ApplyOverrides(const nlohmann::json& overrides, const std::string& path, SceneObject& root);
    // The placement keys of a template placement entry, with outer (the placement around it) winning.
    RootPlacement ReadPlacement(const nlohmann::json& entry, const std::string& path,
                                const RootPlacement* outer) const;
    void ReadTransform(const nlohmann::json& transform, const std::string& path, RootPlacement& into) const;

    Catalogue& catalogue_;
    BindContext context_;
    std::vector<std::string> templateChain_;
};

// Builds a template's tree under parent (or into the target scene), both passes, without hooks; its
// root at depth (see ObjectBuilder::Build).
SceneObject& BuildTemplate(Catalogue& catalogue, const Template& source, SceneObject* parent,
                           const RootPlacement& placement, std::vector<std::string> templateChain,
                           int depth = 1);

}  // namespace eng
