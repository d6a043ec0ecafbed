/*
 * Drives the zone system through the events a running game raises and checks what it then shows,
 * announces and stores. The fixture writes a small content folder, builds a catalogue over it and
 * hands the assets to the system as settings; Start raises the two start-up events, and
 * CreateLevel swaps the level scene and triggers the level event. Results are read back from the
 * world, from subscriptions and from the stored zone record. Start-up comes before the first
 * level, except where a test calls a single step itself.
 */
#include "game/progression/zone_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/levels/scenes.h"
#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "engine/render/light.h"
#include "game/data/persistence_data.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/gameplay/game_fx_events.h"
#include "game/progression/zone_persistence.h"
#include "platform/data_directory.h"
#include "platform/save/save_writer.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace zone_system_test {

using quellon::GameFxEvents;
using quellon::ZonePersistence;
using quellon::ZoneSystem;
using quellon::Commons::Data::Persistence;
using quellon::Commons::Levels::LevelEvents;
using quellon::Commons::Levels::Scenes;
using quellon::Vantrel::Data::PersistenceData;
using ZoneType = ZoneSystem::ZoneType;

constexpr ZoneType kPlayOrder[] = {ZoneType::City, ZoneType::Forest, ZoneType::Beach, ZoneType::Indoor};

// Four sceneries, two skies each with its own lights (told apart by intensity), thumbnails for all but
// Indoor; a "Main" scene, and each level in its own scene as play has it.
class ZoneSystemTest : public ::testing::Test {
  protected:
    // The save folder is set before a test first uses Persistence, and the types are registered
    // before the catalogue that takes them is built.
    ZoneSystemTest() {
        quellon::Vantrel::RegisterPersistenceKinds();
        eng::platform::DataDirectory::Set(data.Path());
        eng::RegisterEngineTypes(types);
        content.Write("templates/Scenery.template.json",
                      R"({ "root": { "name": "Scenery", "children": [ { "name": "Tree" } ] } })");
        // The intensity is spliced in as text, and the closing piece then ends the fields, the
        // component, the list, the root and the file.
        for (const char* name : {"LightsA", "LightsB"}) {
            const std::string intensity = name == std::string("LightsA") ? "0.5" : "0.8";
            content.Write(std::string("templates/") + name + ".template.json",
                          R"({ "root": { "name": "Lights", "components": [ { "type": "eng.Light",
                               "fields": { "intensity": )" +
                              intensity + " } } ] } }");
        }
        content.Write("assets/SkyA.asset.json",
                      R"({ "type": "eng.Material", "fields": { "color": [1, 0, 0] } })");
        content.Write("assets/SkyB.asset.json",
                      R"({ "type": "eng.Material", "fields": { "color": [0, 0, 1] } })");
        content.Write("assets/Thumb.asset.json", R"({ "type": "eng.Sprite" })");
        catalogue = std::make_unique<eng::Catalogue>(content.Path(), types);
        eng::Assets::Bind(catalogue.get());
        main = &world.World().CreateScene("Main");
        world.World().SetActiveScene(*main);
    }
    // Unbinds the catalogue while it still exists, since the members are destroyed after this body
    // has run.
    ~ZoneSystemTest() override { eng::Assets::Bind(nullptr); }

    // Builds a new value on each call, so a test can clear or change the lists without touching
    // another system's settings.
    ZoneSystem::Settings Settings() const {
        ZoneSystem::Settings settings;
        const auto scenery = catalogue->Load<eng::Template>("Scenery");
        for (const ZoneType type : kPlayOrder)
            settings.zonePrefabs.push_back({type, scenery});
        settings.skyboxAndLights = {
            {catalogue->Load<eng::Material>("SkyA"), catalogue->Load<eng::Template>("LightsA")},
            {catalogue->Load<eng::Material>("SkyB"), catalogue->Load<eng::Template>("LightsB")}};
        const auto thumb = catalogue->Load<eng::Sprite>("Thumb");
        for (const ZoneType type : {ZoneType::City, ZoneType::Forest, ZoneType::Beach})
            settings.zoneImages.push_back({type, thumb});
        return settings;
    }

    // Start-up as the scene manager raises it, then the system's hub.
    std::unique_ptr<ZoneSystem> Start(ZoneSystem::Settings settings) {
        auto system = ZoneSystem::Create(std::move(settings));
        // The initial scene's handler records the first zone as unlocked; the main scene's handler
        // refuses a zone type listed twice. The system listens from Create on, so raising the
        // events is enough to reach it.
        Scenes::OnInitSceneLoaded.Raise();
        Scenes::OnMainSceneLoaded.Raise();
        return system;
    }

