#pragma once

#include <memory>

#include "engine/object/component.h"
#include "engine/render/mesh.h"

namespace eng {

// Holds the mesh its object draws. Code sets it (a mesh may be shared); while it holds one, the
// object's MeshRenderer draws that mesh, each sub-mesh in the material of its slot, instead of its
// shape, and while it holds none the renderer draws nothing.
class MeshFilter final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace eng
