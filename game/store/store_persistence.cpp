/*
 * Reads and changes the player's skin record and keeps the unlock list paired with a separately
 * saved digest. IsUnlocked compares the two before it answers, so code that changes the list must
 * call UpdateSanity before the next query, as AddToUnlockedSkins does.
 */
#include "game/store/store_persistence.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "commons/data/persistence.h"
#include "commons/data/quellon_cipher.h"
#include "game/data/persistence_data.h"
#include "game/data/store_security.h"

namespace quellon::Vantrel::Store::Data {

namespace {

using Commons::Data::Persistence;
using Vantrel::Data::PersistenceData;

}  // namespace

// Changing this value makes existing digests mismatch, which empties players' unlock lists at the
// next query.
std::string StorePersistence::Sec::Srt() {
    return Vantrel::Data::StoreSecurity::SkinListSalt();
}

const std::string& StorePersistence::GetCurrentSkin(SkinTypes type) const {
    // Throws std::out_of_range if the saved list is shorter than the slot's index;
    // SkinSystem::SetToCurrentSkin sizes it to three.
    return currentSkins.at(static_cast<std::size_t>(type));
}

void StorePersistence::SetCurrentSkinAs(std::string name, SkinTypes type) {
    currentSkins.at(static_cast<std::size_t>(type)) = std::move(name);
}

bool StorePersistence::IsUnlocked(std::string_view name) {
    if (!CheckSanity()) {
        unlockedSkins = {};
        Persistence::Instance().Save();
        return false;
    }
    return std::find(unlockedSkins.begin(), unlockedSkins.end(), name) != unlockedSkins.end();
}

void StorePersistence::AddToUnlockedSkins(std::string name) {
    unlockedSkins.push_back(std::move(name));
    // Comes before the save so that the list and its digest are written together.
    UpdateSanity();
    Persistence::Instance().Save();
}

bool StorePersistence::CheckSanity() const {
    const std::shared_ptr<std::string> saved = Persistence::Instance().GetData<std::string>(
        PersistenceData::StoreSanityCheck, std::make_shared<std::string>());
    return Encode() == (saved != nullptr ? *saved : std::string());
}

void StorePersistence::UpdateSanity() const {
    Persistence::Instance().SetData<std::string>(PersistenceData::StoreSanityCheck,
                                                 std::make_shared<std::string>(Encode()));
}

std::string StorePersistence::Encode() const {
    std::string names;
    // Order counts: sorting or rearranging the list without a new digest would fail the check.
    for (const std::string& name : unlockedSkins)
        names += name;
    return Commons::Data::QuellonCipher::Instance().DigestSha256(names, Sec::Srt());
}

void StorePersistence::SetCurrentPartialUnlockSkinNameTo(std::string name, int /*zoneLevel*/) {
    currentUnlockSkin = std::move(name);
}

}  // namespace quellon::Vantrel::Store::Data
