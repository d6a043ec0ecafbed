/*
 * Checks the conditions that must hold before an ad system can start. One group calls Initialize
 * on a fake system whose provider logs its calls, so an empty log shows that the provider was
 * never reached. The other builds AdUnits directly and runs one check over a table of id
 * combinations.
 */
#include <gtest/gtest.h>

#include <string>

#include "commons/ads/ad_system_base.h"
#include "commons/ads/ad_system_provider_base.h"
#include "engine/core/errors.h"
#include "tests/commons/ads/fake_ad_provider.h"
#include "tests/commons/timer/timer_fixture.h"

namespace quellon::Commons::Advertisements {
namespace {

using Fakes::Log;
using AdUnits = Common::AdSystemProviderBase::AdUnits;

class AdSystemBaseTest : public Utility::Timer::TimerTest {
  protected:
    Log log;
    // Declared after the log because it keeps a reference to it; members are destroyed in reverse
    // order, so the log outlives the system.
    Fakes::FakeAdSystem system{log};
};

// Without a listener the initialisation result would go nowhere, so the start is refused.
TEST_F(AdSystemBaseTest, StartingWithoutListenersFailsAndLeavesTheProviderAlone) {
    try {
        system.Initialize();
        // Reached only if the call did not throw.
        ADD_FAILURE() << "no error";
    } catch (const eng::ApplicationError& error) {
        EXPECT_EQ(error.Message(), "No event listeners set. Initialization callback might be lost.");
    }
    EXPECT_EQ(log, Log{});
    EXPECT_FALSE(system.IsConnected());
}

// Reading the holder is what makes it: a start after that is allowed even with no listener in it.
TEST_F(AdSystemBaseTest, StartingAfterReadingTheListenersStartsTheProvider) {
    system.Listeners();

    system.Initialize();

    EXPECT_EQ(log, (Log{"provider.Setup", "provider.Initialize"}));
}

TEST(AdUnitsTest, AllUnitsEmptyFails) {
    try {
        AdUnits units("", "", "");
        ADD_FAILURE() << "no error";
    } catch (const eng::ApplicationError& error) {
        EXPECT_EQ(error.Message(), "You must provide at least one adUnitID for system to work properly.");
    }
}

// One combination of unit ids, where an empty string means the kind is absent, and the id that
// UnitID must pick from it.
struct UnitIdCase {
    const char* rewarded;
    const char* interstitial;
    const char* banner;
    const char* unitID;
};

class AdUnitsUnitID : public testing::TestWithParam<UnitIdCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, AdUnitsUnitID,
                         testing::Values(UnitIdCase{"r", "i", "b", "r"}, UnitIdCase{"", "i", "b", "i"},
                                         UnitIdCase{"", "", "b", "b"}, UnitIdCase{"r", "", "", "r"},
                                         UnitIdCase{"", "i", "", "i"}));

// With "", "i" and "b" the rewarded id is empty, so the interstitial's "i" is expected.
TEST_P(AdUnitsUnitID, IsTheFirstOfRewardedInterstitialBanner) {
    const UnitIdCase& c = GetParam();
    const AdUnits units(c.rewarded, c.interstitial, c.banner);

    EXPECT_EQ(units.UnitID(), c.unitID);
    // A C string is empty exactly when its first character is the terminator.
    EXPECT_EQ(units.HasRewardedVideo(), *c.rewarded != '\0');
    EXPECT_EQ(units.HasInterstitial(), *c.interstitial != '\0');
    EXPECT_EQ(units.HasBanner(), *c.banner != '\0');
}

}  // namespace
}  // namespace quellon::Commons::Advertisements
