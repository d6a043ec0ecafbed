#pragma once

#include <functional>
#include <string>

#include "engine/data/catalogue.h"
#include "engine/scene/scene.h"

namespace quellon::Vantrel::Gameplay::Skins {

// Checks a built level against every shooter skin of the catalogue: each skin must dress each shooter
// model the level places, with as many hardpoints as the model's changer has, hardpoint objects whose
// templates exist, and hardpoint 0's skinned objects naming only bones the model's rig has. A fault
// throws DataError naming the skin's or the template's file and field, and the level's shooter.
using ShooterSkinCheck = std::function<void(const std::string& levelFile, const eng::Scene& built)>;

// Reads the catalogue's shooter skins once, when the check is made.
ShooterSkinCheck MakeShooterSkinCheck(eng::Catalogue& catalogue);

}  // namespace quellon::Vantrel::Gameplay::Skins
