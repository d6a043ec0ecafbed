#pragma once

#include <filesystem>

#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "game/game_types.h"

namespace bench {

// Every type the game registers at boot, registered once for the process.
inline eng::TypeRegistry& GameTypes() {
    static eng::TypeRegistry types;
    static const bool registered = (quellon::Vantrel::RegisterAllTypes(types), true);
    (void)registered;
    return types;
}

// The shipped content/ folder, bound as the game's catalogue while it lives.
class ShippedContent {
  public:
    ShippedContent() : catalogue_(std::filesystem::path(VANTREL_SOURCE_DIR) / "content", GameTypes()) {
        eng::Assets::Bind(&catalogue_);
    }
    ~ShippedContent() { eng::Assets::Bind(nullptr); }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    eng::Catalogue& Catalogue() { return catalogue_; }

  private:
    eng::Catalogue catalogue_;
};

}  // namespace bench
