/*
 * Checks a set of per-layer switches that folds into one signed 32-bit mask, with layer n as bit
 * n. Layers are switched by name, or directly by index through layerInteraction.
 */
#include "commons/utility/layer_mask_utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/errors.h"

namespace quellon::Commons::Utility::LayerMask {
namespace {

using Pack = LayerMaskUtils::LayerMaskPack;

TEST(LayerMaskPackTest, ValueSumsTheTickedLayersBits) {
    Pack pack;
    EXPECT_EQ(pack.Value(), 0);
    // The built-in names: "Water" is layer 4, "UI" layer 5.
    pack.SetLayerMask("Water", true);
    pack.SetLayerMask("UI", true);
    EXPECT_EQ(pack.Value(), 16 + 32);
    pack.SetLayerMask("Water", false);
    EXPECT_EQ(pack.Value(), 32);
}

TEST(LayerMaskPackTest, InvertTogglesEveryLayer) {
    Pack pack;
    pack.SetLayerMask("Default", true);
    pack.Invert();
    // "Default" is layer 0, so the mask starts as 1 and its inverse has every bit but the lowest
    // set, which is -2.
    EXPECT_EQ(pack.Value(), ~std::int32_t{1});
    pack.Invert();
    EXPECT_EQ(pack.Value(), 1);
}

TEST(LayerMaskPackTest, TheLastLayerMakesTheMaskNegative) {
    Pack pack;
    pack.layerInteraction[31] = true;
    // Bit 31 is the sign bit, so alone it gives the smallest 32-bit integer.
    EXPECT_EQ(pack.Value(), std::numeric_limits<std::int32_t>::min());
}

TEST(LayerMaskPackTest, AnUnknownLayerNameIsAnErrorNamingIt) {
    Pack pack;
    try {
        pack.SetLayerMask("Lava", true);
        FAIL() << "an unknown layer was taken";
    } catch (const eng::ArgumentError& error) {
        EXPECT_NE(error.Message().find("'Lava'"), std::string::npos) << error.what();
    }
    // The refused call must leave no layer ticked.
    EXPECT_EQ(pack.Value(), 0);
}

}  // namespace
}  // namespace quellon::Commons::Utility::LayerMask