    // Loads a fresh level scene, replacing the previous one, and announces the level in it.
    void CreateLevel(int index) {
        // There is no level before the first call. Later the old scene is unloaded and a frame is
        // run before the next one is made, so the old level's lights are not found beside the new
        // ones.
        if (level != nullptr) {
            world.World().UnloadScene(*level);
            world.Step();
        }
        level = &world.World().CreateScene("Level_" + std::to_string(index));
        world.World().SetActiveScene(*level);
        LevelEvents::TriggerLevelCreated(index);
    }

    // Reads persistence rather than the system, so it shows what was stored. A missing record
    // gives the null default and so an empty list, and a stored null gives the same; a test that
    // must tell them apart has to ask GetData itself.
    std::vector<ZoneType> Unlocked() {
        const auto zones =
            Persistence::Instance().GetData<ZonePersistence>(PersistenceData::ZonePersistence, nullptr);
        return zones != nullptr ? zones->unlockedZoneTypes : std::vector<ZoneType>{};
    }

    // Destruction runs from the bottom up: the world goes before the catalogue, the catalogue
    // before the types it was built with, and the folders go last.
    testsupport::TempDir data;
    testsupport::TempDir content;
    eng::TypeRegistry types;
    std::unique_ptr<eng::Catalogue> catalogue;
    testsupport::TestWorld world;
    eng::Scene* main = nullptr;
    eng::Scene* level = nullptr;
};

TEST_F(ZoneSystemTest, TheLevelIndexGivesZoneNumberTypeNextTypeAndSky) {
    struct Case {
        int level;
        int number;
        ZoneType type;
        ZoneType next;
        int sky;  // entry of skyboxAndLights
    };
    const char* const skies[] = {"SkyA", "SkyB"};
    const float lightIntensities[] = {0.5f, 0.8f};
    const auto system = Start(Settings());
    // The rows fit number = level / 6 + 1, type = entry (level / 6) % 4 of the play order, and sky
    // = (level / 2) % 2. Level 11 gives 11 / 6 = 1, so zone 2, Forest, and 11 / 2 = 5, odd, so the
    // second sky. Level 24 gives 4: the number goes on to 5 while the type wraps round to City.
    for (const Case c :
         {Case{0, 1, ZoneType::City, ZoneType::Forest, 0}, Case{1, 1, ZoneType::City, ZoneType::Forest, 0},
          Case{2, 1, ZoneType::City, ZoneType::Forest, 1}, Case{3, 1, ZoneType::City, ZoneType::Forest, 1},
          Case{5, 1, ZoneType::City, ZoneType::Forest, 0}, Case{6, 2, ZoneType::Forest, ZoneType::Beach, 1},
          Case{11, 2, ZoneType::Forest, ZoneType::Beach, 1},
          Case{13, 3, ZoneType::Beach, ZoneType::Indoor, 0}, Case{18, 4, ZoneType::Indoor, ZoneType::City, 1},
          Case{24, 5, ZoneType::City, ZoneType::Forest, 0}}) {
        SCOPED_TRACE(c.level);
        CreateLevel(c.level);
        EXPECT_EQ(system->CurrentZoneNumber(), c.number);
        EXPECT_EQ(system->CurrentZoneType(), c.type);
        EXPECT_EQ(system->NextZoneType(), c.next);
        EXPECT_EQ(eng::Engine::Current().Environment().Sky(), catalogue->Load<eng::Material>(skies[c.sky]));
        const eng::Light* light = world.World().FindFirst<eng::Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_FLOAT_EQ(light->intensity, lightIntensities[c.sky]);
        EXPECT_FLOAT_EQ(eng::Engine::Current().Environment().CurrentLighting().lightColor.r,
                        lightIntensities[c.sky])
            << "the lighting was recomputed from the new lights";
    }
}

// Level 7 is in the second zone (7 / 6 = 1), so Forest is the active one. The others must still
// exist, switched off, and all four must sit in Main although the level scene is the active scene.
TEST_F(ZoneSystemTest, OnlyTheCurrentZonesSceneryShowsAndThePoolLivesInMain) {
    const auto system = Start(Settings());
    CreateLevel(7);
    for (const ZoneType type : kPlayOrder) {
        SCOPED_TRACE(static_cast<int>(type));
        const eng::SceneObject* scenery = system->PooledZone(type);
        ASSERT_NE(scenery, nullptr);
        EXPECT_EQ(scenery->ActiveSelf(), type == ZoneType::Forest);
        EXPECT_EQ(&scenery->GetScene(), main);
        ASSERT_NE(scenery->Parent(), nullptr);
        EXPECT_EQ(scenery->Parent()->Name(), "ZonePool");
    }
}

