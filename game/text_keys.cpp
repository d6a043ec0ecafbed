/*
 * Builds the list of text keys once, on the first call, from the level title and the mission
 * system's own keys; later calls return the same vector.
 */
#include "game/text_keys.h"

#include "game/progression/mission_system.h"
#include "game/progression/mission_type.h"

namespace quellon::Vantrel {

const std::vector<std::string>& TextKeysUsed() {
    static const std::vector<std::string> keys = [] {
        using Gameplay::Missions::MissionSystem;
        using Gameplay::Missions::MissionType;
        std::vector<std::string> all{kLevelNumberText};
        // A mission type up to UseTrampolines in enum order adds two entries, a later one adds
        // one.
        for (const auto& [type, key] : MissionSystem::LocalizationKeys()) {
            all.push_back(key);
            // The counted missions name their number, singular or plural.
            if (type <= MissionType::UseTrampolines) all.push_back(key + "_plural");
        }
        return all;
    }();
    return keys;
}

}  // namespace quellon::Vantrel
