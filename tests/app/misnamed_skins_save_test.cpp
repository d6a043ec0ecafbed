// A save edited by hand (written by the fixture tool): one worn skin the catalogue does not have, and a
// ball skin in the pool slot. The game starts all the same, wears the defaults in those two slots, says
// so, and saves the mended record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace misnamed_skins_save_test {
namespace {

using ::testing::HasSubstr;

TEST(MisnamedSkinsSaveTest, AnUnknownOrWrongKindWornSkinFallsBackToTheDefaultWithAWarning) {
    testsupport::TempDir data;
    std::filesystem::copy_file(
        std::filesystem::path(VANTREL_SOURCE_DIR) / "tests/platform/save/fixtures/skins_misnamed.dat",
        data.Path() / "playerData.dat");

    const testsupport::RunResult run =
        testsupport::RunGame("--headless --autoplay --levels 1 --data-dir " + data.Path().string() + " 2>&1");

    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("The saved skin 'Plasma' is not a "
                                      "quellon.Vantrel.Gameplay.Skins.Data.BallSkinData of the catalogue; "
                                      "equipping 'Default Ball Skin' instead"));
    EXPECT_THAT(run.output, HasSubstr("The saved skin 'Gold' is not a "
                                      "quellon.Vantrel.Gameplay.Skins.Data.PoolSkinData of the catalogue; "
                                      "equipping 'Default Pool Skin' instead"));
    const testsupport::RunResult save =
        testsupport::RunGame("--print-save " + (data.Path() / "playerData.dat").string());
    ASSERT_EQ(save.exitCode, 0) << save.output;
    EXPECT_EQ(nlohmann::json::parse(save.output)["30"]["currentSkins"],
              nlohmann::json::parse(R"(["Default Ball Skin", "Royal", "Default Pool Skin"])"));
}

}  // namespace
}  // namespace misnamed_skins_save_test
