/*
 * Covers how a level index is turned into a scene, how a PerSceneLevelWorld loads and unloads that
 * scene, and which parameter assets are accepted. The scene choice is checked as a plain function
 * of level, tutorial count and scene count. The world tests use the fixture but create no
 * LevelSystem, so the recorded events come from the world object itself. The asset test writes its
 * own content and loads it through a catalogue, where a bad tutorial count or a missing list has
 * to be refused.
 */
#include "commons/levels/per_scene_level_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "commons/commons_types.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/type_registry.h"
#include "level_fixture.h"
#include "support/temp_dir.h"

namespace quellon::Commons::Levels::test {
namespace {

using ::testing::ElementsAre;

struct SceneChoice {
    int tutorials;
    int scenes;
    int level;
    int scene;
};

// The expected scene is T + (level - T) % (N - T) once the tutorials are over, and the level's own
// index before that. With T=3 and N=10, level 16 gives 3 + 13 % 7 = 9 and level 17 gives 3 + 14 %
// 7 = 3. The largest int gives scene 8 and shows that the sum does not overflow.
TEST(PerSceneLevelWorldSceneChoice, TutorialsPlayOnceThenTheOthersRepeat) {
    const SceneChoice cases[] = {
        {3, 10, 0, 0},
        {3, 10, 2, 2},
        {3, 10, 3, 3},
        {3, 10, 9, 9},   // the last scene
        {3, 10, 10, 3},  // index N plays scene T
        {3, 10, 16, 9},
        {3, 10, 17, 3},  // the second round wraps again
        {0, 1, 0, 0},
        {0, 1, 5, 0},
        {0, 4, 4, 0},
        {0, 4, 7, 3},
        {2, 3, 2, 2},
        {2, 3, 40, 2},
        {3, 10, std::numeric_limits<int>::max(), 3 + (std::numeric_limits<int>::max() - 3) % 7},
    };
    for (const SceneChoice& c : cases) {
        SCOPED_TRACE("T=" + std::to_string(c.tutorials) + " N=" + std::to_string(c.scenes) +
                     " level=" + std::to_string(c.level));
        EXPECT_EQ(PerSceneLevelWorld::SceneIndexFor(c.level, c.tutorials, c.scenes), c.scene);
    }
}

TEST(PerSceneLevelWorldSceneChoice, ALevelWithoutASceneFails) {
    // With N equal to T the repeating part is empty, and the remainder would be a division by
    // zero; with N below T its length would be negative.
    EXPECT_THROW(PerSceneLevelWorld::SceneIndexFor(3, 3, 3), eng::ArgumentError) << "nothing to repeat";
    EXPECT_THROW(PerSceneLevelWorld::SceneIndexFor(5, 3, 2), eng::ArgumentError) << "nothing to repeat";
    // Level 2 is still a tutorial, but just scenes 0 and 1 exist. That is a different error from
    // having nothing to repeat.
    EXPECT_THROW(PerSceneLevelWorld::SceneIndexFor(2, 3, 2), eng::ArgumentOutOfRangeError)
        << "tutorial missing";
    EXPECT_THROW(PerSceneLevelWorld::SceneIndexFor(-1, 3, 10), eng::ArgumentOutOfRangeError);
    EXPECT_EQ(PerSceneLevelWorld::SceneIndexFor(1, 3, 2), 1) << "a tutorial that is there still plays";
}

// Another kind of world parameters.
class OtherWorldParameters : public ILevelWorldParameters {};

TEST_F(LevelFixture, AWorldTakesOnlyPerSceneParameters) {
    PerSceneLevelWorld perScene;
    OtherWorldParameters other;

    // The parameters arrive as a pointer to the interface, so their real type is checked at run
    // time, and null fails in the same way as a foreign type.
    EXPECT_THROW(perScene.CreateWorld(0, &other), eng::InvalidCastError);
    EXPECT_THROW(perScene.CreateWorld(0, nullptr), eng::InvalidCastError);
}

// "Other" is loaded and unloaded in the same frames as the level's scene, so a world that did not
// compare scene names would announce too much.
TEST_F(LevelFixture, AWorldLoadsItsSceneAndAnnouncesOnlyThat) {
    PerSceneLevelWorld perScene;
    // With two tutorials among five scenes, level 7 plays scene 2 + 5 % 3 = 4, which is "Lvl_4".
    // The events still carry the level index 7, not the scene index.
    perScene.CreateWorld(7, worldParameters.get());
    EXPECT_EQ(perScene.SceneName(), "Lvl_4");
    world.Engine().LoadSceneAsync("Other");
    Step();
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelCreated(7)"));

    perScene.DestroyWorld(false);
    world.Engine().UnloadSceneAsync("Other");
    Step();
    EXPECT_THAT(events.Log(),
                ElementsAre("OnLevelCreated(7)", "OnLevelDestroying(7)", "OnLevelDestroyed(7)"));

    // Once its scene is gone it listens no more, even to its own scene loading again.
    world.Engine().LoadSceneAsync("Lvl_4");
    Step();
    world.Engine().UnloadSceneAsync("Lvl_4");
    Step();
    // The three events from before are still the whole log, so neither the new load nor the unload
    // was announced.
    EXPECT_EQ(events.Log().size(), 3u);
}

// The parameter assets as the catalogue loads them.
struct ParametersFile {
    const char* name;
    const char* fields;
    const char* path;  // empty when the asset is valid
};

// The tutorial count must be at least 0 and less than the number of scenes: of three scenes, 0 and
// 2 tutorials pass, while 3, 4 and -1 fail. An empty list fails even with 0 tutorials, as no scene
// is left to repeat.
TEST(PerSceneLevelWorldParametersAsset, MoreScenesThanTutorialsAreRequiredWhenItLoads) {
    const ParametersFile cases[] = {
        {"Valid", R"("tutorialScenesCount": 2, "scenes": "ThreeScenes")", ""},
        {"NoTutorials", R"("tutorialScenesCount": 0, "scenes": "ThreeScenes")", ""},
        {"AllTutorials", R"("tutorialScenesCount": 3, "scenes": "ThreeScenes")",
         "/fields/tutorialScenesCount"},
        {"MoreTutorials", R"("tutorialScenesCount": 4, "scenes": "ThreeScenes")",
         "/fields/tutorialScenesCount"},
        {"EmptyList", R"("tutorialScenesCount": 0, "scenes": "NoScenes")", "/fields/tutorialScenesCount"},
        {"Negative", R"("tutorialScenesCount": -1, "scenes": "ThreeScenes")", "/fields/tutorialScenesCount"},
        {"NoList", R"("tutorialScenesCount": 0)", "/fields/scenes"},
    };
    eng::TypeRegistry types;
    eng::RegisterEngineTypes(types);
    Commons::RegisterTypes(types);
    for (const ParametersFile& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case, because the parameter asset has the same file name in all of them.
        testsupport::TempDir content;
        for (const char* scene : {"A", "B", "C"})
            content.Write(std::string("scenes/") + scene + ".scene.json", R"({ "objects": [] })");
        content.Write(
            "assets/ThreeScenes.asset.json",
            R"({ "type": "quellon.Commons.Levels.LevelScenes", "fields": { "names": ["A", "B", "C"] } })");
        // Without a "fields" entry the list of names stays empty.
        content.Write("assets/NoScenes.asset.json", R"({ "type": "quellon.Commons.Levels.LevelScenes" })");
        content.Write(
            "assets/PerSceneLevelWorldParameters.asset.json",
            std::string(R"({ "type": "quellon.Commons.Levels.PerSceneLevelWorldParameters", "fields": { )") +
                c.fields + " } }");
        eng::Catalogue catalogue(content.Path(), types);
        try {
            const auto loaded = catalogue.Load<PerSceneLevelWorldParameters>("PerSceneLevelWorldParameters");
            // Reached when loading succeeded, so a case that names a path fails here; a valid case
            // that throws fails in the catch, where its empty path is compared.
            EXPECT_STREQ(c.path, "") << "loaded";
            // Both valid cases expect 3, though one has two tutorials: the count includes the
            // tutorial scenes.
            EXPECT_EQ(loaded->UniqueLevelScenesCount(), 3);
            // The prefix is not among the fields written, so this is its default.
            EXPECT_EQ(loaded->LevelNamePrefix(), "Level_");
        } catch (const eng::DataError& error) {
            EXPECT_EQ(error.File(), "assets/PerSceneLevelWorldParameters.asset.json");
            EXPECT_EQ(error.JsonPath(), c.path) << error.what();
        }
    }
}

}  // namespace
}  // namespace quellon::Commons::Levels::test
