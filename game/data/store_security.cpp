/*
 * Loads the StoreSecurity asset on each call and returns a copy of its salt, after a length check
 * that stops wrongly set content before a caller can use it.
 */
#include "game/data/store_security.h"

#include "engine/core/errors.h"
#include "engine/data/catalogue.h"

namespace quellon::Vantrel::Data {

std::string StoreSecurity::SkinListSalt() {
    const std::shared_ptr<StoreSecurity> security = eng::Assets::Load<StoreSecurity>(kResourceName);
    if (security->skinListSalt.size() != kSkinListSaltLength) {
        throw eng::Error(std::string(kResourceName) + ": the skin-list salt must be " +
                         std::to_string(kSkinListSaltLength) + " characters long");
    }
    return security->skinListSalt;
}

}  // namespace quellon::Vantrel::Data
