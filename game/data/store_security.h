#pragma once

#include <cstddef>
#include <string>

#include "engine/data/asset.h"

namespace quellon::Vantrel::Data {

// Shipped secret of the unlocked-skin digest. It must never change once shipped (every saved digest
// would stop matching and players would lose their skins), and it is never logged.
class StoreSecurity : public eng::Asset {
  public:
    static constexpr const char* kResourceName = "StoreSecurity";
    static constexpr std::size_t kSkinListSaltLength = 26;

    // The salt of the content bound to eng::Assets. Throws eng::Error when it does not have the
    // expected length; the message does not show it.
    static std::string SkinListSalt();

    std::string skinListSalt;
};

}  // namespace quellon::Vantrel::Data
