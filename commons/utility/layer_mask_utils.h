#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quellon::Commons::Utility::LayerMask {

class LayerMaskUtils {
  public:
    // Which of the 32 physics layers something interacts with, as a designer ticks them.
    struct LayerMaskPack {
        std::array<bool, 32> layerInteraction{};

        // The ticked layers as a ray-cast mask; layer 31 makes it negative, as masks are ints.
        std::int32_t Value() const;
        void Invert();
        // Throws eng::ArgumentError naming a layer no slot has.
        void SetLayerMask(std::string_view layerName, bool value);
    };
};

}  // namespace quellon::Commons::Utility::LayerMask
