#pragma once

#include <memory>

#include "engine/data/asset.h"
#include "engine/object/component.h"

namespace eng {

// Draws its object's mesh with one material. Headless it only holds the material, which is what game
// code sets and reads (skins); meshes come with the desktop renderer.
class MeshRenderer final : public Component {
  public:
    std::shared_ptr<Material> material;
};

}  // namespace eng
