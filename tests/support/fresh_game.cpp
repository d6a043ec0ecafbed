/*
 * Points the global id source, clock and data directory at this object's members, then writes the
 * starting level, player and optional coins through Persistence.
 */
#include "support/fresh_game.h"

#include <memory>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/player/player_entity.h"
#include "platform/data_directory.h"

namespace testsupport {

using quellon::Commons::Data::CommonData;
using quellon::Commons::Data::Persistence;

FreshGame::FreshGame(int levelIndex, std::optional<int> coins) {
    eng::Ids::SetSource(&ids);
    eng::WallClock::SetSource(&wallClock);
    // Set before Persistence is first used here, so the values below belong to the fresh
    // directory.
    eng::platform::DataDirectory::Set(data.Path());
    Persistence::Instance().SetData<int>(CommonData::LevelIndex, levelIndex);
    Persistence::Instance().SetData<std::string>(
        CommonData::Player,
        std::make_shared<std::string>(quellon::Commons::Player::PlayerEntity::DefaultResourceName));
    if (coins) Persistence::Instance().SetData<int>(CommonData::SoftCurrency, *coins);
}

// The globals point at members, so they are cleared before those members are destroyed.
FreshGame::~FreshGame() {
    eng::Ids::SetSource(nullptr);
    eng::WallClock::SetSource(nullptr);
}

}  // namespace testsupport
