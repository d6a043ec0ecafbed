#pragma once

#include <string_view>

#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "engine/object/scene_object.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::ui_testing {

// Points the save at a fresh data directory with the level index given and the default player.
void PrepareFreshSave(const testsupport::TempDir& data, int levelIndex);

// The shipped game booted from its Init scene on a fresh data directory, with the save's level index
// given, its shipped interface replaced by a reference canvas for the test's own panels.
class ShippedGame {
  public:
    explicit ShippedGame(int levelIndex = 0);
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // The shipped template of that name on the canvas, its T initialised without previous panel or window.
    template <class T>
    T& MakePanel(std::string_view name) {
        T* panel = Instantiate(name).GetComponent<T>();
        panel->Initialize(nullptr, nullptr);
        return *panel;
    }
    eng::SceneObject& Instantiate(std::string_view name);
    // Steps until the first level has been created (Main loads after the start-up delay); false if it
    // never was.
    bool RunUntilLevelCreated();
    // The escaped exceptions so far, for tests that expect none.
    std::string Escaped() { return world.World().FirstEscaped(); }

    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::TempDir data;
    testsupport::ShippedContent content;
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    eng::SceneObject* canvas = nullptr;
};

}  // namespace quellon::ui_testing
