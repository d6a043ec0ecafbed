#pragma once

#include <string_view>

#include "engine/engine.h"

namespace eng {

class Catalogue;

// Builds scenes from the catalogue's scene files for the engine, which runs the hooks afterwards.
class SceneLoader final : public ISceneBuilder {
  public:
    // Types come from the catalogue's registry.
    explicit SceneLoader(Catalogue& catalogue) : catalogue_(catalogue) {}

    // Every object and component of the file is constructed and its fields bound, then every reference
    // is resolved; no hooks run.
    void Build(std::string_view name, Scene& scene) override;

  private:
    Catalogue& catalogue_;
};

}  // namespace eng
