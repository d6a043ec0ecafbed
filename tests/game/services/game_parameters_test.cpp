/*
 * Checks the parameter store, which keeps a map per kind of value: defaults go in first, a remote
 * provider may then override them with texts or typed values, and a getter per kind reads them
 * back. The template argument or the value's type picks the map when adding, the getter's name
 * when reading. Defaults have to be there before SetRemoteConfig, since a remote key without one
 * is passed over. TableRemoteConfig plays the provider and counts text lookups, and the log test
 * compares the written file as a whole.
 */
#include "game/services/game_parameters.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "platform/data_directory.h"
#include "support/temp_dir.h"

namespace game_parameters_test {

using quellon::Vantrel::Support::Parameters::GameParameters;
using quellon::Vantrel::Support::RemoteConfig::RemoteConfigBase;

// The store is one per process: each test starts from empty maps.
class GameParametersTest : public ::testing::Test {
  protected:
    // Clearing at the start rather than at the end means that a test which stopped early leaves no
    // values for the next.
    GameParametersTest() : store(*GameParameters::Instance()) {
        store.boolValues.clear();
        store.intValues.clear();
        store.longValues.clear();
        store.floatValues.clear();
        store.doubleValues.clear();
        store.stringValues.clear();
        store.objectValues.clear();
    }

