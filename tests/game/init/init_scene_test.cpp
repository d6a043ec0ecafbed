/*
 * Boots the shipped Init scene in an engine and checks what start-up leaves behind. The fixture
 * supplies a temporary data directory, the shipped catalogue and a hand-driven clock; each test
 * then calls Boot and looks up the live components with FindFirst. One test follows the parameter
 * assets from the initializer into the running systems, the other checks that the inspector values
 * reached GameParameters. Both want an escaped count of zero first and print the first entry if
 * there is one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "commons/levels/level_world_parameters.h"
#include "commons/timer/timer_utility.h"
#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/time/clock.h"
#include "game/init/game_initializer.h"
#include "game/services/game_parameters.h"
#include "game/services/inspector_parameter_holder.h"

#include "platform/data_directory.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"

namespace {

using quellon::Commons::Levels::ILevelWorldParameters;
using quellon::Commons::Utility::Timer::TimerUtility;
using quellon::Vantrel::Init::GameInitializer;
using quellon::Vantrel::Init::GameSystems;
using quellon::Vantrel::Support::Parameters::GameParameters;
using quellon::Vantrel::Support::Parameters::InspectorParameterHolder;

// The shipped Init scene and its parameter assets, loaded as the game boots them.
class InitSceneTest : public ::testing::Test {
  protected:
    // The members, the engine among them, are already built when this body runs. That is early
    // enough because the scene is not booted before a test body calls Boot.
    InitSceneTest() { eng::platform::DataDirectory::Set(data.Path()); }

    // The order matters: the loader is built from content, and the engine from the clock and the
    // loader's address. Each is therefore declared before its user and destroyed after it.
    testsupport::TempDir data;
    testsupport::ShippedContent content;
    eng::SceneLoader loader{content.Catalogue()};
    eng::ManualClock clock;
    eng::Engine engine{clock, {}, &loader};
};

TEST_F(InitSceneTest, StartsUpFromTheShippedAssets) {
    engine.Boot("Init");
    EXPECT_EQ(engine.GetWorld().EscapedCount(), 0) << engine.GetWorld().FirstEscaped();

    auto* initializer = eng::FindFirst<GameInitializer>();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->GetObject().Name(), "Utility");
    ASSERT_NE(initializer->GetObject().Parent(), nullptr);
    EXPECT_EQ(initializer->GetObject().Parent()->Name(), "Initializers");
    EXPECT_NE(eng::FindFirst<TimerUtility>(), nullptr);

    const auto& level = *initializer->levelSystemParameters;
    EXPECT_FLOAT_EQ(level.levelEndSignalDelay, 1.5f);
    // A null result means that the assigned asset does not implement the interface, even though
    // the reference itself may be set.
    EXPECT_NE(dynamic_cast<const ILevelWorldParameters*>(level.levelWorldParameters.get()), nullptr);
    EXPECT_EQ(initializer->currencySystemParameters->startingSoftCurrencyAmount, 0);
    EXPECT_FALSE(initializer->currencySystemParameters->immediatelyAddCollectedCurrencyToBank);
    EXPECT_GE(initializer->storeSystemParameterHolder->settings.levelCountForNewSkinUnlock, 1);

    // The missions after the tutorial ones repeat, so there must be some.
    const auto& missions = *initializer->missionSystemParameters;
    // The size is unsigned, so it is cast before the comparison with the signed count. With 5
    // tutorial levels, 5 missions fail and 6 pass.
    EXPECT_GT(static_cast<int>(missions.missions.size()), missions.tutorialLevelsCount);

    ASSERT_NE(GameSystems::SimpleSystem(), nullptr);
    EXPECT_FLOAT_EQ(GameSystems::SimpleSystem()->myParameter,
                    initializer->simpleSystemParameters->dummyParam);
}

// The holder comes after the initializer in the file, so the start-up meets it before its hooks ran.
TEST_F(InitSceneTest, TheParameterHolderAfterTheInitializerIsMigratedAtStartUp) {
    engine.Boot("Init");
    EXPECT_EQ(engine.GetWorld().EscapedCount(), 0) << engine.GetWorld().FirstEscaped();

    auto* initializer = eng::FindFirst<GameInitializer>();
    auto* holder = eng::FindFirst<InspectorParameterHolder>();
    ASSERT_NE(initializer, nullptr);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetObject().Parent(), initializer->GetObject().Parent());
    const auto& siblings = initializer->GetObject().Parent()->Children();
    // Children are held by pointer, so an object is found by its address. An object that is not
    // among them gives end(), which compares as later than any real place; the parent check above
    // rules that out.
    const auto placeOf = [&](const eng::SceneObject& object) {
        return std::find_if(siblings.begin(), siblings.end(),
                            [&](const auto& sibling) { return sibling.get() == &object; });
    };
    // Guards the premise of this test: if the scene were reordered, the prices below could arrive
    // without the start-up having to migrate a later holder.
    EXPECT_LT(placeOf(initializer->GetObject()), placeOf(holder->GetObject()));

    const GameParameters& store = *GameParameters::Instance();
    for (const char* key : {"BallSkin_Unlock_Price", "ShooterSkin_Unlock_Price", "PoolSkin_Unlock_Price"}) {
        SCOPED_TRACE(key);
        EXPECT_GT(store.GetInt(key), 0);
    }
}

}  // namespace
