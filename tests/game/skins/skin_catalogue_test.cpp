/*
 * Covers looking up skins by name and kind, choosing a shooter's outfit, and turning stored paths
 * into resource names. Most tests work on a small record built in code; the last one writes JSON
 * to a temporary directory and follows it through the type registry, the catalogue, the holder and
 * the outfit down to a resource name. Lookups have two ways to fail, and the tests keep them
 * apart: a name that is there under another kind gives null, a name that is not there at all
 * throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "game/game_types.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/tools/skin_tools.h"
#include "support/temp_dir.h"

namespace skin_catalogue_test {

using namespace quellon::Vantrel::Gameplay::Skins::Data;
using quellon::SkinTypes;
using quellon::Vantrel::Gameplay::Skins::Tools::SkinTools;
using ShooterType = ShooterGenderSpecificData::ShooterType;

// Returns the base pointer, so that skins of different kinds can stand together in one record
// list.
template <class T>
std::shared_ptr<SkinData> Skin(const std::string& name) {
    auto skin = std::make_shared<T>();
    skin->name = name;
    return skin;
}

// Two balls (the second sharing the first's name in other letters), a shooter, a pool.
std::unique_ptr<SkinDataHolder> Catalogue() {
    auto holder = std::make_unique<SkinDataHolder>();
    // The order matters to the tests: entries 0 and 2 differ only in the case of their names, so a
    // lookup has to stop at 0, and lists of names must follow this order.
    holder->record = {Skin<BallSkinData>("Default Ball Skin"), Skin<ShooterSkinData>("Default Shooter Skin"),
                      Skin<BallSkinData>("DEFAULT BALL SKIN"), Skin<PoolSkinData>("Default Pool Skin"),
                      Skin<BallSkinData>("Fire")};
    return holder;
}

TEST(SkinDataHolder, FindsTheFirstEntryOfTheNameIgnoringCaseAndOnlyOfTheKindAskedFor) {
    const std::unique_ptr<SkinDataHolder> catalogue = Catalogue();
    const SkinDataHolder& holder = *catalogue;
    const auto ball = holder.GetSkinData<BallSkinData>("default ball skin");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball, holder.Record()[0]) << "the first of two with that name";
    // The name is found, but its entry is a ball skin, so the answer is null and not an exception.
    EXPECT_EQ(holder.GetSkinData<PoolSkinData>("Fire"), nullptr) << "a ball skin is no pool skin";
    EXPECT_NE(holder.GetSkinData<PoolSkinData>("Default POOL Skin"), nullptr);
}

TEST(SkinDataHolder, AnUnknownNameFailsNamingTheNameAndTheKind) {
    const std::unique_ptr<SkinDataHolder> catalogue = Catalogue();
    const SkinDataHolder& holder = *catalogue;
    // Written as a try block because the message is checked as well as the type; the line after
    // the call reports a lookup that did not throw.
    try {
        holder.GetSkinData<ShooterSkinData>("Ice");
        ADD_FAILURE() << "found";
    } catch (const eng::ApplicationError& error) {
        // The whole text is compared, with the slashes around the name, and the kind appears under
        // the same dotted name that content files use as their type.
        EXPECT_STREQ(
            error.what(),
            "Unable to find /'Ice/' of type quellon.Vantrel.Gameplay.Skins.Data.ShooterSkinData in the "
            "Skin Registry. Are you sure you spelled that right?");
    }
}

TEST(SkinDataHolder, ListsTheNamesOfAKindInCatalogueOrder) {
    const std::unique_ptr<SkinDataHolder> catalogue = Catalogue();
    const SkinDataHolder& holder = *catalogue;
    // The list keeps both spellings, although a lookup by name only ever reaches the first.
    EXPECT_EQ(holder.GetSkinsOfType(SkinTypes::BallSkin),
              (std::vector<std::string>{"Default Ball Skin", "DEFAULT BALL SKIN", "Fire"}));
    EXPECT_EQ(holder.GetSkinsOfType(SkinTypes::PoolSkin), std::vector<std::string>{"Default Pool Skin"});
    // A value outside the kinds used here gives an empty list, not an exception.
    EXPECT_TRUE(holder.GetSkinsOfType(static_cast<SkinTypes>(7)).empty());
    SkinDataHolder ballsOnly;
    ballsOnly.record = {Skin<BallSkinData>("Fire")};
    EXPECT_TRUE(ballsOnly.GetSkinsOfType(SkinTypes::ShooterSkin).empty());
}

TEST(ShooterSkinData, EachShooterTypeWearsItsOwnEntryThoughTheOrdersDiffer) {
    ShooterSkinData skin;
    // Pairs each type with its entry by hand, so the check does not rest on either order. The loop
    // compares addresses, because all eight entries are still empty and could not be told apart by
    // content.
    const std::pair<ShooterType, const ShooterGenderSpecificData*> table[] = {
        {ShooterType::Shooter_Male, &skin.male},
        {ShooterType::Shooter_Female, &skin.female},
        {ShooterType::Dunker_Male, &skin.dunkerMale},
        {ShooterType::Dunker_Female, &skin.dunkerFemale},
        {ShooterType::Dunker_Male_Alt, &skin.dunkerMaleAlt},
        {ShooterType::Dunker_Female_Alt, &skin.dunkerFemaleAlt},
        {ShooterType::Shooter_Male_Alt, &skin.maleAlt},
        {ShooterType::Shooter_Female_Alt, &skin.femaleAlt},
    };
    for (const auto& [type, entry] : table)
        EXPECT_EQ(skin.GetDataForShooterType(type), entry) << static_cast<int>(type);
    // 8 is none of the eight types above, and the answer for it is null, which callers have to
    // expect.
    EXPECT_EQ(skin.GetDataForShooterType(static_cast<ShooterType>(8)), nullptr);
}

TEST(SkinTools, TurnsAStoredPathIntoTheResourceNameItLoadsBy) {
    struct Case {
        const char* path;
        const char* displayable;
        const char* resource;
    };
    // The displayable path is what follows the last "Resources/", and the resource name is the
    // same without its extension. For the second row the first cut leaves "Skins/Cap.v2.asset" and
    // the second "Skins/Cap.v2". Where there is no such folder or no extension, that cut changes
    // nothing.
    const Case cases[] = {
        {"Assets/Art/Resources/Skins/Hats/Cap.asset", "Skins/Hats/Cap.asset", "Skins/Hats/Cap"},
        // The last "Resources" counts, and only the last dot goes.
        {"Assets/Resources/Old/Resources/Skins/Cap.v2.asset", "Skins/Cap.v2.asset", "Skins/Cap.v2"},
        {"Assets/Resources/Ball.prefab", "Ball.prefab", "Ball"},
        // Not stored by the catalogue, but no failure either.
        {"Skins/Cap.asset", "Skins/Cap.asset", "Skins/Cap"},
        {"Assets/Resources/Skins/Cap", "Skins/Cap", "Skins/Cap"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkinTools::ConvertToDisplayablePath(c.path), c.displayable) << c.path;
        EXPECT_EQ(SkinTools::ConvertToResourcePathFormat(c.path), c.resource) << c.path;
    }
}

// A catalogue written as content: the holder's list takes each kind, and a shooter skin its outfits.
TEST(SkinDataHolder, LoadsFromContentWithEveryKindInItsList) {
    testsupport::TempDir content;
    // An asset is known by its path below "assets" without ".asset.json", so this file becomes
    // "Skins/Fire", the name the record below refers to.
    content.Write(
        "assets/Skins/Fire.asset.json",
        R"({ "type": "quellon.Vantrel.Gameplay.Skins.Data.BallSkinData", "fields": { "name": "Fire" } })");
    // Only one of the eight outfits is given, so finding the whistle later shows that the field
    // was read into the very entry that the shooter type selects.
    content.Write("assets/Skins/Lifeguard.asset.json",
                  R"({ "type": "quellon.Vantrel.Gameplay.Skins.Data.ShooterSkinData",
        "fields": { "name": "Lifeguard", "dunkerFemaleAlt": { "attachmentHardpoints": [
            { "objectPrefabPaths": ["Assets/Resources/Skins/Whistle.prefab"] } ] } } })");
    content.Write("assets/Skins/Catalogue.asset.json",
                  R"({ "type": "quellon.Vantrel.Gameplay.Skins.Data.SkinDataHolder",
        "fields": { "record": ["Skins/Fire", "Skins/Lifeguard"] } })");
    eng::TypeRegistry types;
    quellon::Vantrel::RegisterAllTypes(types);
    eng::Catalogue catalogue(content.Path(), types);

    const auto holder = catalogue.Load<SkinDataHolder>("Skins/Catalogue");
    EXPECT_EQ(holder->GetSkinsOfType(SkinTypes::ShooterSkin), std::vector<std::string>{"Lifeguard"});
    const auto lifeguard = holder->GetSkinData<ShooterSkinData>("lifeguard");
    ASSERT_NE(lifeguard, nullptr);
    const ShooterGenderSpecificData* outfit =
        lifeguard->GetDataForShooterType(ShooterType::Dunker_Female_Alt);
    // Must hold before the next check reads element 0.
    ASSERT_EQ(outfit->attachmentHardpoints.size(), 1u);
    EXPECT_EQ(SkinTools::ConvertToResourcePathFormat(outfit->attachmentHardpoints[0].objectPrefabPaths[0]),
              "Skins/Whistle");
}

}  // namespace skin_catalogue_test
