#pragma once

#include <string>
#include <vector>

namespace quellon::Vantrel::Gameplay::Skins::Data {

// The objects to attach at one hardpoint, as asset paths under a "Resources" folder (the part after it,
// without the extension, is the template's resource name). Hardpoint 0's objects are skinned to the
// model's skeleton; the others are plain attachments.
struct SkinObjectHardpoint {
    std::vector<std::string> objectPrefabPaths;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