    GameParameters& store;
};

TEST_F(GameParametersTest, AKeyIsTheSameKeyInAnyLetterCase) {
    store.AddDefault<std::int32_t>("BallSkin_Unlock_Price", 250);
    EXPECT_EQ(store.GetInt("ballskin_unlock_price"), 250);

    // The second spelling finds the first entry and replaces its value, but the key keeps the
    // letters it was first added with.
    store.AddDefault<std::int32_t>("BALLSKIN_UNLOCK_PRICE", 300);
    ASSERT_EQ(store.intValues.size(), 1u);
    EXPECT_EQ(store.intValues.begin()->first, "BallSkin_Unlock_Price");
    EXPECT_EQ(store.GetInt("BallSkin_Unlock_Price"), 300);
}

TEST_F(GameParametersTest, AnAbsentKeyNamesItsKindAndKey) {
    // Present in every other map, so each kind is seen to look only in its own.
    store.AddDefault<std::int32_t>("Shared", 1);
    store.AddDefault<float>("Shared", 1.0f);
    store.AddDefault<std::string_view>("Shared", "1");
    store.AddDefault<bool>("Only", true);
    struct Case {
        const char* kind;
        std::function<void()> read;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"bool", [&] { store.GetBool("Shared"); }, "[GameParameters] Bool key Shared not found."},
        {"int", [&] { store.GetInt("Only"); }, "[GameParameters] Int key Only not found."},
        {"long", [&] { store.GetLong("Shared"); }, "[GameParameters] Long key Shared not found."},
        {"float", [&] { store.GetFloat("Only"); }, "[GameParameters] Float key Only not found."},
        {"double", [&] { store.GetDouble("Shared"); }, "[GameParameters] Double key Shared not found."},
        {"string", [&] { store.GetString("Only"); }, "[GameParameters] String key Only not found."},
        {"object", [&] { store.GetObject("Shared"); }, "[GameParameters] Object key Shared not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        try {
            c.read();
            ADD_FAILURE() << "no error";
        } catch (const eng::ApplicationError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

// A type without a map of its own, so it is stored as an object.
struct Tint {
    int shade = 0;
};

TEST_F(GameParametersTest, EachValueGoesToItsKindsMapAndASecondDefaultReplacesTheFirst) {
    store.AddDefault<std::int32_t>("Price", 100);
    store.AddDefault<std::int32_t>("Price", 200);
    // An unsigned 32-bit value shares the int map, which is why that map ends with two entries,
    // Price and Unsigned. The next value needs more than 32 bits, and the double has more digits
    // than a float keeps.
    store.AddDefault<std::uint32_t>("Unsigned", 7u);
    store.AddDefault<std::int64_t>("Big", 9'000'000'000);
    store.AddDefault<double>("Precise", 0.1234567890123456789);
    store.AddDefault("Text", "first");
    store.AddDefault("Text", std::string("second"));
    store.AddDefault("Tint", Tint{3});

    EXPECT_EQ(store.GetInt("Price"), 200);
    EXPECT_EQ(store.GetInt("Unsigned"), 7);
    EXPECT_EQ(store.GetLong("Big"), 9'000'000'000);
    EXPECT_EQ(store.GetDouble("Precise"), 0.1234567890123456789);
    EXPECT_EQ(store.GetString("Text"), "second");
    // The pointer form of any_cast gives null on a wrong type, where the value form below would
    // throw.
    ASSERT_NE(std::any_cast<Tint>(&store.GetObject("Tint")), nullptr);
    EXPECT_EQ(std::any_cast<Tint>(store.GetObject("Tint")).shade, 3);
    EXPECT_EQ(store.intValues.size(), 2u);
    EXPECT_EQ(store.stringValues.size(), 1u);
}

enum class Kind { Bool, Int, Long, Float, Double };

// Some rows sit just past a limit: 2147483648 is one above the largest 32-bit int and
// 9223372036854775808 one above the largest 64-bit one, and 1e39 passes a float's maximum of about
// 3.4e38. 1e-50 is below the smallest float and is refused rather than stored as zero. A comma
// inside a float or double is dropped as a group separator, so "1,5" reads as 15, but it is
// refused in an int and at the start of a float.
struct RemoteTextCase {
    Kind kind;
    const char* text;
    std::optional<double> stored;  // none: refused, the default stays
};

// Each kind's default is 7 (bool: false), so a refused text is seen to leave it.
const std::vector<RemoteTextCase> kRemoteTexts = {
    {Kind::Bool, " true ", 1},
    {Kind::Bool, "FALSE", 0},
    {Kind::Bool, "yes", {}},
    {Kind::Bool, "1", {}},
    {Kind::Int, "42", 42},
    {Kind::Int, " -17 ", -17},
    {Kind::Int, "+5", 5},
    // Integers take digits only, as the "en-US" integer conventions have it.
    {Kind::Int, "1,5", {}},
    {Kind::Int, "12.5", {}},
    {Kind::Int, "abc", {}},
    {Kind::Int, "", {}},
    {Kind::Int, "-2147483648", -2147483648.0},
    {Kind::Int, "2147483648", {}},
    {Kind::Long, "-9000000000", -9e9},
    {Kind::Long, "9223372036854775808", {}},
    {Kind::Float, "1,5", 15},
    {Kind::Float, "1.5", 1.5},
    {Kind::Float, ".5", 0.5},
    {Kind::Float, "-2.5e3", -2500},
    {Kind::Float, "1.5f", {}},
    {Kind::Float, "1.5.0", {}},
    {Kind::Float, ",5", {}},
    {Kind::Float, "NaN", {}},
    {Kind::Float, "e5", {}},
    {Kind::Float, "1e39", {}},
    {Kind::Float, "1e-50", {}},
    {Kind::Double, "1,000.25", 1000.25},
    {Kind::Double, "0.1", 0.1},
    {Kind::Double, "1e309", {}},
    {Kind::Double, "1,5e2x", {}},
};

// The names are part of the warning text expected below, so they must match the store's wording.
// The last return serves a value outside the enumerators.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return "Bool";
        case Kind::Int:
            return "Int";
        case Kind::Long:
            return "Long";
        case Kind::Float:
            return "Float";
        case Kind::Double:
            return "Double";
    }
    return "";
}

TEST_F(GameParametersTest, ARemoteTextIsReadInEnUsOrRefusedWithAWarning) {
    for (const RemoteTextCase& c : kRemoteTexts) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " \"" + c.text + "\"");
        // The defaults go under one key in all five maps and are set anew for each text, so an
        // override from the row before cannot pass for a result. The log capture is new for each
        // row too, which keeps the warning count to this text.
        store.AddDefault<bool>("Key", false);
        store.AddDefault<std::int32_t>("Key", 7);
        store.AddDefault<std::int64_t>("Key", 7);
        store.AddDefault<float>("Key", 7.0f);
        store.AddDefault<double>("Key", 7.0);
        eng::ScopedLogCapture log;
        double read = 0.0;
        switch (c.kind) {
            case Kind::Bool:
                store.AddFromRemote<bool>("Key", c.text);
                read = store.GetBool("Key") ? 1.0 : 0.0;
                break;
            case Kind::Int:
                store.AddFromRemote<std::int32_t>("Key", c.text);
                read = store.GetInt("Key");
                break;
            case Kind::Long:
                store.AddFromRemote<std::int64_t>("Key", c.text);
                read = static_cast<double>(store.GetLong("Key"));
                break;
            case Kind::Float:
                store.AddFromRemote<float>("Key", c.text);
                read = store.GetFloat("Key");
                break;
            case Kind::Double:
                store.AddFromRemote<double>("Key", c.text);
                read = store.GetDouble("Key");
                break;
        }
        EXPECT_TRUE(log.Contains("[Parameters] Overriding parameter from remote Key", eng::LogLevel::Info));
        const std::string warning =
            std::string("[GameParameters] Value for key: Key is not convertible to ") + KindName(c.kind) +
            " Error: ";
        if (c.stored) {
            // The float is widened to double in read, so the expected value goes through float
            // first; a row of 0.1 would otherwise differ by the rounding.
            EXPECT_EQ(read, c.kind == Kind::Float ? static_cast<float>(*c.stored) : *c.stored);
            EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
        } else {
            EXPECT_EQ(read, c.kind == Kind::Bool ? 0.0 : 7.0);
            EXPECT_TRUE(log.Contains(warning, eng::LogLevel::Warning));
        }
    }
}

TEST_F(GameParametersTest, ARemoteTextIsStoredAsItIsForStringsAndObjects) {
    store.AddDefault<std::string_view>("Greeting", "hello");
    store.AddFromRemote<std::string>("Greeting", " 1,5 ");
    EXPECT_EQ(store.GetString("Greeting"), " 1,5 ");

    store.AddDefault("Tint", Tint{1});
    // No conversion is tried for a type without its own map: the entry becomes a std::string in
    // place of the Tint, and a reader has to cast accordingly.
    store.AddFromRemote<Tint>("Tint", "blue");
    ASSERT_NE(std::any_cast<std::string>(&store.GetObject("Tint")), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(store.GetObject("Tint")), "blue");
}

// Answers texts, or typed values when typed, from one table; counts the text lookups.
class TableRemoteConfig : public RemoteConfigBase {
  public:
    using RemoteConfigBase::TryGetValue;

