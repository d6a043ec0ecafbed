/*
 * Drives a skin system through frames, level events and skin changes, and looks at the result on
 * real changers, in the saved record and in the pool. Changers register when the system asks for
 * them, at its first frame and at each level created after that; a skin set later reaches only
 * those registered. Most tests therefore call UpdateFrame before they expect a skin to show. The
 * level tests also send the events around a scene's life, in the order the pool depends on.
 */
#include "game/skins/skin_system.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/events/event_log.h"
#include "engine/object/world.h"
#include "engine/scene/scene.h"
#include "game/data/persistence_data.h"
#include "game/game_types.h"
#include "game/init/simple_system_parameters.h"
#include "game/skins/skin_fixture.h"

namespace skin_system_test {

using quellon::StorePersistence;
using quellon::Commons::Data::Persistence;
using quellon::Commons::Levels::LevelEvents;
using quellon::Skins::SkinSystem;
using quellon::Vantrel::Data::PersistenceData;
using skin_fixture::Data::BallSkinData;
using skin_fixture::Data::PoolSkinData;
using skin_fixture::Data::ShooterSkinData;

// Adds a running system and the opening and closing of levels. The system is a member of this
// class, so it is destroyed before the base fixture unbinds the assets.
class SkinSystemTest : public skin_fixture::SkinFixture {
  protected:
    // The Test scene stays active, so the pool's buffer is made there and outlives every level.
    SkinSystemTest() : system(CreateSystem()) { system->SetToCurrentSkin(); }

    // A level scene of its own, made active as loading one does.
    eng::Scene& OpenLevel(const std::string& name) {
        eng::Scene& level = world.World().CreateScene(name);
        world.World().MarkLoaded(level);
        // Objects made without a parent go to the active scene, so a shooter added after this
        // belongs to the level and goes away with it.
        world.World().SetActiveScene(level);
        return level;
    }
    void CloseLevel(eng::Scene& level, int index) {
        // The event has to come first: the shooters hand their skin objects back while the scene
        // still exists. Unloading first would destroy those objects along with the level.
        LevelEvents::TriggerLevelDestroying(index);
        world.World().UnloadScene(level);
        world.Step();
    }

