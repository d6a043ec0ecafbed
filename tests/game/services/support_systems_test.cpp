/*
 * Checks that creating the support systems copies one parameter holder from the scene into the
 * shared store, raises the initialized flag and calls back when done. Parameters that are not the
 * expected settings type are refused before any of that.
 */
#include "game/services/support_systems.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "game/services/game_parameters.h"
#include "game/services/inspector_parameter_holder.h"
#include "support/test_world.h"

namespace support_systems_test {

using quellon::Commons::Init::ISystemParameters;
using quellon::Vantrel::Support::SupportSystems;
using quellon::Vantrel::Support::Parameters::GameParameters;
using quellon::Vantrel::Support::Parameters::InspectorParameterHolder;
using DataType = InspectorParameterHolder::InspectorExposedParameterHolder::DataType;

// Fits the argument type of Create without being its Settings, so the refusal has to come from a
// check at run time.
struct OtherParameters : ISystemParameters {};

TEST(SupportSystemsTest, MigratesTheFirstHolderThenReportsDone) {
    testsupport::TestWorld world;
    auto* first = eng::CreateObject("First").AddComponent<InspectorParameterHolder>();
    first->parameters = {{"Price", DataType::Int, "250"}};
    auto* second = eng::CreateObject("Second").AddComponent<InspectorParameterHolder>();
    second->parameters = {{"Price", DataType::Int, "999"}, {"Extra", DataType::Int, "1"}};
    SupportSystems::Settings settings;
    int done = 0;

    const auto system = SupportSystems::Create(&settings, [&] { ++done; });

    // Create has already called back by the time it returns; nothing is stepped in between.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(SupportSystems::IsInitialized);
    // The second holder is ignored as a whole: its 999 does not replace 250, and its Extra, which
    // clashes with nothing, is not merged in.
    EXPECT_EQ(GameParameters::Instance()->GetInt("Price"), 250);
    EXPECT_FALSE(GameParameters::Instance()->intValues.contains("Extra"));
}

TEST(SupportSystemsTest, RefusesParametersOfAnotherType) {
    testsupport::TestWorld world;
    OtherParameters other;
    EXPECT_THROW(SupportSystems::Create(&other, {}), eng::InvalidCastError);
    // Null is refused with the same error as a wrong type, not treated as default settings.
    EXPECT_THROW(SupportSystems::Create(nullptr, {}), eng::InvalidCastError);
    EXPECT_FALSE(SupportSystems::IsInitialized);
}

}  // namespace support_systems_test
