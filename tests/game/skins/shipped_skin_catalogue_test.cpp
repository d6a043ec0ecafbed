// The shipped catalogue as content: faults here only show in play, when a skin is equipped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ascii_case.h"
#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "game/game_types.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/skin_system_parameter_holder.h"
#include "game/skins/tools/skin_tools.h"
#include "game/store/store_system_parameter_holder.h"

namespace shipped_skin_catalogue_test {
namespace {

using namespace quellon::Vantrel::Gameplay::Skins::Data;
using quellon::Vantrel::Gameplay::Skins::Tools::SkinTools;

class ShippedSkinCatalogue : public ::testing::Test {
  protected:
    // The body runs after the catalogue was built with a reference to the registry, but before any
    // test loads an asset, so the types are known by the time they are needed.
    ShippedSkinCatalogue() { quellon::Vantrel::RegisterAllTypes(types_); }

    // Must stay declared above the catalogue: members are built in this order, and the catalogue
    // takes the registry in its constructor.
    eng::TypeRegistry types_;
    eng::Catalogue catalogue_{VANTREL_SOURCE_DIR "/content", types_};
};

TEST_F(ShippedSkinCatalogue, TheSkinSystemAndTheStoreReadOneCatalogueHoldingTheDefaultsOfEachKind) {
    const auto skins =
        catalogue_.Load<quellon::Skins::SkinSystemParameterHolder>("SkinSystemParameterHolder");
    const auto store =
        catalogue_.Load<quellon::Vantrel::Store::StoreSystemParameterHolder>("StoreSystemParameterHolder");
    const std::shared_ptr<SkinDataHolder> holder = skins->settings.skinData;
    ASSERT_NE(holder, nullptr);
    // Compares pointers, so both parameter assets must lead to the same loaded holder; a second
    // one with equal content would fail.
    EXPECT_EQ(store->settings.dataHolder, holder);
    // A default name that no entry has throws inside the lookup, while a name that belongs to
    // another kind gives null and fails here.
    EXPECT_NE(holder->GetSkinData<BallSkinData>(skins->settings.defaultBallSkinName), nullptr);
    EXPECT_NE(holder->GetSkinData<ShooterSkinData>(skins->settings.defaultShooterSkinName), nullptr);
    EXPECT_NE(holder->GetSkinData<PoolSkinData>(skins->settings.defaultPoolSkinName), nullptr);
}

// A second skin of a name would never be found: the first of the name wins.
TEST_F(ShippedSkinCatalogue, EverySkinHasANameOfItsOwnAndAnIconWithAPicture) {
    const auto holder = catalogue_.Load<SkinDataHolder>("Skins/SkinCatalogue");
    for (std::size_t i = 0; i < holder->Record().size(); ++i) {
        const SkinData& skin = *holder->Record()[i];
        SCOPED_TRACE(skin.Name());
        // Looks only at earlier entries, so each pair is compared once: entry 2 against 0 and 1.
        // Case is ignored because the lookup by name ignores it too.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(eng::EqualsIgnoringAsciiCase(skin.Name(), holder->Record()[j]->Name()));
        // Stops the test here on a missing icon, as the next line reads through the pointer.
        ASSERT_NE(skin.Icon(), nullptr);
        EXPECT_FALSE(skin.Icon()->image.empty());
    }
}

// The shooter changer has two hardpoints: the body's skinned outfits and the head.
TEST_F(ShippedSkinCatalogue, EveryOutfitFillsTheTwoHardpointsWithTemplatesThatExist) {
    const auto holder = catalogue_.Load<SkinDataHolder>("Skins/SkinCatalogue");
    for (const std::shared_ptr<SkinData>& skin : holder->Record()) {
        const auto* shooter = dynamic_cast<const ShooterSkinData*>(skin.get());
        // The record mixes all kinds; the cast gives null for ball and pool skins, which have no
        // outfits.
        if (shooter == nullptr) continue;
        // Goes through pointers to the eight outfits inside the skin, so none of them is copied.
        for (const ShooterGenderSpecificData* outfit :
             {&shooter->male, &shooter->female, &shooter->dunkerMale, &shooter->dunkerFemale,
              &shooter->maleAlt, &shooter->femaleAlt, &shooter->dunkerMaleAlt, &shooter->dunkerFemaleAlt}) {
            SCOPED_TRACE(skin->Name());
            EXPECT_NE(outfit->principalMaterial, nullptr);
            // Both hardpoints must be present even when an outfit puts nothing on one of them: an
            // empty path list passes, a missing hardpoint does not.
            ASSERT_EQ(outfit->attachmentHardpoints.size(), 2u);
            for (const SkinObjectHardpoint& hardpoint : outfit->attachmentHardpoints) {
                for (const std::string& path : hardpoint.objectPrefabPaths) {
                    // Templates load by resource name, not by stored path, so the path is
                    // converted first; a failure still prints the stored form, which is what the
                    // content holds.
                    const std::string name = SkinTools::ConvertToResourcePathFormat(path);
                    EXPECT_NE(catalogue_.TryLoad<eng::Template>(name), nullptr) << path;
                }
            }
        }
    }
}

}  // namespace
}  // namespace shipped_skin_catalogue_test