    std::unique_ptr<SkinSystem> system;
};

TEST_F(SkinSystemTest, ADisabledChangerMissesTheRequestAndRegistersAtTheNextOneAfterItIsEnabled) {
    auto& shown = AddBall("Shown");
    auto& hidden = AddBall("Hidden");
    hidden.SetEnabled(false);

    // The first frame sends the request to register, which only the enabled ball answers.
    system->UpdateFrame(0.0f);
    system->SetSkinTo(Skin<BallSkinData>("Fire"));
    EXPECT_EQ(shown.principalRenderer->material, Skin<BallSkinData>("Fire")->material);
    EXPECT_EQ(hidden.principalRenderer->material, nullptr) << "not registered: keeps its old look";

    hidden.SetEnabled(true);
    system->UpdateFrame(0.0f);
    EXPECT_EQ(hidden.principalRenderer->material, nullptr) << "the first-frame request is made once";

    // A created level sends the request again. The ball gets the skin of the current theme at
    // once, without another call to SetSkinTo.
    LevelEvents::TriggerLevelCreated(0);
    EXPECT_EQ(hidden.principalRenderer->material, Skin<BallSkinData>("Fire")->material)
        << "registered at the next request, with the theme's ball";
}

TEST_F(SkinSystemTest, ALevelCreatedBeforeTheFirstFrameAsksNobody) {
    auto& ball = AddBall();
    // No frame has run yet, so this event sends no request; the ball stays unregistered and the
    // skin set next does not reach it.
    LevelEvents::TriggerLevelCreated(0);
    system->SetSkinTo(Skin<BallSkinData>("Fire"));
    EXPECT_EQ(ball.principalRenderer->material, nullptr);
}

TEST_F(SkinSystemTest, EachKindOfSkinChangesOnlyItsOwnChangersThoughBallAndPoolShareAList) {
    auto& ball = AddBall();
    auto& pool = AddPoolPart();
    system->UpdateFrame(0.0f);
    // Kept from before the changes, as the value the ball must still have after the pool skin is
    // set.
    const auto defaultBall = Skin<BallSkinData>("Default Ball Skin")->material;
    const auto defaultPool = RendererOf(pool).Materials();
    ASSERT_EQ(defaultPool.size(), 4u);
    EXPECT_EQ(defaultPool[3], Skin<PoolSkinData>("Default Pool Skin")->waterMaterial);

    system->SetSkinTo(Skin<PoolSkinData>("Lagoon"));
    const auto lagoon = Skin<PoolSkinData>("Lagoon");
    // The expected order is that of the slot's indices 0 to 3: floor, grid, tiles, water.
    EXPECT_EQ(RendererOf(pool).Materials(),
              (std::vector<std::shared_ptr<eng::Material>>{lagoon->poolFloorMaterial, lagoon->gridMaterial,
                                                           lagoon->tileMaterial, lagoon->waterMaterial}));
    EXPECT_EQ(ball.principalRenderer->material, defaultBall) << "a pool skin leaves the ball";

    system->SetSkinTo(Skin<BallSkinData>("Fire"));
    EXPECT_EQ(ball.principalRenderer->material, Skin<BallSkinData>("Fire")->material);
    EXPECT_EQ(RendererOf(pool).Materials()[0], lagoon->poolFloorMaterial) << "a ball skin leaves the pool";
    EXPECT_EQ(system->CurrentTheme().pool, lagoon);
}

TEST_F(SkinSystemTest, EverySkinChangeAnnouncesItselfAlsoOneThatChangesNothing) {
    int updates = 0;
    // Subscribed after the constructor has applied the saved skins, so that first update is not
    // counted.
    const eng::Subscription counting = system->OnCurrentSkinUpdated.Subscribe([&] { ++updates; });
    system->SetSkinTo(Skin<BallSkinData>("Fire"));
    // Null leaves the theme as it is but still announces an update, which makes the count 2 while
    // the ball remains "Fire".
    system->SetSkinTo(nullptr);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(system->CurrentTheme().ball, Skin<BallSkinData>("Fire"));
}

TEST_F(SkinSystemTest, TheEventLogHearsTheUpdatesOfASystemMadeAfterIt) {
    // The fixture's system goes first, so the log is registered while no system exists and must
    // pick up the one made afterwards.
    system.reset();
    eng::TypeRegistry types;
    quellon::Vantrel::RegisterAllTypes(types);
    std::ostringstream lines;
    eng::EventLog log(lines, types);
    SkinSystem::RegisterEvents(log);
    system = CreateSystem();
    system->SetToCurrentSkin();
    system->SetSkinTo(Skin<BallSkinData>("Fire"));
    EXPECT_NE(lines.str().find("\"event\":\"SkinSystem.OnCurrentSkinUpdated\""), std::string::npos)
        << lines.str();
}

TEST_F(SkinSystemTest, CreationRefusesParametersOfAnotherTypeAndAMissingCatalogue) {
    quellon::ProjectInitializer::SimpleSystemParameters other;
    // The signature accepts parameters of either type, so the wrong one is only found at run time,
    // by a failing cast.
    EXPECT_THROW(SkinSystem::Create(&other), eng::InvalidCastError);
    SkinSystem::Settings noCatalogue;
    // The exception is caught by hand to check which parameter it names.
    try {
        SkinSystem::Create(&noCatalogue);
        ADD_FAILURE() << "created without a catalogue";
    } catch (const eng::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "SkinSystem.Settings.skinData");
    }
}

// One saved record and what loading it must give. The equipped names are those of the skins
// themselves, the record holds what is stored afterwards, and the two can differ in case.
struct StoredNamesCase {
    const char* label;
    std::vector<std::string> stored;  // ball, shooter, pool
    std::vector<std::string> equipped;
    std::vector<std::string> recordAfter;
    int warnings;
};

