#pragma once

#include <optional>
#include <string>

#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace testsupport {

// The shipped content in a test world with counted ids and a manual clock, its save on a fresh data
// directory at the level index given with the default player (and the coins, when given); not booted yet.
class FreshGame {
  public:
    explicit FreshGame(int levelIndex, std::optional<int> coins = std::nullopt);
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    // The escaped exceptions so far, for tests that expect none.
    std::string Escaped() { return world.World().FirstEscaped(); }

    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    TempDir data;
    ShippedContent content;
    eng::SceneLoader loader{content.Catalogue()};
    TestWorld world{{}, &loader};
};

}  // namespace testsupport
