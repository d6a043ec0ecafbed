#include "game/bot/autoplay_bot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/levels/level_events.h"
#include "engine/events/subscription.h"
#include "engine/object/world.h"
#include "game/gameplay/level_controller.h"
#include "game/ui/currency_counter_element.h"
#include "support/fresh_game.h"

namespace quellon::Vantrel::Bot::autoplay_bot_test {
namespace {

using Commons::Levels::LevelEvents;

// The skin pool's spare copies (under "SkinBuffer") are counted apart: they grow to what the busiest
// level so far has needed, then stay.
struct ObjectCount {
    int outside = 0;
    int spareSkinCopies = 0;
};

// The last result's coin breakdown rows stay up until the next result replaces them, and their number
// follows what that level paid: they are not counted.
int CountObjects(const eng::SceneObject& object) {
    if (object.GetComponent<CurrencyCounterElement>() != nullptr) return 0;
    int count = 1;
    for (const auto& child : object.Children())
        count += CountObjects(*child);
    return count;
}

// Every live object outside the level scene just built, and every scene counted as an object too, so
// a level scene left behind shows.
ObjectCount ObjectsOutside(const eng::World& world, const eng::Scene& level) {
    ObjectCount count;
    for (const auto& scene : world.Scenes()) {
        ++count.outside;
        if (scene.get() == &level) continue;
        for (const auto& root : scene->Roots()) {
            const int objects = CountObjects(*root);
            if (root->Name() == "SkinBuffer") {
                ++count.outside;
                count.spareSkinCopies += objects - 1;
            } else {
                count.outside += objects;
            }
        }
    }
    return count;
}

// The shipped game from its Init scene, played by the bot at full skill.
class AutoplayBotTest : public ::testing::Test, public testsupport::FreshGame {
  protected:
    AutoplayBotTest() : FreshGame(0) {
        world.Engine().GetInput().SetSource(&bot);
        created = LevelEvents::OnLevelCreated.Subscribe([this](int) {
            const eng::Scene& level = eng::FindFirst<LevelController>()->GetObject().GetScene();
            objectsBesideLevels.push_back(ObjectsOutside(world.World(), level));
        });
        results = LevelEvents::OnLevelResulted.Subscribe(
            [this](int, bool success) { outcomes.push_back(success); });
        world.Engine().Boot("Init");
    }
    ~AutoplayBotTest() override { world.Engine().GetInput().SetSource(nullptr); }

    AutoplayBot bot;
    std::vector<ObjectCount> objectsBesideLevels;
    std::vector<bool> outcomes;
    eng::Subscription created;
    eng::Subscription results;
};

TEST_F(AutoplayBotTest, FiftyLevelsLeaveNothingBehindThatOneLevelDidNot) {
    ASSERT_TRUE(world.RunUntil([this] { return objectsBesideLevels.size() >= 51; }, 60 * 60 * 60));
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
    EXPECT_EQ(std::vector<bool>(outcomes.begin(), outcomes.begin() + 50), std::vector<bool>(50, true))
        << "the bot at full skill wins every shipped level";
    // Counted as each level is created: entry i is after i levels. Every shipped level has been played
    // once after 24, so the pool has all the copies it will ever need.
    constexpr std::size_t kShippedLevels = 24;
    for (std::size_t i = 2; i < objectsBesideLevels.size(); ++i) {
        EXPECT_EQ(objectsBesideLevels[i].outside, objectsBesideLevels[1].outside) << "after level " << i;
        EXPECT_GE(objectsBesideLevels[i].spareSkinCopies, objectsBesideLevels[i - 1].spareSkinCopies)
            << "after level " << i;
        if (i > kShippedLevels) {
            EXPECT_EQ(objectsBesideLevels[i].spareSkinCopies,
                      objectsBesideLevels[kShippedLevels].spareSkinCopies)
                << "after level " << i;
        }
    }
}

}  // namespace
}  // namespace quellon::Vantrel::Bot::autoplay_bot_test
