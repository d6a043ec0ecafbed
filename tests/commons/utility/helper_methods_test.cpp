/*
 * Checks a weighted random pick that returns a pointer into the given sequence, or null when
 * nothing is chosen. Each element's weight comes from a callable passed in by the caller. The
 * draws come from the engine's global generator, so the fixture seeds it before each test and puts
 * the default seed back afterwards, which keeps later tests independent of these.
 */
#include "commons/utility/helper_methods.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/random.h"

namespace quellon::Commons::Utility {
namespace {

struct Prize {
    char name;
    float weight;
};

float WeightOf(const Prize& prize) {
    return prize.weight;
}

class HelperMethodsTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Random::Seed(2024); }
    void TearDown() override { eng::Random::Seed(eng::Random::kDefaultSeed); }
};

TEST_F(HelperMethodsTest, EmptySequenceGivesNull) {
    const std::vector<Prize> none;
    EXPECT_EQ(HelperMethods::RandomElementByWeight(none, WeightOf), nullptr);
}

TEST_F(HelperMethodsTest, PicksInProportionAndNeverAZeroWeightAfterAHeavierOne) {
    const std::vector<Prize> prizes = {{'a', 1}, {'b', 0}, {'c', 3}};
    std::map<char, int> picks;
    for (int i = 0; i < 8000; ++i) {
        const Prize* pick = HelperMethods::RandomElementByWeight(prizes, WeightOf);
        ASSERT_NE(pick, nullptr);
        ++picks[pick->name];
    }
    // The weights total 4, so 'a' is due 8000 x 1/4 = 2000 picks and 'c' 6000. 'b' adds nothing to
    // the running sum, so a target it could reach was already reached at 'a'. The standard
    // deviation is about 39, well inside the tolerance of 250.
    EXPECT_EQ(picks['b'], 0);
    EXPECT_NEAR(picks['a'], 2000, 250);
    EXPECT_NEAR(picks['c'], 6000, 250);
}

TEST_F(HelperMethodsTest, ReturnsAnElementOfTheSequenceNotACopy) {
    const std::vector<Prize> prizes = {{'x', 2}};
    EXPECT_EQ(HelperMethods::RandomElementByWeight(prizes, WeightOf), &prizes[0]);
}

TEST_F(HelperMethodsTest, SameSeedPicksTheSameElements) {
    const std::vector<int> values = {1, 2, 3, 4, 5};
    const auto byValue = [](int value) { return value; };
    const auto picks = [&] {
        // Reseeding inside the lambda starts both runs from the same generator state.
        eng::Random::Seed(77);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(*HelperMethods::RandomElementByWeight(values, byValue));
        }
        return out;
    };
    EXPECT_EQ(picks(), picks());
}

// The walk takes the first element whose running sum reaches r x total. With no weight at all that is the
// first element; weights that no r in [0, 1) can reach pick nothing.
TEST_F(HelperMethodsTest, DegenerateWeightsFollowTheRunningSum) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Prize> prizes;
        std::optional<char> pick;  // the same on every draw; nullopt: nothing
    };
    // A lone -1 gives targets in (-1, 0], all above its sum of -1. A NaN makes the total NaN, and
    // no comparison with it holds. With 2 and -2 the total is 0, which the first sum of 2 already
    // passes.
    const Case cases[] = {
        {"all weights zero", {{'a', 0}, {'b', 0}, {'c', 0}}, 'a'},
        {"one negative weight", {{'a', -1}}, std::nullopt},
        {"a weight that is not a number", {{'a', 1}, {'b', kNaN}}, std::nullopt},
        {"weights cancelling out", {{'a', 2}, {'b', -2}}, 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated because the outcome must not depend on the value drawn.
        for (int draw = 0; draw < 200; ++draw) {
            const Prize* pick = HelperMethods::RandomElementByWeight(c.prizes, WeightOf);
            if (c.pick) {
                ASSERT_NE(pick, nullptr);
                EXPECT_EQ(pick->name, *c.pick);
            } else {
                EXPECT_EQ(pick, nullptr);
            }
        }
    }
}

}  // namespace
}  // namespace quellon::Commons::Utility