    std::vector<std::string> keys;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::int32_t> ints;
    bool typed = false;
    mutable int textLookups = 0;

    std::vector<std::string> GetRemoteKeys() const override { return keys; }
    bool HasStronglyTypedKeyControl() const override { return typed; }
    // Counts before looking, so a miss counts too. A miss leaves value untouched, so the return
    // value decides. The match is case-sensitive, unlike the store's. These two overrides would
    // hide the base's other overloads, which the using-declaration above keeps visible.
    bool TryGetValue(const std::string& id, std::string& value) const override {
        ++textLookups;
        const auto found = texts.find(id);
        if (found == texts.end()) return false;
        value = found->second;
        return true;
    }
    bool TryGetValue(const std::string& id, std::int32_t& value) const override {
        const auto found = ints.find(id);
        if (found == ints.end()) return false;
        value = found->second;
        return true;
    }
};

TEST_F(GameParametersTest, ARemoteKeyOverridesOnlyTheFirstKindHoldingItsDefault) {
    store.AddDefault<std::int32_t>("Price", 250);
    store.AddDefault<float>("Price", 2.5f);
    store.AddDefault<std::string_view>("Motto", "keep");
    store.AddDefault<bool>("Flag", false);
    auto remote = std::make_shared<TableRemoteConfig>();
    remote->keys = {"price", "Unknown", "Flag", "Motto"};
    remote->texts = {{"price", "300"}, {"Unknown", "1"}, {"Flag", "True"}};

    eng::ScopedLogCapture log;
    // "price" reaches Price in spite of its case, and the provider is asked under its own
    // spelling, as its table has no other. Price is held as int and as float; the int takes 300
    // and the float stays 2.5. The three lookups are for price, Flag and Motto, so a key held by
    // two kinds is still asked for once.
    store.SetRemoteConfig(remote);

    EXPECT_EQ(store.GetInt("Price"), 300);
    EXPECT_EQ(store.GetFloat("Price"), 2.5f);
    EXPECT_TRUE(store.GetBool("Flag"));
    // No answer for the motto: its default is not overwritten by an empty text.
    EXPECT_EQ(store.GetString("Motto"), "keep");
    // A key without a default is not even asked for.
    EXPECT_EQ(remote->textLookups, 3);
    EXPECT_FALSE(log.Contains("Unknown"));
    EXPECT_FALSE(store.intValues.contains("Unknown"));
    EXPECT_FALSE(store.stringValues.contains("Unknown"));
}

TEST_F(GameParametersTest, ATypedProviderIsAskedForTypedValuesOnly) {
    store.AddDefault<std::int32_t>("Price", 250);
    store.AddDefault<std::int32_t>("Other", 5);
    auto remote = std::make_shared<TableRemoteConfig>();
    remote->typed = true;
    remote->keys = {"Price", "Other"};
    // Other has a text but no typed value, so its default must stay: the store does not fall back
    // to texts.
    remote->ints = {{"Price", 400}};
    remote->texts = {{"Price", "999"}, {"Other", "999"}};

    store.SetRemoteConfig(remote);

    EXPECT_EQ(store.GetInt("Price"), 400);
    EXPECT_EQ(store.GetInt("Other"), 5);
    EXPECT_EQ(remote->textLookups, 0);
}

TEST_F(GameParametersTest, TheBaseProviderOverridesNothing) {
    store.AddDefault<std::int32_t>("Price", 250);
    store.SetRemoteConfig(std::make_shared<RemoteConfigBase>());
    // Names the key directly, so the result does not hang on which keys the provider lists.
    store.UpdateFromRemote<std::int32_t>("Price");
    EXPECT_EQ(store.GetInt("Price"), 250);
}

TEST_F(GameParametersTest, TheLogListsEveryMapInAFileNamedByTheUtcTicks) {
    testsupport::TempDir data;
    eng::platform::DataDirectory::Set(data.Path());
    // The clock stands still during the test, so the ticks in the file name can be worked out
    // again after the write. The source is reset before clock goes out of scope, since it was set
    // by pointer.
    eng::ManualWallClock clock;
    eng::WallClock::SetSource(&clock);
    store.AddDefault<bool>("Flag", true);
    store.AddDefault<std::int32_t>("Price", 250);
    store.AddDefault<std::int32_t>("Another", -1);
    store.AddDefault<double>("Ratio", 0.25);
    store.AddDefault("Name", "Blue Team");

    const std::filesystem::path path = store.LogCurrent();
    eng::WallClock::SetSource(nullptr);

    EXPECT_EQ(path, data.Path() / ("Parameters_Log_" + std::to_string(clock.UtcNow().Ticks()) + ".log"));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. Binary mode above
    // leaves the line ends as written.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keys come out sorted, Another before Price though added later, and an empty map still gets
    // its heading.
    EXPECT_EQ(text,
              "Parameters Value Log\n\n"
              "boolValues\n----\nFlag 'True'\n\n"
              "intValues\n----\nAnother '-1'\nPrice '250'\n\n"
              "longValues\n----\n\n"
              "floatValues\n----\n\n"
              "doubleValues\n----\nRatio '0.25'\n\n"
              "stringValues\n----\nName 'Blue Team'\n\n"
              "objectValues\n----\n\n");
}

}  // namespace game_parameters_test
