/*
 * Copies the local points into a self-contained world-space VertexPath, so later moves of the
 * object or edits to its points do not reach a path already returned.
 */
#include "engine/path/path_object.h"

#include "engine/object/transform.h"

namespace eng {

VertexPath PathObject::Path() const {
    const Transform& transform = GetTransform();
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& point : points)
        world.push_back(transform.TransformPoint(point));
    return VertexPath(std::move(world), closed, transform.TransformDirection(up));
}

std::optional<FieldFault> PathObject::Validate() const {
    if (points.size() < 2) return FieldFault{"/points", "at least 2 points"};
    return std::nullopt;
}

}  // namespace eng
