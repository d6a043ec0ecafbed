#pragma once

#include "engine/data/catalogue.h"

namespace vantrel::app {

// Binds a catalogue to Assets and unbinds it however the scope ends, so nothing can reach it once it
// is gone.
class CatalogueBinding {
  public:
    explicit CatalogueBinding(eng::Catalogue& catalogue) { eng::Assets::Bind(&catalogue); }
    ~CatalogueBinding() { eng::Assets::Bind(nullptr); }
    CatalogueBinding(const CatalogueBinding&) = delete;
    CatalogueBinding& operator=(const CatalogueBinding&) = delete;
};

}  // namespace vantrel::app
