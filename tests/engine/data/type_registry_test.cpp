#include "engine/data/type_registry.h"

#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/core/errors.h"

namespace eng::test {
namespace {

class Other : public Component {
  public:
    int value = 0;
};

TEST(TypeRegistry, NamesAreFoundBothWays) {
    TypeRegistry types;
    RegisterTestTypes(types);

    EXPECT_TRUE(types.Has("test.Probe"));
    EXPECT_TRUE(types.Has("eng.AudioClip"));
    EXPECT_FALSE(types.Has("test.probe"));
    EXPECT_EQ(types.FullName<Probe>(), "test.Probe");
    EXPECT_EQ(types.FullName<Mode>(), "test.Mode");
    EXPECT_EQ(types.FullName<Range>(), "test.Range");
    EXPECT_THROW(types.FullName<Other>(), InvalidOperationError);
}

TEST(TypeRegistry, RegisteringANameOrATypeTwiceFails) {
    TypeRegistry types;
    types.Component<Other>("test.Other").Field("value", &Other::value);

    EXPECT_THROW(types.Component<Probe>("test.Other"), InvalidOperationError);
    EXPECT_THROW(types.Component<Other>("test.Another"), InvalidOperationError);
    EXPECT_THROW(
        types.Component<Probe>("test.Probe").Field("label", &Probe::label).Field("label", &Probe::label),
        InvalidOperationError);
}

}  // namespace
}  // namespace eng::test
