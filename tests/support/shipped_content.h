#pragma once

#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"

namespace testsupport {

// The shipped content/ folder with every type (and save kind) the game registers at boot, bound as the
// game's catalogue for as long as it lives.
class ShippedContent {
  public:
    ShippedContent();
    ~ShippedContent();
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    eng::TypeRegistry& Types() { return types_; }
    eng::Catalogue& Catalogue() { return catalogue_; }

  private:
    struct AllTypes : eng::TypeRegistry {
        AllTypes();
    };
    AllTypes types_;
    eng::Catalogue catalogue_;
};

}  // namespace testsupport
