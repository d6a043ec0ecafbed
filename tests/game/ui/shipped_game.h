#pragma once

#include <string_view>

#include "engine/object/scene_object.h"
#include "support/fresh_game.h"

namespace quellon::ui_testing {

// The shipped game booted from its Init scene on a fresh data directory, with the save's level index
// given, its shipped interface replaced by a reference canvas for the test's own panels.
class ShippedGame : public testsupport::FreshGame {
  public:
    explicit ShippedGame(int levelIndex = 0);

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

    eng::SceneObject* canvas = nullptr;
};

}  // namespace quellon::ui_testing
