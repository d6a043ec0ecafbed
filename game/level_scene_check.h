#pragma once

#include "engine/data/catalogue.h"
#include "engine/data/content_check.h"

namespace quellon::Vantrel {

// What a scene the level list names needs to be played: one LevelController with its first shooter, a
// dunk camera that can shake and the three store preview cameras, a hoop, and shooters every shooter skin
// of the catalogue can dress. Other scenes pass. The
// level list is read from the catalogue's LevelScenes assets when the check is made.
eng::SceneCheck LevelSceneCheck(eng::Catalogue& catalogue);

}  // namespace quellon::Vantrel
