/*
 * Answers for the level scene list and checks the settings that the choice of a level's scene
 * relies on. Without a list the accessors fall back to a count of 0 or an empty prefix, while
 * Validate reports the first fault it finds.
 */
#include "commons/levels/per_scene_level_world_parameters.h"

namespace quellon::Commons::Levels {

int PerSceneLevelWorldParameters::UniqueLevelScenesCount() const {
    return scenes != nullptr ? static_cast<int>(scenes->names.size()) : 0;
}

const std::string& PerSceneLevelWorldParameters::LevelNamePrefix() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    return scenes != nullptr ? scenes->levelNamePrefix : none;
}

std::optional<eng::FieldFault> PerSceneLevelWorldParameters::Validate() const {
    if (scenes == nullptr) return eng::FieldFault{"/scenes", "expected a LevelScenes asset, found null"};
    if (tutorialScenesCount < 0) {
        return eng::FieldFault{"/tutorialScenesCount",
                               "expected 0 or more, found " + std::to_string(tutorialScenesCount)};
    }
    // Equality is refused too: 3 tutorial scenes out of 3 leave none to repeat, so level 3 would
    // have no scene. An empty list fails here even with 0 tutorial scenes.
    if (tutorialScenesCount >= UniqueLevelScenesCount()) {
        return eng::FieldFault{"/tutorialScenesCount",
                               "expected fewer tutorial scenes than the " +
                                   std::to_string(UniqueLevelScenesCount()) + " scenes of '" +
                                   scenes->Name() + "', found " + std::to_string(tutorialScenesCount) +
                                   " (the scenes after the tutorial ones repeat, so there must be some)"};
    }
    return std::nullopt;
}

}  // namespace quellon::Commons::Levels
