/*
 * Checks that the settings pieces take their colours from the first theme in the theme folder and
 * otherwise keep the colour they were designed with. Each case writes theme files to a temporary
 * directory, binds a catalogue over it, and adds a main and a secondary colour component to
 * objects that already have an image. The image colours are then compared with the case's red
 * values.
 */
#include "game/ui/settings_menu/main_settings_color.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "game/ui/settings_menu/secondary_settings_color.h"
#include "game/ui/settings_menu/settings_menu_types.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace Sorrel::Visual::UI {
namespace {

// Its green and blue are not zero, unlike those of the themes written here, so a kept colour
// cannot be mistaken for a themed one.
constexpr eng::Color kDesigned{0.1f, 0.2f, 0.3f, 1.0f};

std::string Theme(float main, float secondary) {
    // Six decimals are enough for the values used, such as 0.125 written as 0.125000, so the
    // colours can be compared exactly.
    const auto c = [](float v) { return "[" + std::to_string(v) + ", 0, 0, 1]"; };
    return R"({ "type": "Sorrel.Visual.UI.SettingsThemeData", "fields": { "m_MainColor": )" + c(main) +
           R"(, "m_SecondaryColor": )" + c(secondary) + " } }";
}

struct ThemeCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    // The red channel each piece ends with; the designed colour when negative.
    float main;
    float secondary;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsColorTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(SettingsColorTest, PiecesTakeTheFirstThemeOfTheFolderAndKeepTheirColourWithoutOne) {
    eng::TypeRegistry types;
    eng::RegisterEngineTypes(types);
    RegisterSettingsMenuTypes(types);
    testsupport::TempDir content;
    for (const auto& [file, text] : GetParam().files)
        content.Write(file, text);
    eng::Catalogue catalogue(content.Path(), types);
    // The binding is global and holds a pointer to a local, so it is undone below before the
    // catalogue goes out of scope.
    eng::Assets::Bind(&catalogue);
    testsupport::TestWorld world;

    eng::SceneObject& header = eng::CreateObject("Header");
    // The image comes first and already has the designed colour when the colour component is
    // added. No world step follows, so the theme has to be applied during the adding itself.
    header.AddComponent<eng::ui::Image>()->color = kDesigned;
    header.AddComponent<MainSettingsColor>();
    eng::SceneObject& button = eng::CreateObject("Button");
    button.AddComponent<eng::ui::Image>()->color = kDesigned;
    button.AddComponent<SecondarySettingsColor>();
    eng::Assets::Bind(nullptr);

    const auto expected = [](float red) {
        // A case value of -1 selects the designed colour, while 0.5 gives red 0.5 with no green or
        // blue and full alpha.
        return red < 0.0f ? kDesigned : eng::Color{red, 0.0f, 0.0f, 1.0f};
    };
    EXPECT_EQ(header.GetComponent<eng::ui::Image>()->color, expected(GetParam().main));
    EXPECT_EQ(button.GetComponent<eng::ui::Image>()->color, expected(GetParam().secondary));
}

// In FirstByName, B is written before A, so the expected 0.5 and 0.25 can come from the order of
// names but not from the order of writing.
INSTANTIATE_TEST_SUITE_P(Themes, SettingsColorTest,
                         ::testing::Values(ThemeCase{"None", {}, -1.0f, -1.0f},
                                           ThemeCase{"OnlyOutsideTheFolder",
                                                     {{"assets/Other/Theme.asset.json", Theme(0.5f, 0.25f)}},
                                                     -1.0f,
                                                     -1.0f},
                                           ThemeCase{"FirstByName",
                                                     {{"assets/ThemeData/B.asset.json", Theme(0.75f, 0.125f)},
                                                      {"assets/ThemeData/A.asset.json", Theme(0.5f, 0.25f)}},
                                                     0.5f,
                                                     0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Sorrel::Visual::UI
