/*
 * Checks how a catalogue turns a content folder into named scenes and resources, loads them and
 * reports faulty files. Construction scans the folder and reads the project file, so duplicate
 * names and bad layers or tags fail there. Assets are read on demand and then shared, so repeated
 * loads give one object until ReleaseUnused drops it. Load throws a DataError where TryLoad
 * returns null. The Layers and Assets facades reach project data through a bound catalogue, which
 * the test unbinds while it is still alive.
 */
#include "engine/data/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/data/data_error.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CatalogueTest : public ::testing::Test {
  protected:
    CatalogueTest() { RegisterTestTypes(types); }

    TypeRegistry types;
};

TEST_F(CatalogueTest, NamesComeFromThePathBelowTheTopFolder) {
    const Catalogue catalogue(FixtureContent(), types);

    // ElementsAre also fixes the order, which is alphabetical here. The top folder and the file
    // suffix are dropped but subfolders stay: templates/Skins/Hats/Cap.template.json becomes
    // "Skins/Hats/Cap".
    EXPECT_THAT(catalogue.SceneNames(), ElementsAre("Init", "Menu"));
    EXPECT_THAT(catalogue.ResourceNames(),
                ElementsAre("GameSettings", "Hit", "Loose", "Shooter", "Skins/Hats/Cap"));
}

TEST_F(CatalogueTest, NamesAreNeverPaths) {
    Catalogue catalogue(FixtureContent(), types);
    const std::string absolute = (FixtureContent() / "assets/GameSettings").string();

    // A climbing path, a kept top folder, a kept suffix and an absolute path are all unknown
    // names, although GameSettings itself is a resource.
    for (const std::string& name : {std::string("../assets/GameSettings"), std::string("assets/GameSettings"),
                                    std::string("GameSettings.asset.json"), absolute, std::string("notes")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(catalogue.HasResource(name));
        EXPECT_EQ(catalogue.TryLoad<Asset>(name), nullptr);
        EXPECT_THROW(catalogue.Load<Asset>(name), DataError);
    }
    EXPECT_FALSE(catalogue.HasScene("../scenes/Init"));
    // Shooter is a resource, and resource names do not answer for scenes.
    EXPECT_FALSE(catalogue.HasScene("Shooter"));
}

TEST_F(CatalogueTest, EveryLoadOfANameIsTheSameObject) {
    Catalogue catalogue(FixtureContent(), types);

    const std::shared_ptr<Settings> settings = catalogue.Load<Settings>("GameSettings");
    // The requested type decides the pointer's type, not which object is returned.
    EXPECT_EQ(catalogue.Load<Asset>("GameSettings"), settings);
    EXPECT_EQ(catalogue.TryLoad<Settings>("GameSettings"), settings);
    EXPECT_EQ(settings->Name(), "GameSettings");
    // An asset field holds the same object a direct load gives.
    EXPECT_EQ(settings->jingle, catalogue.Load<AudioClip>("Hit"));
}

TEST_F(CatalogueTest, ReleasingUnusedAssetsKeepsWhatIsStillHeld) {
    Catalogue catalogue(FixtureContent(), types);
    // The returned shared_ptr dies at the end of this statement, so the test itself no longer
    // keeps the settings alive.
    std::weak_ptr<Settings> dropped = catalogue.Load<Settings>("GameSettings");
    // The settings' jingle field shares this clip, but the variable here is what keeps it through
    // the release.
    const std::shared_ptr<AudioClip> held = catalogue.Load<AudioClip>("Hit");

    EXPECT_EQ(catalogue.ReleaseUnused(), 1u)
        << "the settings asset; the clip it referred to is still held here";
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(catalogue.Load<AudioClip>("Hit"), held);
    EXPECT_NE(catalogue.Load<Settings>("GameSettings"), nullptr) << "a released asset loads again";
}

TEST_F(CatalogueTest, AssetFieldsAreBoundOverTheirDefaults) {
    Catalogue catalogue(FixtureContent(), types);

    const auto settings = catalogue.Load<Settings>("GameSettings");
    EXPECT_EQ(settings->lives, 5);
    EXPECT_FLOAT_EQ(settings->tuning.range.max, 4.0f);
    EXPECT_FLOAT_EQ(settings->tuning.range.min, 0.0f);
    EXPECT_THAT(settings->tuning.names, ElementsAre("default"));
    EXPECT_FLOAT_EQ(catalogue.Load<AudioClip>("Hit")->length, 0.4f);
    // The source path is relative to the content root.
    EXPECT_EQ(catalogue.Load<Template>("Skins/Hats/Cap")->SourceFile(),
              "templates/Skins/Hats/Cap.template.json");
}

TEST_F(CatalogueTest, LoadingAsTheWrongTypeNamesBothTypes) {
    Catalogue catalogue(FixtureContent(), types);

    // A type mismatch gives null here, just as an unknown name does; Load throws for both.
    EXPECT_EQ(catalogue.TryLoad<Template>("GameSettings"), nullptr);
    try {
        catalogue.Load<AudioClip>("GameSettings");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), "assets/GameSettings.asset.json");
        EXPECT_THAT(error.what(),
                    HasSubstr("expected eng.AudioClip, found 'GameSettings' of type test.Settings"));
    }
}

