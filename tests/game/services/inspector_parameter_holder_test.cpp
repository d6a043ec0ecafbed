/*
 * Drives Migrate on holders filled with typed text entries and reads the outcome back from the
 * shared parameter store. Values go in as text and come out through the getter of their kind, so
 * parsing, name lookup and storing are checked together. Failures surface as a format error, and
 * the store is then inspected for what was written before it.
 */
#include "game/services/inspector_parameter_holder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "game/services/game_parameters.h"
#include "support/test_world.h"

namespace inspector_parameter_holder_test {

using quellon::Vantrel::Support::Parameters::GameParameters;
using quellon::Vantrel::Support::Parameters::InspectorParameterHolder;
using Entry = InspectorParameterHolder::InspectorExposedParameterHolder;
using DataType = Entry::DataType;

class InspectorParameterHolderTest : public ::testing::Test {
  protected:
    InspectorParameterHolder& Holder(std::vector<Entry> entries) {
        auto* holder = eng::CreateObject("Parameters").AddComponent<InspectorParameterHolder>();
        holder->parameters = std::move(entries);
        return *holder;
    }

    // Must stay ahead of store: members are built in declaration order, and the store instance is
    // looked up once the world exists.
    testsupport::TestWorld world;
    GameParameters& store = *GameParameters::Instance();
};

TEST_F(InspectorParameterHolderTest, EachEntryBecomesADefaultOfItsKind) {
    // Speed comes twice: "1,5" shows that a decimal comma parses, then "2.25" replaces it under
    // the same name.
    Holder({{"Speed", DataType::Float, "1,5"},
            {"BallSkin_Unlock_Price", DataType::Int, " 250 "},
            {"Precise", DataType::Double, "0.1234567890123456789"},
            {"Big", DataType::Long, "9000000000"},
            {"Flag", DataType::Bool, "tRUE"},
            {"Motto", DataType::String, " as typed, 1.5 "},
            {"Speed", DataType::Float, "2.25"}})
        .Migrate();

    // Names match whatever their case: "Speed" is found as "speed".
    EXPECT_EQ(store.GetFloat("speed"), 2.25f);
    EXPECT_EQ(store.GetInt("ballskin_unlock_price"), 250);
    EXPECT_EQ(store.GetDouble("Precise"), 0.1234567890123456789);
    // Beyond the 32-bit maximum of 2147483647, so a value narrowed on the way would show here.
    EXPECT_EQ(store.GetLong("Big"), 9'000'000'000);
    EXPECT_TRUE(store.GetBool("Flag"));
    EXPECT_EQ(store.GetString("Motto"), " as typed, 1.5 ");
    EXPECT_EQ(store.floatValues.size(), 1u);
}

TEST_F(InspectorParameterHolderTest, AMalformedEntryStopsTheMigrationKeepingTheEarlierOnes) {
    struct Case {
        Entry bad;
    };
    // A fraction and a value too large for 32 bits as Int, a word as Float, a number past the
    // double range (about 1.8e308), empty text, and a word Bool does not accept.
    const std::vector<Case> cases = {
        {{"Bad", DataType::Int, "12.5"}},   {{"Bad", DataType::Int, "99999999999"}},
        {{"Bad", DataType::Float, "fast"}}, {{"Bad", DataType::Double, "1e309"}},
        {{"Bad", DataType::Long, ""}},      {{"Bad", DataType::Bool, "yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad.value);
        // The store is shared by the cases, so without clearing, a Before left by the preceding
        // case would satisfy the check below.
        store.intValues.clear();
        InspectorParameterHolder& holder =
            Holder({{"Before", DataType::Int, "1"}, c.bad, {"After", DataType::Int, "3"}});
        try {
            holder.Migrate();
            ADD_FAILURE() << "no error";
        } catch (const eng::FormatError& error) {
            EXPECT_NE(error.Message().find("Parameter Bad on Parameters"), std::string::npos)
                << error.Message();
            EXPECT_NE(error.Message().find("\"" + c.bad.value + "\""), std::string::npos) << error.Message();
        }
        // Entries are taken in list order with no rollback: Before stays, After is not reached.
        EXPECT_EQ(store.GetInt("Before"), 1);
        EXPECT_FALSE(store.intValues.contains("After"));
    }
}

}  // namespace inspector_parameter_holder_test
