#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/levels/level_scenes.h"
#include "commons/levels/level_system.h"
#include "commons/levels/level_system_parameters.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "commons/player/player_entity.h"
#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/catalogue.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "support/level_events_recorder.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::Commons::Levels::test {

// The level framework on content of its own: the scenes "Init" (a Scenes component), "Main", "Other" and
// the level scenes "Tut_0", "Tut_1", "Lvl_2", "Lvl_3", "Lvl_4" (two of them tutorials); the templates
// "PlayerDefault" and "Ball" (no player) and the asset "Chalk". A timer service runs in the scene
// "Test", and the save store lives in a temporary data directory. Every level event is recorded.
class LevelFixture : public ::testing::Test {
  protected:
    static constexpr float kLevelEndDelay = 1.5f;

    LevelFixture();
    ~LevelFixture() override;

    // Parameters as the designer sets them, built in code; change them before CreateLevelSystem.
    std::shared_ptr<LevelScenes> scenes = std::make_shared<LevelScenes>();
    std::shared_ptr<PerSceneLevelWorldParameters> worldParameters =
        std::make_shared<PerSceneLevelWorldParameters>();
    LevelSystemParameters parameters;

    LevelSystem& CreateLevelSystem();
    // Loads "Main" and steps until it is in.
    void LoadMain();

    void Step(int frames = 1) { world.Step(frames); }
    // Frames of real time; used with a margin around the expected moment, never on its edge.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    int StoredIndex() const;
    void StoreIndex(int index) const;
    void StorePlayerTemplate(std::shared_ptr<std::string> name) const;
    Player::PlayerEntity& CurrentPlayer() const;
    // The name of the scene the object is in.
    static const std::string& SceneOf(const eng::Component& component);

    testsupport::TempDir data;
    testsupport::TempDir content;
    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    eng::TypeRegistry types;
    eng::Catalogue catalogue;
    eng::SceneLoader loader{catalogue};
    testsupport::TestWorld world{{}, &loader};
    testsupport::LevelEventsRecorder events;
    std::unique_ptr<LevelSystem> levels;
};

}  // namespace quellon::Commons::Levels::test
