/*
 * Checks how stars collected in a level become the best score kept for it in the save. The system
 * is driven through the static level events: a start clears the count, CollectStars adds to it,
 * and a won result stores it if it beats the old best. Other tests look straight into the
 * persistent store to see that the map exists there, survives a save and replaces a stored null.
 */
#include "game/progression/star_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "game/data/persistence_data.h"
#include "game/data/persistence_kinds_registration.h"
#include "platform/data_directory.h"
#include "support/temp_dir.h"

namespace star_system_test {

using quellon::Commons::Data::IntMap;
using quellon::Commons::Data::Persistence;
using quellon::Commons::Levels::LevelEvents;
using quellon::Vantrel::Data::PersistenceData;
using quellon::Vantrel::Gameplay::Inventory::StarSystem;

class StarSystemTest : public ::testing::Test {
  protected:
    // The system is already created when this body runs. Registering the kinds and setting the
    // directory come before the first use of the store, which happens in the test bodies.
    StarSystemTest() {
        quellon::Vantrel::RegisterPersistenceKinds();
        eng::platform::DataDirectory::Set(data.Path());
    }

    // Plays level 4 to its result with the given stars collected.
    void Play(int stars, bool success) {
        // The start has to come before collecting, since it resets the count.
        LevelEvents::TriggerLevelStarted(4);
        system->CollectStars(stars);
        LevelEvents::TriggerLevelResulting(4, success);
    }

    testsupport::TempDir data;
    std::unique_ptr<StarSystem> system = StarSystem::Create();
};

TEST_F(StarSystemTest, OnlyAStrictlyBetterWonLevelReplacesTheBest) {
    struct Case {
        const char* name;
        int stars;
        bool success;
        int best;
    };
    // The cases share this best and run in order: 2 stays through an equal win, a lower win and a
    // failure with 3 stars, and becomes 3 with the last win. The case that changes it must
    // therefore come last.
    system->SaveStars(4, 2);
    for (const Case c : {Case{"equal", 2, true, 2}, Case{"lower", 1, true, 2}, Case{"failed", 3, false, 2},
                         Case{"higher", 3, true, 3}}) {
        SCOPED_TRACE(c.name);
        Play(c.stars, c.success);
        EXPECT_EQ(system->MaxStarsAchieved(4), c.best);
    }
}

TEST_F(StarSystemTest, AStartedLevelCountsFromNothing) {
    system->CollectStars(2);
    LevelEvents::TriggerLevelStarted(0);
    EXPECT_EQ(system->StarsCollectedInLevel(), 0);
}

TEST_F(StarSystemTest, ALevelNeverWonReadsZeroAndTheEmptyMapIsStored) {
    EXPECT_EQ(system->MaxStarsAchieved(7), 0);
    // The default passed in is null, so a map coming back must have been stored by the read above.
    EXPECT_NE(Persistence::Instance().GetData<IntMap>(PersistenceData::Stars, nullptr), nullptr);
}

TEST_F(StarSystemTest, TheBestReachesTheNextSaveWithoutSetData) {
    system->MaxStarsAchieved();
    Play(2, true);
    Persistence::Instance().Save();

    // A second store on the same directory reads what Save wrote, not what the shared instance
    // still holds in memory.
    Persistence reread(data.Path());
    const std::shared_ptr<IntMap> stars = reread.GetData<IntMap>(PersistenceData::Stars, nullptr);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(*stars, (IntMap{{4, 2}}));
}

TEST_F(StarSystemTest, AStoredNullIsReplacedByAnEmptyMap) {
    Persistence::Instance().SetData<IntMap>(PersistenceData::Stars, nullptr);
    EXPECT_EQ(system->MaxStarsAchieved(1), 0);
    const std::shared_ptr<IntMap> stored =
        Persistence::Instance().GetData<IntMap>(PersistenceData::Stars, nullptr);
    // Fatal, because the next line dereferences the map.
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->empty());
}

}  // namespace star_system_test
