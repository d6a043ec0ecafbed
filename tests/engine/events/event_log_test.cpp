/*
 * Checks the event log, which subscribes to events and writes each raise as one line of JSON.
 * AppendEventArg turns a single value into JSON text, and the first tests call it directly. The
 * later ones register events with an EventLog, giving a name for each argument, then raise them
 * and compare the whole stream. Enum names come from the TypeRegistry, and the frame and times
 * follow the stepping of the test world.
 */
#include "engine/events/event_log.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/errors.h"
#include "engine/data/type_registry.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace eng {
namespace {

// The gap at 1 leaves a valid value of the type that has no registered name.
enum class Colour { Red = 0, Blue = 2 };
// Left out of the registry on purpose, for the refusal test.
enum class Unnamed { A = 0 };

// The formatter is a plain function pointer, so each row can use its own argument type through a
// lambda without captures.
struct ArgCase {
    const char* name;
    std::string (*format)();
    const char* expected;
};

// T is deduced as a value type unless the caller spells it out. Objects and components are passed
// with an explicit const reference, which avoids copying them or slicing a component to its base.
template <class T>
std::string Formatted(T value) {
    std::string out;
    AppendEventArg(out, value);
    return out;
}

TEST(EventLogTest, ArgumentsReadAsJson) {
    // Floats are written with the digits that suffice for their own type: 0.1f gives 0.1, not the
    // longer digits of its value as a double. JSON has no NaN or infinity, so both become null.
    const ArgCase cases[] = {
        {"true", [] { return Formatted(true); }, "true"},
        {"false", [] { return Formatted(false); }, "false"},
        {"negative int", [] { return Formatted(-42); }, "-42"},
        {"a float keeps its shortest digits", [] { return Formatted(0.1f); }, "0.1"},
        {"a double keeps its shortest digits", [] { return Formatted(2.05); }, "2.05"},
        {"a whole float", [] { return Formatted(3.0f); }, "3"},
        {"NaN is null", [] { return Formatted(std::numeric_limits<float>::quiet_NaN()); }, "null"},
        {"infinity is null", [] { return Formatted(std::numeric_limits<double>::infinity()); }, "null"},
        {"a position", [] { return Formatted(Vec3(1.0f, -2.5f, 0.0f)); }, "[1,-2.5,0]"},
        {"text is escaped", [] { return Formatted(std::string_view("a\"b\\c\n")); }, R"("a\"b\\c\n")"},
    };
    for (const ArgCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format(), c.expected);
    }
}

TEST(EventLogTest, ObjectsAndComponentsReadAsTheirObjectsName) {
    testsupport::TestWorld world;
    SceneObject& object = world.World().CreateObject("Shooter \"A\"");
    EXPECT_EQ(Formatted<const SceneObject&>(object), R"("Shooter \"A\"")");
    // A component is written as the name of the object it belongs to, quotes escaped.
    EXPECT_EQ(Formatted<const Component&>(object.GetTransform()), R"("Shooter \"A\"")");
}

// The log takes the stream and the registry from here, so the fixture has to be declared before
// the log and outlive it.
struct Fixture {
    Fixture() { types.Enum<Colour>("test.Colour", {{"Red", Colour::Red}, {"Blue", Colour::Blue}}); }

    TypeRegistry types;
    std::ostringstream out;
    testsupport::TestWorld world;
};

TEST(EventLogTest, EachRaiseIsOneLineWithFrameTimesNameAndNamedArguments) {
    Fixture f;
    Event<int, Colour, Vec3> moved;
    Event<> ended;
    {
        EventLog log(f.out, f.types);
        log.Register("Thing.OnMoved", moved, "count", "colour", "where");
        log.Register("Thing.OnEnded", ended);
        // Three steps of 0.25 seconds put the world at frame 3 and time 0.75, the values expected
        // in every line below.
        f.world.Step(3, 0.25);
        moved.Raise(7, Colour::Blue, Vec3(0.5f, 1.0f, -2.0f));
        ended.Raise();
        // No name is registered for 1, so the value is written as a bare number, where Blue above
        // is written as "Blue".
        moved.Raise(0, static_cast<Colour>(1), Vec3(0.0f));
    }
    EXPECT_EQ(
        f.out.str(),
        R"({"frame":3,"time":0.75,"realTime":0.75,"event":"Thing.OnMoved","args":{"count":7,"colour":"Blue","where":[0.5,1,-2]}})"
        "\n"
        R"({"frame":3,"time":0.75,"realTime":0.75,"event":"Thing.OnEnded","args":{}})"
        "\n"
        R"({"frame":3,"time":0.75,"realTime":0.75,"event":"Thing.OnMoved","args":{"count":0,"colour":1,"where":[0,0,0]}})"
        "\n");
}

TEST(EventLogTest, AnOptionalArgumentReadsAsItsValueOrNull) {
    Fixture f;
    Event<std::optional<Colour>> shown;
    {
        // The world has not been stepped here, so frame and times are all 0.
        EventLog log(f.out, f.types);
        log.Register("Thing.OnShown", shown, "colour");
        shown.Raise(Colour::Red);
        // An empty optional keeps its key and reads as null instead of leaving the argument out.
        shown.Raise(std::nullopt);
    }
    EXPECT_EQ(f.out.str(),
              R"({"frame":0,"time":0,"realTime":0,"event":"Thing.OnShown","args":{"colour":"Red"}})"
              "\n"
              R"({"frame":0,"time":0,"realTime":0,"event":"Thing.OnShown","args":{"colour":null}})"
              "\n");
}

TEST(EventLogTest, TheLogListensOnlyWhileItLives) {
    Fixture f;
    Event<int> counted;
    {
        EventLog log(f.out, f.types);
        log.Register("Thing.OnCounted", counted, "count");
        // Registering is what subscribes; the count falls back to 0 when the log is destroyed at
        // the end of the scope.
        EXPECT_EQ(counted.Count(), 1u);
    }
    EXPECT_EQ(counted.Count(), 0u);
    counted.Raise(1);
    EXPECT_EQ(f.out.str(), "");
}

TEST(EventLogTest, AnEnumArgumentWithoutRegisteredNamesIsRefusedAtRegistration) {
    Fixture f;
    Event<Unnamed> event;
    EventLog log(f.out, f.types);
    // The refusal comes before any subscription, so the event is left with no handler. An optional
    // is looked through to its enum, and the second case fails in the same way.
    EXPECT_THROW(log.Register("Thing.OnUnnamed", event, "value"), InvalidOperationError);
    EXPECT_EQ(event.Count(), 0u);
    Event<std::optional<Unnamed>> maybe;
    EXPECT_THROW(log.Register("Thing.OnMaybeUnnamed", maybe, "value"), InvalidOperationError);
}

}  // namespace
}  // namespace eng
