/*
 * Checks a set of static helpers: identifiers, layer masks built from names, enum parsing, a null
 * test for object handles and two epoch constants. Several lean on engine-wide services, so the
 * tests set up the id source and the type registry before calling them.
 */
#include "commons/utility/quellon_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/id_source.h"
#include "engine/data/type_registry.h"
#include "engine/object/object.h"

namespace quellon::Commons::Utility {
namespace {

enum class ParsedMood { Calm = 0, Eager = 3 };
// Never registered, so that parsing it can be told apart from parsing an unknown name of a
// registered enum.
enum class UnlistedMood { Calm };

TEST(QuellonUtilityTest, GenerateIdComesFromTheIdService) {
    eng::CounterIdSource counter;
    eng::Ids::SetSource(&counter);
    const std::string first = QuellonUtility::GenerateId();
    const std::string second = QuellonUtility::GenerateId();
    // The service was given a pointer to a local, so it is cleared before the counter goes out of
    // scope.
    eng::Ids::SetSource(nullptr);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
}

TEST(QuellonUtilityTest, ComputeLayerMaskOrsTheNamedLayers) {
    struct Case {
        std::vector<std::string> layers;
        std::int32_t expected;
    };
    // Bits are combined with OR, so naming "Water" twice still gives 16 and not 32.
    const std::vector<Case> cases = {
        {{}, 0},
        {{"Default"}, 1},
        {{"Default", "Water", "UI"}, 1 + 16 + 32},
        {{"Water", "Water"}, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuellonUtility::ComputeLayerMask(c.layers), c.expected);
    }
}

TEST(QuellonUtilityTest, AnUnknownLayerNameIsAnErrorNotLayer31) {
    try {
        // A valid name comes first, to show that one good layer does not hide the bad one.
        QuellonUtility::ComputeLayerMask({"Default", "Lava"});
        FAIL() << "an unknown layer was taken";
    } catch (const eng::ArgumentError& error) {
        EXPECT_NE(error.Message().find("'Lava'"), std::string::npos) << error.what();
    }
}

TEST(QuellonUtilityTest, ParseEnumIgnoresCaseAndRefusesUnknownNames) {
    // Parsing looks names up in the global registry, so the enum has to be registered before the
    // first call.
    eng::TypeRegistry::Global().Enum<ParsedMood>("quellon.Tests.ParsedMood",
                                                 {{"Calm", ParsedMood::Calm}, {"Eager", ParsedMood::Eager}});
    EXPECT_EQ(QuellonUtility::ParseEnum<ParsedMood>("Eager"), ParsedMood::Eager);
    EXPECT_EQ(QuellonUtility::ParseEnum<ParsedMood>("eAGER"), ParsedMood::Eager);
    EXPECT_EQ(QuellonUtility::ParseEnum<ParsedMood>("calm"), ParsedMood::Calm);
    try {
        QuellonUtility::ParseEnum<ParsedMood>("Sleepy");
        FAIL() << "an unknown name was parsed";
    } catch (const eng::ArgumentError& error) {
        EXPECT_NE(error.Message().find("'Sleepy'"), std::string::npos) << error.what();
    }
    EXPECT_THROW(QuellonUtility::ParseEnum<ParsedMood>(""), eng::ArgumentError);
    // The name is valid in the C++ enum, but without a registration the failure is of another kind
    // than for a bad name.
    EXPECT_THROW(QuellonUtility::ParseEnum<UnlistedMood>("Calm"), eng::InvalidOperationError);
}

TEST(QuellonUtilityTest, OnlyAHandleThatNeverHeldAnObjectIsTrueNull) {
    EXPECT_TRUE(QuellonUtility::IsTrueNull(eng::WeakObject{}));
    EXPECT_TRUE(QuellonUtility::IsTrueNull(eng::Ref<eng::Object>{}));
    auto object = std::make_unique<eng::Object>("Gone");
    const eng::WeakObject handle = object->Weak();
    // Both handles are taken while the object lives, so each still remembers having held one after
    // it is destroyed.
    const eng::Ref<eng::Object> ref(object.get());
    EXPECT_FALSE(QuellonUtility::IsTrueNull(handle));
    object.reset();
    EXPECT_FALSE(handle.Alive());
    // A handle to a destroyed object is dead yet not truly null, which is the distinction this
    // helper exists to make.
    EXPECT_FALSE(QuellonUtility::IsTrueNull(handle));
    EXPECT_FALSE(QuellonUtility::IsTrueNull(ref));
}

TEST(QuellonUtilityTest, Epochs) {
    EXPECT_EQ(QuellonUtility::unixEpoch.Ticks(), eng::DateTime::kUnixEpochTicks);
    EXPECT_EQ(QuellonUtility::unixEpoch.Kind(), eng::DateTimeKind::Utc);
    EXPECT_EQ(QuellonUtility::epoch.Kind(), eng::DateTimeKind::Unspecified);
    // 86400 seconds is one day, so epoch is the midnight that follows the given date.
    EXPECT_DOUBLE_EQ(QuellonUtility::epoch.SecondsSince(eng::DateTime(2012, 9, 4, 0, 0, 0, 0)), 86400.0);
}

}  // namespace
}  // namespace quellon::Commons::Utility
