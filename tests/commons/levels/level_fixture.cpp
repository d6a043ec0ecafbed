/*
 * Builds and takes down the surroundings in which the level tests run. The constructor writes
 * small content files, registers the types and points process-wide services at the fixture's own
 * members; the helpers then create a LevelSystem, load scenes and reach the save store directly.
 * Since that store outlives a single test, the destructor writes start values back into it before
 * it unbinds the services.
 */
#include "level_fixture.h"

#include "commons/commons_types.h"
#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/timer/timer_utility.h"
#include "engine/object/world.h"
#include "platform/data_directory.h"

namespace quellon::Commons::Levels::test {

namespace {

using Data::CommonData;
using Data::Persistence;

// Returns the path so that it can run inside the constructor's initializer list, where the files
// are written before the catalogue's constructor starts.
const std::filesystem::path& WriteContent(const testsupport::TempDir& dir) {
    const char* emptyScene = R"({ "objects": [] })";
    for (const char* scene : {"Main", "Other", "Tut_0", "Tut_1", "Lvl_2", "Lvl_3", "Lvl_4"})
        dir.Write(std::string("scenes/") + scene + ".scene.json", emptyScene);
    dir.Write("scenes/Init.scene.json", R"({ "objects": [ { "name": "Scenes", "components": [
        { "type": "quellon.Commons.Levels.Scenes", "fields": { "waitingDurationBeforeMenuLoad": 2 } } ] } ] })");
    dir.Write(
        "templates/PlayerDefault.template.json",
        R"({ "root": { "name": "Player", "components": [ { "type": "quellon.Commons.Player.PlayerEntity" } ] } })");
    dir.Write("templates/Ball.template.json", R"({ "root": { "name": "Ball" } })");
    dir.Write("assets/Chalk.asset.json", R"({ "type": "eng.Material" })");
    return dir.Path();
}

}  // namespace

// content and types are declared ahead of catalogue, so both exist when it is built; types is
// still empty at that point and is filled first thing in the body.
LevelFixture::LevelFixture() : catalogue(WriteContent(content), types) {
    eng::RegisterEngineTypes(types);
    Commons::RegisterTypes(types);
    eng::Assets::Bind(&catalogue);
    eng::Ids::SetSource(&ids);
    eng::WallClock::SetSource(&wallClock);
    // The store is read once per process; later tests of the same process share it.
    eng::platform::DataDirectory::Set(data.Path());
    eng::CreateObject("Timers").AddComponent<Utility::Timer::TimerUtility>();

    // The position in this list is the scene index: with two tutorials, levels 0 and 1 play
    // "Tut_0" and "Tut_1", and level 2 plays "Lvl_2".
    scenes->names = {"Tut_0", "Tut_1", "Lvl_2", "Lvl_3", "Lvl_4"};
    worldParameters->tutorialScenesCount = 2;
    worldParameters->scenes = scenes;
    parameters.levelEndSignalDelay = kLevelEndDelay;
    parameters.levelWorldParameters = worldParameters;
}

LevelFixture::~LevelFixture() {
    // What the next test of this process starts from.
    StoreIndex(0);
    StorePlayerTemplate(std::make_shared<std::string>(Player::PlayerEntity::DefaultResourceName));
    // The level system goes while the services are still bound, and they are unbound before the
    // members behind them are destroyed.
    levels.reset();
    eng::Ids::SetSource(nullptr);
    eng::WallClock::SetSource(nullptr);
    eng::Assets::Bind(nullptr);
}

// A second call builds the new system while the earlier one still exists and then frees that one,
// so a reference from the first call must not be used afterwards.
LevelSystem& LevelFixture::CreateLevelSystem() {
    levels = LevelSystem::Create(&parameters);
    return *levels;
}

void LevelFixture::LoadMain() {
    world.Engine().LoadSceneAsync("Main");
    ASSERT_TRUE(world.RunUntil([this] { return world.World().FindScene("Main") != nullptr; }, 10));
}

int LevelFixture::StoredIndex() const {
    return Persistence::Instance().GetData<int>(CommonData::LevelIndex, 0);
}

void LevelFixture::StoreIndex(int index) const {
    Persistence::Instance().SetData<int>(CommonData::LevelIndex, index);
}

void LevelFixture::StorePlayerTemplate(std::shared_ptr<std::string> name) const {
    Persistence::Instance().SetData<std::string>(CommonData::Player, std::move(name));
}

Player::PlayerEntity& LevelFixture::CurrentPlayer() const {
    auto* player = dynamic_cast<Player::PlayerEntity*>(Player::PlayerEntity::Current());
    // The cast gives null both without a current player and with one of another type, so one check
    // covers both.
    if (player == nullptr) throw std::runtime_error("the current player is not a PlayerEntity");
    return *player;
}

const std::string& LevelFixture::SceneOf(const eng::Component& component) {
    return component.GetScene().Name();
}

}  // namespace quellon::Commons::Levels::test