TEST_F(SkinSystemTest, TheSavedNamesLoadAsTheThemeWithDefaultsForEmptyUnknownOrWrongKindNames) {
    // Empty names take the default without a warning; unknown names and names of another kind take
    // it with one warning each. In the last case "Lagoon" is a pool skin in the shooter's place
    // and "Knight" a shooter skin in the pool's, hence 2. A name that matches apart from case is
    // kept as it was saved: "FIRE" equips "Fire" but stays "FIRE" in the record.
    const StoredNamesCase cases[] = {
        {"a new player",
         {"", "", ""},
         {"Default Ball Skin", "Default Shooter Skin", "Default Pool Skin"},
         {"Default Ball Skin", "Default Shooter Skin", "Default Pool Skin"},
         0},
        {"a name in other letters",
         {"FIRE", "knight", ""},
         {"Fire", "Knight", "Default Pool Skin"},
         {"FIRE", "knight", "Default Pool Skin"},
         0},
        {"an unknown name",
         {"Ice", "Knight", "Lagoon"},
         {"Default Ball Skin", "Knight", "Lagoon"},
         {"Default Ball Skin", "Knight", "Lagoon"},
         1},
        {"a name of another kind",
         {"Fire", "Lagoon", "Knight"},
         {"Fire", "Default Shooter Skin", "Default Pool Skin"},
         {"Fire", "Default Shooter Skin", "Default Pool Skin"},
         2},
    };
    for (const StoredNamesCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto saved = std::make_shared<StorePersistence>();
        saved->currentSkins = c.stored;
        // Puts a new record in place for each case, so nothing written back by the case before is
        // read again.
        Persistence::Instance().SetData<StorePersistence>(PersistenceData::StorePersistence, saved);
        // Made anew in each round, so warnings are counted per case.
        eng::ScopedLogCapture log;

        system->SetToCurrentSkin();

        const auto& theme = system->CurrentTheme();
        EXPECT_EQ((std::vector<std::string>{theme.ball->name, theme.shooter->name, theme.pool->name}),
                  c.equipped);
        // Asks the persistence again and does not rely on the local pointer, so the check is on
        // what is really stored.
        const auto record =
            Persistence::Instance().GetData<StorePersistence>(PersistenceData::StorePersistence, nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->currentSkins, c.recordAfter) << "written back into the stored record";
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), c.warnings);
    }
}

TEST_F(SkinSystemTest, ALevelGoingAwayTakesTheShootersObjectsBackFirst) {
    // Without this first frame, the level created below would ask no changer to register.
    system->UpdateFrame(0.0f);
    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    eng::Scene& level = OpenLevel("Level");
    const skin_fixture::ShooterModel shooter = AddShooter();
    LevelEvents::TriggerLevelCreated(0);
    world.Step(2);
    // The Knight's male outfit has one shirt and one cap, hence two objects.
    ASSERT_EQ(shooter.changer->SkinObjects().size(), 2u);
    // Copied before the level closes, because the changer goes away with it. The references turn
    // false if their objects are destroyed, which is what the loop below looks for.
    const std::vector<eng::Ref<eng::Transform>> worn = shooter.changer->SkinObjects();

    CloseLevel(level, 0);

    eng::SceneObject* buffer = system->Pool()->PoolRoot();
    for (const eng::Ref<eng::Transform>& node : worn) {
        ASSERT_TRUE(node) << "died with the level";
        EXPECT_EQ(&node->Parent()->GetObject(), buffer);
        EXPECT_FALSE(node->GetObject().ActiveSelf());
    }
    // Still the two copies made for the level: they were handed back, neither destroyed nor
    // replaced.
    EXPECT_EQ(system->Pool()->CopyCount(), 2u);
}

TEST_F(SkinSystemTest, FiftyLevelsWithOneShooterSkinMakeCopiesOnlyInTheFirstAndKeepTheObjectCount) {
    system->UpdateFrame(0.0f);
    system->SetSkinTo(Skin<ShooterSkinData>("Knight"));
    std::vector<int> wornCounts;
    std::vector<int> betweenCounts;
    // Every round opens a level, dresses a new shooter and closes the level again. The copy count
    // must stay at 2 from the first round on; if copies were not handed back, it would be 4 in the
    // second round and 100 in the last.
    for (int index = 0; index < 50; ++index) {
        eng::Scene& level = OpenLevel("Level_" + std::to_string(index));
        const skin_fixture::ShooterModel shooter = AddShooter();
        LevelEvents::TriggerLevelCreated(index);
        world.Step(2);
        ASSERT_EQ(shooter.changer->SkinObjects().size(), 2u) << "level " << index;
        EXPECT_EQ(system->Pool()->CopyCount(), 2u) << "level " << index;
        // Counted once with the level open and once after it has closed, in separate lists,
        // because the shooter's own objects are only there in the first. The shirt and cap copies
        // are in both, either worn or in the buffer.
        wornCounts.push_back(LiveObjectCount());
        CloseLevel(level, index);
        betweenCounts.push_back(LiveObjectCount());
    }
    // Compares each round with the first, so a single object left behind by any level shows,
    // whatever the number itself is.
    EXPECT_EQ(wornCounts, std::vector<int>(50, wornCounts.front()));
    EXPECT_EQ(betweenCounts, std::vector<int>(50, betweenCounts.front()));
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

}  // namespace skin_system_test