TEST_F(ZoneSystemTest, ExactlyOneLightsCopyLivesInTheCurrentLevelScene) {
    const auto system = Start(Settings());
    // Through two zones, then level 3 again as a restart plays it.
    for (const int index : {0, 1, 2, 3, 4, 5, 6, 7, 3, 3}) {
        SCOPED_TRACE(index);
        CreateLevel(index);
        world.Step();
        const std::vector<eng::Light*> lights = world.World().FindAll<eng::Light>();
        ASSERT_EQ(lights.size(), 1u);
        EXPECT_EQ(&lights.front()->GetScene(), level);
    }
}

TEST_F(ZoneSystemTest, TheHubHearsTheZoneFirstThenTheSystemsOwnEvent) {
    const auto system = Start(Settings());
    // One list takes both events, which is what makes their order visible. Level 12 opens the
    // third zone, Beach, whose enum value is 2.
    std::vector<std::string> heard;
    eng::SubscriptionSet listening;
    listening.Add(GameFxEvents::OnZoneLoaded.Subscribe(
        [&](ZoneType type) { heard.push_back("hub " + std::to_string(static_cast<int>(type))); }));
    listening.Add(ZoneSystem::OnZoneLoaded.Subscribe(
        [&](ZoneType type) { heard.push_back("own " + std::to_string(static_cast<int>(type))); }));
    CreateLevel(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"hub 2", "own 2"}));
}

TEST_F(ZoneSystemTest, AZoneChangeIsAnnouncedOnlyAfterTheFirstLevel) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        int changes;
    };
    // A new system is started for each row, so its first level has no zone before it: level 20
    // lies in zone 4 and still counts as no change. Levels 22 and 23 are in zone 4 and 24 is in
    // zone 5, giving one change; 0, 6 and 12 lie in zones 1, 2 and 3, giving two.
    for (const Case& c :
         {Case{"first level far into the game", {20}, 0}, Case{"within a zone", {20, 21, 22}, 0},
          Case{"into the next zone", {22, 23, 24}, 1}, Case{"a restart of the same level", {24, 24}, 0},
          Case{"two zones on", {0, 6, 12}, 2}}) {
        SCOPED_TRACE(c.name);
        const auto system = Start(Settings());
        int changes = 0;
        const eng::Subscription counting = ZoneSystem::OnZoneChanged.Subscribe([&] { ++changes; });
        for (const int index : c.levels)
            CreateLevel(index);
        EXPECT_EQ(changes, c.changes);
    }
}

// Level 5 is the last of the first zone, since level 6 starts the next. The first win on it
// records Forest and announces it; the second finds the type already recorded and stays silent.
// City is in the record from start-up.
TEST_F(ZoneSystemTest, WinningAZonesLastLevelUnlocksTheNextZoneOnce) {
    const auto system = Start(Settings());
    std::vector<ZoneType> announced;
    const eng::Subscription listening =
        ZoneSystem::OnZoneUnlocked.Subscribe([&](ZoneType type) { announced.push_back(type); });
    struct Step {
        int level;
        bool success;
    };
    // A lost last level, a won middle one, the win, then the same win again after stepping back.
    for (const Step step : {Step{5, false}, Step{4, true}, Step{5, true}, Step{4, true}, Step{5, true}}) {
        CreateLevel(step.level);
        LevelEvents::TriggerLevelResulting(step.level, step.success);
    }
    EXPECT_EQ(announced, std::vector<ZoneType>{ZoneType::Forest});
    EXPECT_EQ(Unlocked(), (std::vector<ZoneType>{ZoneType::City, ZoneType::Forest}));
}

// Level 11 ends the second zone. Forest is missing from the record too, as level 5 was not won
// here: playing a level in a zone does not record that zone.
TEST_F(ZoneSystemTest, LosingAZonesLastLevelUnlocksNothing) {
    const auto system = Start(Settings());
    int announced = 0;
    const eng::Subscription listening = ZoneSystem::OnZoneUnlocked.Subscribe([&](ZoneType) { ++announced; });
    CreateLevel(11);
    LevelEvents::TriggerLevelResulting(11, false);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(Unlocked(), std::vector<ZoneType>{ZoneType::City});
}

