#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/path/vertex_path.h"

namespace eng {

// A designer-drawn path ("eng.PathObject"): points in this object's local space, joined by straight
// segments, closed back to the first point unless `closed` is off. Walkers take a world-space copy
// once and walk it by distance.
class PathObject final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    std::vector<Vec3> points;
    bool closed = true;
    Vec3 up = kUp;

    // The path in world space as this object stands now.
    VertexPath Path() const;

    // At least two points: a walker needs a direction.
    std::optional<FieldFault> Validate() const override;
};

}  // namespace eng
