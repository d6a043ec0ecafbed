#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quellon {

// The player's skin collection as the save holds it (key 30). Shared with the store: changes made to the
// object the store hands out reach the next save.
struct StorePersistence {
    // One equipped-skin slot per skin type: ball, shooter, pool.
    static constexpr std::size_t kSkinTypeCount = 3;

    std::vector<std::string> unlockedSkins;  // in unlock order
    // Indexed by skin type; an empty slot has nothing equipped yet.
    std::vector<std::string> currentSkins = std::vector<std::string>(kSkinTypeCount);
    std::string currentUnlockSkin;  // the free skin on offer, or empty
    int currentUnlockSkinZoneLevel = 0;
};

}  // namespace quellon