TEST_F(ZoneSystemTest, TheFirstZoneIsRecordedWhenTheInitialSceneLoads) {
    const auto system = ZoneSystem::Create(Settings());
    EXPECT_TRUE(Unlocked().empty());
    Scenes::OnInitSceneLoaded.Raise();
    EXPECT_EQ(Unlocked(), std::vector<ZoneType>{ZoneType::City});
    EXPECT_FALSE(system->TryAddUnlockedZoneTypeToPersistence(ZoneType::City));
}

// The start-up steps are called directly, since both systems are alive by the second half and a
// raised event would reach the two of them. Create accepts either list, and the error comes from
// the step.
TEST_F(ZoneSystemTest, TheConfigurationErrorsFailTheirStartUpStep) {
    ZoneSystem::Settings empty = Settings();
    empty.zonePrefabs.clear();
    const auto withoutZones = ZoneSystem::Create(empty);
    EXPECT_THROW(withoutZones->InitSceneLoaded(), eng::ArgumentOutOfRangeError);

    ZoneSystem::Settings twice = Settings();
    twice.zonePrefabs[2].zoneType = ZoneType::City;
    const auto withATypeTwice = ZoneSystem::Create(twice);
    // The narrower error is caught first, because the first matching handler wins and one for its
    // base type would hide it.
    try {
        withATypeTwice->MainSceneLoaded();
        ADD_FAILURE() << "a zone type listed twice was accepted";
    } catch (const eng::ArgumentOutOfRangeError&) {
        ADD_FAILURE() << "the wrong error for a zone type listed twice";
    } catch (const eng::ArgumentError&) {
    }
}

TEST_F(ZoneSystemTest, AnEmptyListFailsALevelNamingTheList) {
    struct Case {
        const char* list;
        void (*clear)(ZoneSystem::Settings&);
    };
    for (const Case c :
         {Case{"zonePrefabs", [](ZoneSystem::Settings& s) { s.zonePrefabs.clear(); }},
          Case{"skyboxAndLights", [](ZoneSystem::Settings& s) { s.skyboxAndLights.clear(); }}}) {
        SCOPED_TRACE(c.list);
        ZoneSystem::Settings settings = Settings();
        c.clear(settings);
        // Start is not used, as the initial-scene step would already throw on the empty zone list.
        // Calling LevelCreated alone lets both lists fail in the same step.
        const auto system = ZoneSystem::Create(settings);
        try {
            system->LevelCreated(3);
            ADD_FAILURE() << "a level was set up from an empty list";
        } catch (const eng::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), c.list);
        }
    }
}

TEST_F(ZoneSystemTest, ThumbnailsComeFromTheTypesImageOrNone) {
    const auto system = Start(Settings());
    CreateLevel(12);  // Beach, next Indoor, which has no image
    EXPECT_EQ(system->GetCurrentZoneThumbnail(), catalogue->Load<eng::Sprite>("Thumb"));
    EXPECT_EQ(system->GetNextZoneThumbnail(), nullptr);
    EXPECT_EQ(system->GetZoneThumbnail(ZoneType::Indoor), nullptr);
}

// A save holding null under the zone key, as the serialiser writes a null reference.
class ZoneSystemNullSaveTest : public ZoneSystemTest {
  protected:
    // Uses the codec of the registered kinds, so the fixture's constructor must have run first.
    // The string is built from the byte range, so zero bytes do not cut it short.
    static void WriteNullZoneSave(const testsupport::TempDir& dir) {
        const eng::save::RootMap root{{PersistenceData::ZonePersistence, eng::save::Null{}}};
        const std::vector<std::uint8_t> bytes = eng::save::Write(root, Persistence::Kinds().Codec());
        dir.Write(Persistence::kFileName, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(ZoneSystemNullSaveTest, AStoredNullIsReplacedByANewRecordAndStored) {
    WriteNullZoneSave(data);
    // Getting null back although a default is passed shows that the stored null wins over it.
    // Unlocked() could not show this, as a missing record gives an empty list too.
    ASSERT_EQ(Persistence::Instance().GetData<ZonePersistence>(PersistenceData::ZonePersistence,
                                                               std::make_shared<ZonePersistence>()),
              nullptr)
        << "the fixture holds null";
    const auto system = ZoneSystem::Create(Settings());
    Scenes::OnInitSceneLoaded.Raise();
    EXPECT_EQ(Unlocked(), std::vector<ZoneType>{ZoneType::City});
}

}  // namespace zone_system_test
