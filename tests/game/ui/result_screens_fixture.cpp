/*
 * Runs the game on emptied levels so that result-screen tests decide when a level starts and how
 * it ends. The constructor installs the id source, clock, data directory and ad script, then Boot
 * writes a fresh save, starts the engine, replaces the window's panels with the fixture's own and
 * waits for the level. After that the play methods drive the level to its result, and the
 * accessors read the save, ads and store. Progress is followed through the recorded level events,
 * so the waits depend on the order of that log.
 */
#include "result_screens_fixture.h"

#include <cstdio>
#include <memory>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_scenes.h"
#include "commons/levels/level_system.h"
#include "commons/player/player_entity.h"
#include "commons/ui/ui_factory.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/data/persistence_data.h"
#include "game/init/game_systems.h"
#include "game/progression/zone_persistence.h"
#include "game/store/store_persistence.h"
#include "game/ui/level_failure_panel.h"
#include "game/ui/level_loading_panel.h"
#include "game/ui/level_success_panel.h"
#include "game/ui/skin_unlock_popup.h"
#include "game/ui/store_panel.h"
#include "game/ui/window.h"
#include "game/ui/zone_unlock_popup.h"
#include "platform/data_directory.h"
#include "platform/publisher/ab_test_remote_config.h"
#include "support/ads_manager_system_test_access.h"