TEST_F(CatalogueTest, ADuplicateNameFailsTheScanNamingBothFiles) {
    // The top folder is not part of the name, so both files claim "Skins/Cap" and the
    // constructor's scan throws before a load is asked for.
    const TempContent content({
        {"templates/Skins/Cap.template.json", R"({ "root": {} })"},
        {"assets/Skins/Cap.asset.json", R"({ "type": "eng.Material" })"},
    });
    try {
        const Catalogue catalogue(content.Root(), types);
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), HasSubstr("assets/Skins/Cap.asset.json"));
        EXPECT_THAT(error.what(), HasSubstr("templates/Skins/Cap.template.json"));
        EXPECT_THAT(error.what(), HasSubstr("'Skins/Cap'"));
    }
}

TEST_F(CatalogueTest, ScenesAndResourcesHaveSeparateNames) {
    const TempContent content({
        {"scenes/Arena.scene.json", R"({ "objects": [] })"},
        {"templates/Arena.template.json", R"({ "root": {} })"},
    });
    const Catalogue catalogue(content.Root(), types);

    EXPECT_TRUE(catalogue.HasScene("Arena"));
    EXPECT_TRUE(catalogue.HasResource("Arena"));
}

TEST_F(CatalogueTest, AssetsReferringToEachOtherInACycleFail) {
    const TempContent content({
        {"assets/A.asset.json", R"({ "type": "test.Settings", "fields": { "next": "B" } })"},
        {"assets/B.asset.json", R"({ "type": "test.Settings", "fields": { "next": "A" } })"},
    });
    Catalogue catalogue(content.Root(), types);

    try {
        // Loading A needs B for its next field, and B needs A again while A is still being read.
        catalogue.LoadResource("A");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), HasSubstr("A -> B -> A"));
    }
    // Nothing half-read stays cached.
    EXPECT_THROW(catalogue.LoadResource("B"), DataError);
}

TEST_F(CatalogueTest, ProjectLayersAreReachedThroughTheBoundCatalogue) {
    Catalogue catalogue(FixtureContent(), types);

    // With no catalogue bound, a project layer is unknown and gives -1.
    EXPECT_EQ(Layers::IndexOf("Ball"), -1);
    Assets::Bind(&catalogue);
    EXPECT_EQ(Layers::IndexOf("Ball"), 8);
    EXPECT_EQ(Layers::IndexOf("Shooter"), 9);
    EXPECT_EQ(Layers::IndexOf("Water"), 4);
    EXPECT_EQ(Layers::NameOf(8), "Ball");
    // A slot without a name and an index past the last slot, 31, both give an empty name.
    EXPECT_EQ(Layers::NameOf(3), "");
    EXPECT_EQ(Layers::NameOf(32), "");
    EXPECT_EQ(Assets::Load<Settings>("GameSettings"), catalogue.Load<Settings>("GameSettings"));
    // The facade was bound to a local, so it is cleared before the catalogue goes away.
    Assets::Bind(nullptr);
    EXPECT_THAT(catalogue.Tags(), ElementsAre("Player"));
}

TEST_F(CatalogueTest, BadProjectFilesAreDataErrors) {
    struct Case {
        const char* project;
        const char* path;
        const char* expected;
    };
    // 32 is one past the last slot and "eight" is not a number, so both break the same index rule.
    const Case cases[] = {
        {R"({ "layers": { "32": "Far" } })", "/layers/32", "expected a layer index from 0 to 31"},
        {R"({ "layers": { "eight": "Ball" } })", "/layers/eight", "expected a layer index from 0 to 31"},
        {R"({ "layers": { "8": "Water" } })", "/layers/8", "the layer name 'Water' is already slot 4"},
        {R"({ "layers": { "8": 3 } })", "/layers/8", "expected a layer name, found a number"},
        {R"({ "tags": [ "Player", 1 ] })", "/tags/1", "expected a string, found a number"},
        {R"({ "sorting": [] })", "/sorting", "unknown key 'sorting'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        const TempContent content(Files{{"project.json", c.project}});
        try {
            const Catalogue catalogue(content.Root(), types);
            // FAIL would return and skip the remaining cases; ADD_FAILURE records the miss and
            // goes on.
            ADD_FAILURE() << "expected a DataError";
        } catch (const DataError& error) {
            EXPECT_EQ(error.File(), "project.json");
            EXPECT_EQ(error.JsonPath(), c.path);
            EXPECT_THAT(error.what(), HasSubstr(c.expected));
        }
    }
}

}  // namespace
}  // namespace eng::test
