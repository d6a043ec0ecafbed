#pragma once

#include <string>

#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace quellon::Vantrel::Gameplay::Skins::Data {

// One attachment point of a shooter model: a node of its hierarchy.
struct SkinHardpointHolder {
    std::string name;
    eng::Ref<eng::Transform> root;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
