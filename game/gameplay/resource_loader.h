#pragma once

#include <memory>

#include "engine/data/asset.h"

namespace quellon {

// The ball's two skin materials, each read by name from the catalogue on first use and kept.
class ResourceLoader {
  public:
    static constexpr const char* kBeachBallMatName = "BeachBallMat";
    static constexpr const char* kBasketBallMatName = "BasketBallMat";

    ResourceLoader() = delete;

    // Throw DataError when the catalogue has no material of that name.
    static const std::shared_ptr<eng::Material>& BeachBallMat();
    static const std::shared_ptr<eng::Material>& BasketBallMat();

  private:
    static inline std::shared_ptr<eng::Material> beachBallMat;
    static inline std::shared_ptr<eng::Material> basketBallMat;
};

}  // namespace quellon
