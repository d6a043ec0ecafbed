#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/asset.h"
#include "game/look/look_materials.h"
#include "support/overlay_content.h"

namespace look_palette_test {

// A misspelt name would fail only when a panel first asks for it.
TEST(LookPaletteTest, EveryPaletteColourIsAMaterialOfTheShippedContent) {
    testsupport::OverlayContent content;
    for (const std::string_view name : quellon::Vantrel::LookMaterials::kUiPalette) {
        SCOPED_TRACE(std::string(name));
        const std::shared_ptr<eng::Material> material = content.Catalogue().Load<eng::Material>(name);
        ASSERT_NE(material, nullptr);
        EXPECT_GT(material->color.a, 0.0f);
    }
}

}  // namespace look_palette_test
