/*
 * Creates live objects from templates in two stages: the tree is built with its hooks held back,
 * then placed, and only then activated. Both ways of placing it share this order, so activation
 * meets the object where it belongs. The overloads that take a name load the template and pass it
 * on.
 */
#include "engine/data/instantiate.h"

#include "engine/core/errors.h"
#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/object_builder.h"
#include "engine/object/world.h"

namespace eng {

namespace {

// Builds without hooks. A build that fails midway leaves no half-built object behind: whatever it
// added is deactivated (no hooks had run) and destroyed.
SceneObject& BuildInstance(const Template& source, SceneObject* parent) {
    World& world = World::Current();
    const Scene* scene = world.TargetScene();
    // Without a parent the new object becomes a root, which needs a target scene; with one, the
    // scene is not used, so it may be null.
    if (parent == nullptr && scene == nullptr) {
        throw InvalidOperationError("No scene to instantiate '" + source.Name() + "' in");
    }
    const auto& siblings = parent != nullptr ? parent->Children() : scene->Roots();
    // A new object is expected at the end of the list: with 3 siblings beforehand, a partial one
    // sits at index 3.
    const std::size_t before = siblings.size();
    try {
        return BuildTemplate(Assets::Current(), source, parent, {}, {source.Name()});
    } catch (...) {
        // The build can also throw before it has added anything, and then there is nothing to
        // remove.
        if (siblings.size() > before) {
            SceneObject& partial = *siblings[before];
            partial.SetActive(false);
            world.Destroy(partial);
        }
        throw;
    }
}

SceneObject& Activated(SceneObject& root) {
    World::Current().ActivateTree(root);
    return root;
}

}  // namespace

SceneObject& Instantiate(const Template& source, SceneObject* parent, bool keepWorldPlacement) {
    SceneObject& root = BuildInstance(source, parent);
    if (keepWorldPlacement && parent != nullptr) {
        Transform& transform = root.GetTransform();
        // Read before anything is set: the placement stored in the template arrives as local
        // values and is then applied as world values.
        const Vec3 position = transform.LocalPosition();
        const Quat rotation = transform.LocalRotation();
        const Vec3 scale = transform.LocalScale();
        const Vec3 parentScale = parent->GetTransform().LossyScale();
        // Undoes the parent's scale per axis: 2 under a parent of 4 becomes 0.5, which shows as 2
        // again. An axis the parent scales by 0 cannot be undone and keeps its value.
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    return Activated(root);
}

SceneObject& Instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent) {
    SceneObject& root = BuildInstance(source, parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    return Activated(root);
}

SceneObject& Instantiate(std::string_view templateName, SceneObject* parent, bool keepWorldPlacement) {
    // The pointer returned by Load is a temporary that lives until the call has returned.
    return Instantiate(*Assets::Load<Template>(templateName), parent, keepWorldPlacement);
}

SceneObject& Instantiate(std::string_view templateName, Vec3 position, Quat rotation, SceneObject* parent) {
    return Instantiate(*Assets::Load<Template>(templateName), position, rotation, parent);
}

}  // namespace eng
