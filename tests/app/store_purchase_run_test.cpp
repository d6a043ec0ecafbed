// The store played through the shipped game by a script, from a save with coins to spare: the run's
// save and its analytics show what a purchase on the shooter tab did.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "game/game_types.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/skin_system_parameter_holder.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace store_purchase_run_test {
namespace {

using quellon::Vantrel::Gameplay::Skins::Data::ShooterSkinData;
using quellon::Vantrel::Gameplay::Skins::Data::SkinDataHolder;

// The balance that the copied fixture save has to hold. The expected remainder is worked out from
// it, so the constant and the fixture must change together.
constexpr int kSavedCoins = 2400;

struct ShippedShooterSkins {
    std::vector<std::string> names;
    std::string defaultName;
};

// Reads the skins from the shipped content instead of listing them here, so the test follows
// changes to the catalogue. The types are registered before the catalogue is built on them.
ShippedShooterSkins ShooterSkins() {
    eng::TypeRegistry types;
    quellon::Vantrel::RegisterAllTypes(types);
    eng::Catalogue catalogue{VANTREL_SOURCE_DIR "/content", types};
    ShippedShooterSkins skins;
    for (const auto& skin : catalogue.Load<SkinDataHolder>("Skins/SkinCatalogue")->Record()) {
        // The catalogue holds skins as a common base type; the cast gives null for those that are
        // not shooter skins, and they are left out.
        if (dynamic_cast<const ShooterSkinData*>(skin.get()) != nullptr) skins.names.push_back(skin->Name());
    }
    skins.defaultName =
        catalogue.Load<quellon::Skins::SkinSystemParameterHolder>("SkinSystemParameterHolder")
            ->settings.defaultShooterSkinName;
    return skins;
}

// A game parameter as the Init scene ships it: the entry with that key anywhere in the scene.
int ShippedParameter(const nlohmann::json& node, const std::string& key) {
    // Searches depth first and returns the first match. -1 means not found, so the search only
    // works for parameters that are zero or more.
    if (node.is_object()) {
        // The scene stores the value as text, hence the conversion.
        if (node.value("key", "") == key) return std::stoi(node.at("value").get<std::string>());
        for (const auto& [name, child] : node.items()) {
            if (const int found = ShippedParameter(child, key); found >= 0) return found;
        }
    } else if (node.is_array()) {
        for (const auto& child : node) {
            if (const int found = ShippedParameter(child, key); found >= 0) return found;
        }
    }
    return -1;
}

TEST(StorePurchaseRunTest, ASwipeToTheShooterTabAndARandomUnlockPayWearAndReportTheSkin) {
    testsupport::TempDir data;
    std::filesystem::copy_file(
        std::filesystem::path(VANTREL_SOURCE_DIR) / "tests/platform/save/fixtures/coins_saved.dat",
        data.Path() / "playerData.dat");
    std::ifstream scene(VANTREL_SOURCE_DIR "/content/scenes/Init.scene.json");
    const int price = ShippedParameter(nlohmann::json::parse(scene), "ShooterSkin_Unlock_Price");
    // Also stops the test when the key is missing from the scene, as the search then gives -1.
    ASSERT_GT(price, 0);
    ASSERT_GE(kSavedCoins, price) << "the save covers the price";

    const testsupport::RunResult run = testsupport::RunGame(
        "--headless --frames 900 --script " VANTREL_SOURCE_DIR "/tests/app/fixtures/store_purchase.input" +
        std::string(" --data-dir ") + data.Path().string() + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Printing the save as JSON lets the test read it without registering the persistence kinds.
    const testsupport::RunResult save =
        testsupport::RunGame("--print-save " + (data.Path() / "playerData.dat").string());
    ASSERT_EQ(save.exitCode, 0) << save.output;
    const nlohmann::json saved = nlohmann::json::parse(save.output);
    // With a price of 400, for example, the balance left would have to be 2000.
    EXPECT_EQ(saved["10001"], kSavedCoins - price);
    // The unlock is random, so no fixed name can be expected. The worn skin is instead checked to
    // be a shooter skin, not the default, and among the unlocked ones.
    const std::string worn = saved["30"]["currentSkins"][1];
    const ShippedShooterSkins shooters = ShooterSkins();
    EXPECT_THAT(shooters.names, ::testing::Contains(worn));
    EXPECT_NE(worn, shooters.defaultName) << "the bought skin, not the one a new player owns";
    EXPECT_THAT(saved["30"]["unlockedSkins"], ::testing::Contains(worn));

    std::ifstream events(data.Path() / "analytics.jsonl");
    std::vector<nlohmann::json> closed;
    // The log has one JSON object to a line; only the parameters of store closings are kept.
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "STORE_CLOSED") closed.push_back(event["parameters"]);
    }
    // Comparing the whole list demands exactly one closing, with this parameter and no other.
    EXPECT_EQ(closed, std::vector<nlohmann::json>{nlohmann::json::parse(R"({"HasSpentCurrency": true})")});
}

}  // namespace
}  // namespace store_purchase_run_test
