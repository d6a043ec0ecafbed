/*
 * Checks how animation curves are read from JSON asset files, in a short form of [time, value]
 * pairs and a long form of key objects. Load() writes an asset into a temporary directory, opens a
 * catalogue on it and loads the asset through the registered types. Good input is compared key by
 * key, while a table of bad curves checks the path and message of the resulting DataError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_curve.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/type_registry.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CurveHolder : public Asset {
  public:
    // A single key with an unusual value, so that a curve left at its default can be told from one
    // read as empty.
    AnimationCurve curve{{{0, 42, 0, 0}}};
};

// One asset "Holder" whose curve field is given as JSON text.
class CurveBindingTest : public ::testing::Test {
  protected:
    CurveBindingTest() {
        RegisterEngineTypes(types);
        types.Asset<CurveHolder>("test.CurveHolder").Field("curve", &CurveHolder::curve);
    }

    // Takes the JSON text of the whole "fields" object. Each call overwrites the same file and
    // makes a new catalogue, so one test can load several variants without getting an earlier one
    // back.
    std::shared_ptr<CurveHolder> Load(const std::string& fields) {
        dir.Write("assets/Holder.asset.json", R"({ "type": "test.CurveHolder", "fields": )" + fields + " }");
        catalogue = std::make_unique<Catalogue>(dir.Path(), types);
        return catalogue->Load<CurveHolder>("Holder");
    }

    TypeRegistry types;
    testsupport::TempDir dir;
    // Declared last, so it is destroyed before the registry and the directory it was built from.
    std::unique_ptr<Catalogue> catalogue;
};

TEST_F(CurveBindingTest, ShortFormGivesFlatTangents) {
    const auto holder = Load(R"({ "curve": [ [0, 1], [0.5, 0.25], [2, 0] ] })");

    EXPECT_THAT(holder->curve.Keys(),
                ElementsAre(Keyframe{0, 1, 0, 0}, Keyframe{0.5f, 0.25f, 0, 0}, Keyframe{2, 0, 0, 0}));
}

TEST_F(CurveBindingTest, LongFormReadsTangentsAndDefaultsMissingOnesToZero) {
    const auto holder = Load(R"({ "curve": { "keys": [
        { "time": 0, "value": 1, "inTangent": -1, "outTangent": 2 },
        { "time": 1, "value": 3, "outTangent": 4 } ] } })");

    // The second key leaves out inTangent, which reads as 0 while its outTangent of 4 is kept.
    EXPECT_THAT(holder->curve.Keys(), ElementsAre(Keyframe{0, 1, -1, 2}, Keyframe{1, 3, 0, 4}));
}

TEST_F(CurveBindingTest, EmptyFormsGiveAnEmptyCurveAndALeftOutCurveKeepsItsDefault) {
    EXPECT_TRUE(Load(R"({ "curve": [] })")->curve.Keys().empty());
    EXPECT_TRUE(Load(R"({ "curve": { "keys": [] } })")->curve.Keys().empty());
    EXPECT_EQ(Load("{}")->curve, CurveHolder().curve);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadCurveCase {
    const char* name;
    const char* curve;
    std::string path;  // below /fields/curve
    std::string expected;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadCurveCase& c, std::ostream* out) {
    *out << c.name;
}

// A missing key is reported at the object that lacks it, an unknown key at its own path. Array
// indexes count from 0, so a second key that is out of order is reported at "/1" or "/keys/1".
// Times must strictly increase, so a repeated time fails as well as a falling one.
const BadCurveCase kBadCurves[] = {
    {"NeitherArrayNorObject", "5", "", "expected a curve"},
    {"ShortFormKeyOfThreeNumbers", "[[0, 1, 2]]", "/0", "expected an array of 2 numbers"},
    {"ShortFormKeyNotANumber", R"([[0, "high"]])", "/0/1", "expected a number, found a string"},
    {"UnknownKeyOfTheCurve", R"({ "keys": [], "points": [] })", "/points", "unknown key 'points'"},
    {"MissingKeys", "{}", "", "missing key 'keys'"},
    {"KeysNotAnArray", R"({ "keys": 3 })", "/keys", "expected an array"},
    {"KeyNotAnObject", R"({ "keys": [ [0, 1] ] })", "/keys/0", "expected an object"},
    {"KeyWithoutValue", R"({ "keys": [ { "time": 0 } ] })", "/keys/0", "missing key 'value'"},
    {"KeyWithoutTime", R"({ "keys": [ { "value": 0 } ] })", "/keys/0", "missing key 'time'"},
    {"UnknownKeyOfAKey", R"({ "keys": [ { "time": 0, "value": 0, "slope": 1 } ] })", "/keys/0/slope",
     "unknown key 'slope'"},
    {"TangentNotANumber", R"({ "keys": [ { "time": 0, "value": 0, "inTangent": "flat" } ] })",
     "/keys/0/inTangent", "expected a number, found a string"},
    {"ShortFormTimeGoingBack", "[[1, 0], [0.5, 1]]", "/1",
     "expected keys in increasing time, found time 0.5 after 1"},
    {"LongFormRepeatedTime", R"({ "keys": [ { "time": 1, "value": 0 }, { "time": 1, "value": 2 } ] })",
     "/keys/1", "expected keys in increasing time, found time 1 after 1"},
};

class BadCurveTest : public CurveBindingTest, public ::testing::WithParamInterface<BadCurveCase> {};

TEST_P(BadCurveTest, FailsNamingThePathAndTheExpectation) {
    const BadCurveCase& c = GetParam();
    try {
        // Only the curve varies, so the expected error can come from nothing else in the asset.
        Load(std::string(R"({ "curve": )") + c.curve + " }");
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), "assets/Holder.asset.json");
        // For "KeyWithoutValue" this gives "/fields/curve/keys/0".
        EXPECT_EQ(error.JsonPath(), "/fields/curve" + c.path);
        EXPECT_THAT(error.what(), HasSubstr(c.expected));
    }
}

// Names each generated test after its case, so a failure points to the table row and not to an
// index.
INSTANTIATE_TEST_SUITE_P(AnimationCurveBinding, BadCurveTest, ::testing::ValuesIn(kBadCurves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
