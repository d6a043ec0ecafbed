#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/skins/skin_types.h"

namespace quellon::Vantrel::Store::Data {

// The player's skin collection as the save holds it (key 30), guarded by a digest of the unlock list
// (key 31) so that an edited save loses its unlocks. Shared with the store and the skin system: changes
// made to the object the save hands out reach the next save. The fields are what the save codec writes,
// in this order.
class StorePersistence {
  public:
    // One equipped-skin slot per skin type: ball, shooter, pool.
    static constexpr std::size_t kSkinTypeCount = 3;

    // The secret the unlock list's digest is salted with.
    class Sec {
      public:
        // The shipped salt, 26 characters; never logged.
        static std::string Srt();
    };

    // Empty for a slot nothing is equipped in yet.
    const std::string& GetCurrentSkin(SkinTypes type) const;
    void SetCurrentSkinAs(std::string name, SkinTypes type);
    const std::vector<std::string>& CurrentSkins() const { return currentSkins; }
    const std::string& CurrentUnlockSkin() const { return currentUnlockSkin; }
    int CurrentUnlockSkinZoneLevel() const { return currentUnlockSkinZoneLevel; }

    // Checks the list against the saved digest first: on a mismatch the list is emptied and saved (the
    // digest is left as it is, so the list stays empty until the next unlock) and the answer is false.
    bool IsUnlocked(std::string_view name);
    // Appends the name, saves its new digest, then saves the store.
    void AddToUnlockedSkins(std::string name);
    // Whether the saved digest (empty when there is none) is the list's.
    bool CheckSanity() const;
    void UpdateSanity() const;
    // The list's digest: Base64 of SHA-256 of the names run together, followed by the salt.
    std::string Encode() const;
    // The zone level is not recorded: the free skin's gate stays where the save has it.
    void SetCurrentPartialUnlockSkinNameTo(std::string name, int zoneLevel);

    std::vector<std::string> unlockedSkins;  // in unlock order
    // Indexed by skin type.
    std::vector<std::string> currentSkins = std::vector<std::string>(kSkinTypeCount);
    std::string currentUnlockSkin;  // the free skin on offer, or empty
    int currentUnlockSkinZoneLevel = 0;
};

}  // namespace quellon::Vantrel::Store::Data

namespace quellon {
// The save codec and the skin system know the record by this name.
using StorePersistence = Vantrel::Store::Data::StorePersistence;
}  // namespace quellon
