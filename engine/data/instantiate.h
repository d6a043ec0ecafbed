#pragma once

#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

class SceneObject;
class Template;

// Builds a fresh copy of the template under parent (or as a root of World::TargetScene()), resolves
// its internal references to the copy, and runs its create and enable hooks before returning, so the
// caller can use it at once. Asset references are shared, not copied. Uses the catalogue bound to Assets.
//
// keepWorldPlacement: the template's root placement is taken as world placement instead of local to parent.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr,
                         bool keepWorldPlacement = false);
// At a world position and rotation.
SceneObject& Instantiate(const Template& source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

// By resource name, through Assets.
SceneObject& Instantiate(std::string_view templateName, SceneObject* parent = nullptr,
                         bool keepWorldPlacement = false);
SceneObject& Instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                         SceneObject* parent = nullptr);

}  // namespace eng