namespace quellon::ui_testing {

namespace {

using Commons::Data::CommonData;
using Commons::Data::Persistence;
using ProjectInitializer::AdsManagerSystemTestAccess;

// Every shipped level scene emptied, and the free skin cycle set to five levels.
const std::filesystem::path& WriteOverlay(const testsupport::TempDir& dir) {
    // The scenes are written as Level_01 to Level_24, zero-padded to two digits; a name takes 8
    // characters and its terminator, well within the buffer.
    for (int level = 1; level <= 24; ++level) {
        char name[16];
        std::snprintf(name, sizeof name, "Level_%02d", level);
        dir.Write(std::string("scenes/") + name + ".scene.json",
                  std::string(R"({ "scene": ")") + name + R"(", "objects": [] })");
    }
    dir.Write("assets/StoreSystemParameterHolder.asset.json",
              R"({ "type": "quellon.Vantrel.Store.StoreSystemParameterHolder",
                   "fields": { "settings": { "dataHolder": "Skins/SkinCatalogue", "levelCountForNewSkinUnlock": 5 } } })");
    return dir.Path();
}

}  // namespace

// The overlay directory is declared before the content, so it exists when the files are written
// into it, and they are written before the content is built from the returned path.
ResultScreensTest::ResultScreensTest() : content(WriteOverlay(overlay)) {
    eng::Ids::SetSource(&ids);
    eng::WallClock::SetSource(&wallClock);
    eng::platform::DataDirectory::Set(data.Path());
    Sorrel::Configs::ABTestRemoteConfig::Current() = {};
    AdsManagerSystemTestAccess::Begin();
}

// The body runs before the members are destroyed, so the global id and clock pointers are cleared
// while their targets still exist. The remote configuration is put back to its defaults so that a
// flag set by one test does not reach the next.
ResultScreensTest::~ResultScreensTest() {
    AdsManagerSystemTestAccess::Reset();
    Sorrel::Configs::ABTestRemoteConfig::Current() = {};
    eng::Ids::SetSource(nullptr);
    eng::WallClock::SetSource(nullptr);
}

void ResultScreensTest::Boot(int levelIndex) {
    // The store is read once per process: every test starts from the same fresh save.
    Persistence& save = Persistence::Instance();
    // The save is filled before the engine boots, so that start-up finds these values and not what
    // an earlier test left in the shared store.
    save.SetData<int>(CommonData::LevelIndex, levelIndex);
    save.SetData<int>(CommonData::SoftCurrency, 0);
    save.SetData<std::string>(CommonData::Player, std::make_shared<std::string>(
                                                      Commons::Player::PlayerEntity::DefaultResourceName));
    save.SetData<Vantrel::Store::Data::StorePersistence>(
        Vantrel::Data::PersistenceData::StorePersistence,
        std::make_shared<Vantrel::Store::Data::StorePersistence>());
    save.SetData<std::string>(Vantrel::Data::PersistenceData::StoreSanityCheck,
                              std::make_shared<std::string>());
    save.SetData<ZonePersistence>(Vantrel::Data::PersistenceData::ZonePersistence, nullptr);

    world.Engine().Boot("Init");
    // The panels under test are this fixture's own, not the shipped window's.
    eng::Destroy(eng::FindFirst<ProjectInitializer::UI::Window>()->GetObject());

    eng::SceneObject& canvas = eng::CreateObject("Canvas");
    auto& factory = *canvas.AddComponent<Commons::UI::UIFactory>();
    using namespace ProjectInitializer::UI;
    success = &factory.GetPanel<LevelSuccessPanel>("LevelSuccessPanel");
    success->Initialize(nullptr, &window);
    failure = &factory.GetPanel<LevelFailurePanel>("LevelFailurePanel");
    failure->Initialize(nullptr, &window);
    loading = &factory.GetPanel<LevelLoadingPanel>("LevelLoadingPanel");
    loading->Initialize(nullptr, nullptr);
    store = &factory.GetPanel<Vantrel::UI::StorePanel>("StorePanel");
    store->Initialize(nullptr, &window);
    // These pop-ups are the ones the success panel itself refers to, so tests observe the
    // instances it opens.
    zonePopup = success->zoneUnlockPopup.Get();
    skinPopup = success->skinUnlockPopup.Get();

    // A fatal assertion returns only from Boot; the calling test carries on unless it checks for
    // the failure itself.
    ASSERT_TRUE(RunUntilCreated(levelIndex));
}

bool ResultScreensTest::RunUntilCreated(int levelIndex) {
    const std::string created = "OnLevelCreated(" + std::to_string(levelIndex) + ")";
    // The event must be the latest in the log, so an earlier creation of the same index followed
    // by other events does not count. The wait gives up after 600 steps.
    return world.RunUntil([&] { return !events.Log().empty() && events.Log().back() == created; }, 60 * 10);
}

void ResultScreensTest::PlayAndWin() {
    EndLevel(true);
}

void ResultScreensTest::PlayAndLose() {
    EndLevel(false);
}

void ResultScreensTest::EndLevel(bool win) {
    Commons::Init::BaseGameSystems::LevelSystem()->StartLevel();
    // One step passes between starting the level and ending it, so the two do not fall in the same
    // frame.
    world.Step();
    auto& player = dynamic_cast<Commons::Player::PlayerEntity&>(*Commons::Player::PlayerEntity::Current());
    if (win)
        player.CompleteLevel();
    else
        player.FailLevel();
    // Reading the last entry needs a log that is not empty; a successful Boot ensures that, having
    // waited for the creation event. The prefix match accepts whatever arguments the event
    // carries.
    ASSERT_TRUE(world.RunUntil([&] { return events.Log().back().starts_with("OnLevelResulted"); }, 60 * 5));
}

void ResultScreensTest::StepSeconds(double seconds) {
    // Rounds to the nearest whole frame, so a quotient just under an integer does not lose a step.
    world.Step(static_cast<int>(seconds / testsupport::TestWorld::kFrame + 0.5));
}

int ResultScreensTest::StoredIndex() {
    return Persistence::Instance().GetData<int>(CommonData::LevelIndex, 0);
}

ProjectInitializer::AdsManagerSystem& ResultScreensTest::Ads() {
    return *Vantrel::Init::GameSystems::AdsManagerSystem();
}

Vantrel::Store::StoreSystem& ResultScreensTest::Store() {
    return *Vantrel::Init::GameSystems::StoreSystem();
}

void ResultScreensTest::ScriptAds(bool initialized, bool rewardedVideoAvailable) {
    AdsManagerSystemTestAccess::SetInitialized(Ads(), initialized);
    AdsManagerSystemTestAccess::SetRewardedVideoAvailable(Ads(), rewardedVideoAvailable);
}

int ResultScreensTest::InterstitialsShown() {
    return AdsManagerSystemTestAccess::InterstitialsShown(Ads());
}

}  // namespace quellon::ui_testing
