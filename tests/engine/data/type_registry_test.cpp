/*
 * Checks how component, enum and asset types are registered under names and how their fields are
 * described. Registration goes through a builder: Component returns it, Field adds to it, and
 * Optional changes the field added last. The results are read back through Has, FullName and the
 * field list that Find gives, and misuse is expected to throw InvalidOperationError.
 */
#include "engine/data/type_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "data_test_support.h"
#include "engine/core/errors.h"

namespace eng::test {
namespace {

// RegisterTestTypes does not register this component, so it can stand for an unknown type or be
// registered freshly by a test.
class Other : public Component {
  public:
    int value = 0;
};

TEST(TypeRegistry, NamesAreFoundBothWays) {
    TypeRegistry types;
    RegisterTestTypes(types);

    EXPECT_TRUE(types.Has("test.Probe"));
    EXPECT_TRUE(types.Has("eng.AudioClip"));
    // Lookup is case-sensitive.
    EXPECT_FALSE(types.Has("test.probe"));
    EXPECT_EQ(types.FullName<Probe>(), "test.Probe");
    EXPECT_EQ(types.FullName<Mode>(), "test.Mode");
    EXPECT_EQ(types.FullName<Range>(), "test.Range");
    EXPECT_THROW(types.FullName<Other>(), InvalidOperationError);
}

TEST(TypeRegistry, RegisteringANameOrATypeTwiceFails) {
    TypeRegistry types;
    types.Component<Other>("test.Other").Field("value", &Other::value);

    // The three refusals differ: a name taken by another type, a type that already has a name, and
    // a field name repeated within one type.
    EXPECT_THROW(types.Component<Probe>("test.Other"), InvalidOperationError);
    EXPECT_THROW(types.Component<Other>("test.Another"), InvalidOperationError);
    EXPECT_THROW(
        types.Component<Probe>("test.Probe").Field("label", &Probe::label).Field("label", &Probe::label),
        InvalidOperationError);
}

// The type must be registered, because the result of Find is used directly. An unknown field
// throws with both names in the message.
const FieldInfo& FieldOf(const TypeRegistry& types, const char* type, const std::string& name) {
    for (const FieldInfo& field : types.Find(type)->fields)
        if (field.name == name) return field;
    throw InvalidOperationError(std::string(type) + " has no field " + name);
}

// What a designer binds by hand: references to objects and components of the file, and lists of them.
TEST(TypeRegistry, ObjectReferencesAreMarkedWhereTheyAreDeclared) {
    TypeRegistry types;
    RegisterTestTypes(types);
    const struct {
        const char* type;
        const char* field;
        bool objectReference;
    } kCases[] = {
        {"test.Probe", "peer", true},          {"test.Probe", "target", true},
        {"test.Probe", "point", true},         {"test.Everything", "probes", true},
        {"test.Probe", "clip", false},         {"test.Portal", "sound", false},
        {"test.Portal", "chimes", false},      {"test.Everything", "ranges", false},
        {"test.Everything", "numbers", false}, {"test.Everything", "tuning", false},
    };
    // A list of references counts as a reference, as "probes" shows, while assets such as "clip"
    // and plain values do not. No field is optional unless it is asked for.
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const FieldInfo& field = FieldOf(types, c.type, c.field);
        EXPECT_EQ(field.objectReference, c.objectReference);
        EXPECT_FALSE(field.optional);
    }
}

TEST(TypeRegistry, OnlyAnObjectReferenceCanBeOptional) {
    TypeRegistry types;
    auto probe =
        types.Component<Probe>("test.Probe").Field("label", &Probe::label).Field("peer", &Probe::peer);
    // Applies to "peer", the field added last, and not to "label".
    probe.Optional();
    EXPECT_TRUE(FieldOf(types, "test.Probe", "peer").optional);

    // The field is added before Optional refuses it, which is why "clip" can still be looked up
    // below. The next line fails for another reason: there is no field yet to mark.
    EXPECT_THROW(probe.Field("clip", &Probe::clip).Optional(), InvalidOperationError);
    EXPECT_THROW(types.Component<Other>("test.Other").Optional(), InvalidOperationError);
    EXPECT_FALSE(FieldOf(types, "test.Probe", "clip").optional);
}

}  // namespace
}  // namespace eng::test
