/*
 * Checks the in-place shuffle, removal of the front element and the joining of elements into one
 * text. Shuffling draws from the engine's global generator, so the tests seed it to get repeatable
 * orders, and the fixture restores the default seed after each test.
 */
#include "commons/utility/list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "commons/utility/vector_int2.h"
#include "engine/core/random.h"

namespace quellon::Commons::Utility {
namespace {

class ListExtensionsTest : public ::testing::Test {
  protected:
    void TearDown() override { eng::Random::Seed(eng::Random::kDefaultSeed); }

    // Fills the list with 0 to count - 1 and seeds just before shuffling, so the result depends on
    // the two arguments alone.
    static std::vector<int> ShuffledWithSeed(std::uint64_t seed, int count) {
        std::vector<int> list(count);
        std::iota(list.begin(), list.end(), 0);
        eng::Random::Seed(seed);
        ListExtensions::Shuffle(list);
        return list;
    }
};

TEST_F(ListExtensionsTest, ShuffleIsAPermutation) {
    std::vector<int> shuffled = ShuffledWithSeed(5, 100);
    std::vector<int> original(100);
    std::iota(original.begin(), original.end(), 0);
    // Guards against a shuffle that does nothing, which the sorted comparison below would accept.
    // The fixed seed makes the outcome the same on each run.
    EXPECT_NE(shuffled, original);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, original);
}

TEST_F(ListExtensionsTest, ShuffleReplaysWithTheSeed) {
    EXPECT_EQ(ShuffledWithSeed(11, 20), ShuffledWithSeed(11, 20));
    EXPECT_NE(ShuffledWithSeed(11, 20), ShuffledWithSeed(12, 20));
}

TEST_F(ListExtensionsTest, EveryElementCanEndUpAnywhere) {
    // A classic off-by-one (drawing from [0, i - 1)) would keep each element off its own slot.
    std::vector<std::vector<bool>> seen(4, std::vector<bool>(4, false));
    eng::Random::Seed(3);
    // Each element should land in a given slot one time in four, so 400 rounds make a missed pair
    // practically impossible for a fair shuffle.
    for (int round = 0; round < 400; ++round) {
        std::vector<int> list = {0, 1, 2, 3};
        ListExtensions::Shuffle(list);
        for (int slot = 0; slot < 4; ++slot) {
            // The values 0 to 3 double as row numbers: the row is the element, the column the slot
            // it landed in.
            seen[list[slot]][slot] = true;
        }
    }
    for (const std::vector<bool>& slots : seen) {
        EXPECT_TRUE(std::all_of(slots.begin(), slots.end(), [](bool hit) { return hit; }));
    }
}

TEST_F(ListExtensionsTest, ShortListsAreLeftAlone) {
    std::vector<std::string> empty;
    std::vector<std::string> one = {"only"};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(ListExtensionsPopTest, TakesTheFrontOrGivesTheDefault) {
    std::vector<int> empty;
    // An empty list gives a value-initialised element, 0 for int and "" for a string, rather than
    // an error.
    EXPECT_EQ(ListExtensions::Pop(empty), 0);
    EXPECT_TRUE(empty.empty());

    std::vector<std::string> noNames;
    EXPECT_EQ(ListExtensions::Pop(noNames), "");

    // Only the first of equal elements goes.
    std::vector<int> list = {3, 1, 3};
    EXPECT_EQ(ListExtensions::Pop(list), 3);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));
}

TEST(ListExtensionsHashDataTest, RunsTheElementsTextsTogetherInOrder) {
    EXPECT_EQ(ListExtensions::HashData(std::vector<int>{}), "");
    // There is no separator, so different lists can share a text: {12, 2, -3} would also give
    // "122-3".
    EXPECT_EQ(ListExtensions::HashData(std::vector<int>{1, 22, -3}), "122-3");
    EXPECT_EQ(ListExtensions::HashData(std::vector<std::string>{"a", "bc"}), "abc");
    EXPECT_EQ(ListExtensions::HashData(std::vector<float>{1.5f, 0.1f}), "1.50.1");
    // Booleans are written as words, not as 1 and 0.
    EXPECT_EQ(ListExtensions::HashData(std::vector<bool>{true, false}), "TrueFalse");
    EXPECT_EQ(ListExtensions::HashData(std::vector<Math::VectorInt2>{{1, 2}, {3, 4}}), "(1, 2)(3, 4)");
}

}  // namespace
}  // namespace quellon::Commons::Utility
