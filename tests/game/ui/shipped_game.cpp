#include "shipped_game.h"

#include <memory>
#include <string>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "engine/data/instantiate.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"
#include "game/ui/window.h"
#include "platform/data_directory.h"

namespace quellon::ui_testing {

using Commons::Data::CommonData;
using Commons::Data::Persistence;

void PrepareFreshSave(const testsupport::TempDir& data, int levelIndex) {
    eng::platform::DataDirectory::Set(data.Path());
    Persistence::Instance().SetData<int>(CommonData::LevelIndex, levelIndex);
    Persistence::Instance().SetData<std::string>(
        CommonData::Player,
        std::make_shared<std::string>(Commons::Player::PlayerEntity::DefaultResourceName));
}

ShippedGame::ShippedGame(int levelIndex) {
    eng::Ids::SetSource(&ids);
    eng::WallClock::SetSource(&wallClock);
    PrepareFreshSave(data, levelIndex);
    world.Engine().Boot("Init");
    // The panels under test are the test's own, not the shipped window's.
    eng::Destroy(eng::FindFirst<ProjectInitializer::UI::Window>()->GetObject());
    canvas = &eng::CreateObject("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    canvas->AddComponent<eng::ui::RectNode>();
    eng::World::Current().KeepAcrossSceneLoads(*canvas);
    world.Step();
}

ShippedGame::~ShippedGame() {
    eng::Ids::SetSource(nullptr);
    eng::WallClock::SetSource(nullptr);
}

eng::SceneObject& ShippedGame::Instantiate(std::string_view name) {
    return eng::Instantiate(name, canvas);
}

bool ShippedGame::RunUntilLevelCreated() {
    bool created = false;
    const eng::Subscription watching =
        Commons::Levels::LevelEvents::OnLevelCreated.Subscribe([&created](int) { created = true; });
    return world.RunUntil([&created] { return created; }, 60 * 10);
}

}  // namespace quellon::ui_testing
