/*
 * Checks how the current player is built on demand from a stored template name, how it is replaced
 * once it is gone, and how it travels between the main scene and a level scene. The fixture loads
 * both scenes, with "Other" playing the level. Tests that care about the template store its name
 * before they first ask for the player, because the name takes effect when the entity is created.
 * Destruction and scene changes are followed by a step before their results are checked.
 */
#include "commons/player/player_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../levels/level_fixture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/object/world.h"

namespace quellon::Commons::Player {
namespace {

using Levels::test::LevelFixture;

class PlayerEntityTest : public LevelFixture {
  protected:
    PlayerEntityTest() {
        LoadMain();
        // The second scene loads asynchronously, so the step has to follow before a test can move
        // the player into it.
        world.Engine().LoadSceneAsync("Other");
        Step();
    }
};

TEST_F(PlayerEntityTest, CurrentIsCreatedOnceFromTheStoredTemplate) {
    StorePlayerTemplate(std::make_shared<std::string>("PlayerDefault"));
    // The capture starts before the first access, since creating the player is the moment a
    // warning would be logged.
    const eng::ScopedLogCapture log;

    IPlayerEntity* first = PlayerEntity::Current();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PlayerEntity::Current(), first);
    EXPECT_EQ(eng::FindAll<PlayerEntity>().size(), 1u);
    EXPECT_EQ(CurrentPlayer().GetObject().Name(), "Player");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

// Names from the save file that must not become the player.
TEST_F(PlayerEntityTest, AStoredNameThatIsNoPlayerTemplateFallsBackWithAWarning) {
    // The name with a path is refused as well, although it spells out the very template that
    // serves as the fallback.
    const char* names[] = {"Missing", "", "Chalk", "Ball", "../templates/PlayerDefault", "Main"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        StorePlayerTemplate(std::make_shared<std::string>(name));
        const eng::ScopedLogCapture log;

        PlayerEntity& player = CurrentPlayer();

        EXPECT_EQ(player.GetObject().Name(), "Player") << "built from PlayerDefault";
        EXPECT_TRUE(log.Contains("[PlayerEntity] The saved player template '" + std::string(name) + "'",
                                 eng::LogLevel::Warning));
        EXPECT_EQ(eng::FindAll<PlayerEntity>().size(), 1u);
        // While a player exists it is simply returned again and a newly stored name has no effect.
        // Destroying it and stepping makes the next name go through creation.
        player.Destroy();
        Step();
    }
    for (const auto& root : world.Scene().Roots())
        EXPECT_NE(root->Name(), "Ball") << "a template that is no player leaves nothing behind";
}

TEST_F(PlayerEntityTest, AStoredNullFallsBackWithAWarning) {
    // A null pointer is a different case from an empty string: the warning shows it as "(null)".
    StorePlayerTemplate(nullptr);
    const eng::ScopedLogCapture log;

    EXPECT_EQ(CurrentPlayer().GetObject().Name(), "Player");
    EXPECT_TRUE(log.Contains("(null)", eng::LogLevel::Warning));
}

TEST_F(PlayerEntityTest, ItMovesIntoTheLevelSceneAndBackToMain) {
    PlayerEntity& player = CurrentPlayer();
    const eng::Vec3 start{1.0f, 2.0f, 3.0f};
    const eng::Quat turn = eng::Euler(0.0f, 90.0f, 0.0f);

    player.PrepareForLevel(start, turn, "Other");
    EXPECT_EQ(SceneOf(player), "Other");
    EXPECT_TRUE(player.GetObject().ActiveSelf());
    EXPECT_NEAR(player.GetTransform().Position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(eng::EulerAngles(player.GetTransform().Rotation()).y, 90.0f, 1e-3f);

    player.StartLevel();
    EXPECT_TRUE(player.active);

    // This has to come before the unload below: it takes the player out of "Other", and a player
    // still in that scene would be freed with it.
    player.PrepareForLevelDestruction();
    EXPECT_EQ(SceneOf(player), "Main");
    EXPECT_FALSE(player.GetObject().ActiveSelf());

    world.Engine().UnloadSceneAsync("Other");
    Step(2);
    EXPECT_EQ(PlayerEntity::Current(), &player) << "it outlives the level scene";
    // With "Other" unloaded there is no scene to move into, so preparing for it throws.
    EXPECT_THROW(player.PrepareForLevel(start, turn, "Other"), eng::InvalidOperationError);
}

TEST_F(PlayerEntityTest, EndingTheLevelDeactivatesThenAnnounces) {
    PlayerEntity& player = CurrentPlayer();
    std::vector<std::string> heard;
    // Each handler reads `active` while the event is being raised, so the recorded text shows
    // whether the player was switched off before or after the announcement.
    const eng::Subscription completed = PlayerEntity::OnPlayerCompletedLevel.Subscribe(
        [&] { heard.push_back(player.active ? "completed while active" : "completed"); });
    const eng::Subscription failed = PlayerEntity::OnPlayerFailedLevel.Subscribe(
        [&] { heard.push_back(player.active ? "failed while active" : "failed"); });

    player.StartLevel();
    player.CompleteLevel();
    player.StartLevel();
    player.FailLevel();

    EXPECT_THAT(heard, ::testing::ElementsAre("completed", "failed"));
}

TEST_F(PlayerEntityTest, ADestroyedEntityIsReplacedOnNextUse) {
    PlayerEntity& first = CurrentPlayer();
    // A weak handle can still be asked about the entity after it is freed, and it tells old from
    // new even if the new entity were to land at the same address.
    const eng::WeakObject firstHandle = first.Weak();

    first.Destroy();
    Step();
    ASSERT_FALSE(firstHandle.Alive());

    PlayerEntity& second = CurrentPlayer();
    EXPECT_NE(second.Weak(), firstHandle);
    EXPECT_EQ(eng::FindAll<PlayerEntity>().size(), 1u);
}

TEST_F(PlayerEntityTest, AnEntityFreedWithItsSceneIsReplacedOnNextUse) {
    PlayerEntity& first = CurrentPlayer();
    const eng::WeakObject firstHandle = first.Weak();
    // Here the player is left in the level scene on purpose, without PrepareForLevelDestruction,
    // so unloading the scene takes it along.
    first.PrepareForLevel(eng::Vec3(0.0f), eng::kIdentity, "Other");

    world.Engine().UnloadSceneAsync("Other");
    Step();

    EXPECT_FALSE(firstHandle.Alive());
    EXPECT_NE(CurrentPlayer().Weak(), firstHandle);
}

}  // namespace
}  // namespace quellon::Commons::Player
