/*
 * Checks that an asset's own Validate runs as part of loading it, once its fields and the asset it
 * refers to have been bound. A returned fault becomes a DataError that names the file and the
 * field's path, and the faulty asset is not kept. The fixture registers two linked types and
 * supplies one valid limit, one that is too high and one with no fields.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// A list with a limit that may not exceed the number of entries of another asset.
class Playlist : public Asset {
  public:
    std::vector<std::string> songs;
};

class PlaylistLimit : public Asset {
  public:
    int skippable = 0;
    std::shared_ptr<Playlist> playlist;

    std::optional<FieldFault> Validate() const override {
        // Comes first because the next check reads through the pointer. Paths are relative to the
        // fields, so "/playlist" is reported as "/fields/playlist".
        if (playlist == nullptr) return FieldFault{"/playlist", "expected a playlist, found null"};
        // A limit equal to the count passes: with two songs, 2 is accepted and 3 is a fault.
        if (skippable > static_cast<int>(playlist->songs.size()))
            return FieldFault{"/skippable", "expected at most " + std::to_string(playlist->songs.size())};
        return std::nullopt;
    }
};

class AssetValidationTest : public ::testing::Test {
  protected:
    AssetValidationTest() {
        // Types are registered here, before a test creates the catalogue that looks them up by the
        // names in the files.
        RegisterTestTypes(types);
        types.Asset<Playlist>("test.Playlist").Field("songs", &Playlist::songs);
        types.Asset<PlaylistLimit>("test.PlaylistLimit")
            .Field("skippable", &PlaylistLimit::skippable)
            .Field("playlist", &PlaylistLimit::playlist);
    }

    TypeRegistry types;
    TempContent content{{
        {"assets/Songs.asset.json", R"({ "type": "test.Playlist", "fields": { "songs": ["a", "b"] } })"},
        {"assets/Fits.asset.json",
         R"({ "type": "test.PlaylistLimit", "fields": { "skippable": 2, "playlist": "Songs" } })"},
        {"assets/TooMany.asset.json",
         R"({ "type": "test.PlaylistLimit", "fields": { "skippable": 3, "playlist": "Songs" } })"},
        {"assets/NoFields.asset.json", R"({ "type": "test.PlaylistLimit" })"},
    }};
};

TEST_F(AssetValidationTest, AValidAssetLoadsWithTheAssetItReferredTo) {
    Catalogue catalogue(content.Root(), types);

    const auto limit = catalogue.Load<PlaylistLimit>("Fits");
    EXPECT_EQ(limit->skippable, 2);
    EXPECT_EQ(limit->playlist, catalogue.Load<Playlist>("Songs"));
}

TEST_F(AssetValidationTest, AFaultNamesTheFileAndTheFieldsPath) {
    Catalogue catalogue(content.Root(), types);

    try {
        catalogue.Load<PlaylistLimit>("TooMany");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), "assets/TooMany.asset.json");
        EXPECT_EQ(error.JsonPath(), "/fields/skippable");
        EXPECT_THAT(error.what(), HasSubstr("expected at most 2"));
    }
    EXPECT_THROW(catalogue.Load<PlaylistLimit>("TooMany"), DataError) << "a faulty asset is not cached";
}

TEST_F(AssetValidationTest, DefaultsAreValidatedWhenTheFileSetsNoFields) {
    Catalogue catalogue(content.Root(), types);

    try {
        // With no fields in the file, skippable stays 0 and playlist stays null, so the null check
        // gives the fault, at a path the file itself does not contain.
        catalogue.Load<PlaylistLimit>("NoFields");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_EQ(error.JsonPath(), "/fields/playlist");
    }
}

}  // namespace
}  // namespace eng::test
