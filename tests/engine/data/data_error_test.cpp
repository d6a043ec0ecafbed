#include "engine/data/data_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data_test_support.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Scene(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

std::string ProbeWith(const std::string& fields) {
    return R"({ "components": [ { "type": "test.Probe", "fields": )" + fields + " } ] }";
}

std::string EverythingWith(const std::string& fields) {
    return R"({ "components": [ { "type": "test.Everything", "fields": )" + fields + " } ] }";
}

const char* const kSceneFile = "scenes/S.scene.json";
const std::string kFields = "/objects/0/components/0/fields";

struct BadFileCase {
    const char* name;
    Files files;
    std::string file;
    std::string path;
    std::string expected;
    // Loaded as a resource by this name; otherwise scene "S" is booted.
    const char* resource = nullptr;
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kTemplate =
    R"({ "root": { "components": [ { "type": "test.Probe" } ], "children": [ { "id": "barrel" } ] } })";

const BadFileCase kBadFiles[] = {
    {"UnknownType",
     {{kSceneFile, Scene(R"({ "components": [ { "type": "test.Nope" } ] })")}},
     kSceneFile,
     "/objects/0/components/0/type",
     "unknown type 'test.Nope'"},
    {"UnknownField",
     {{kSceneFile, Scene(ProbeWith(R"({ "labl": "x" })"))}},
     kSceneFile,
     kFields + "/labl",
     "unknown field 'labl' of test.Probe (fields: label, peer, target, point, clip)"},
    {"StringExpected",
     {{kSceneFile, Scene(ProbeWith(R"({ "label": 5 })"))}},
     kSceneFile,
     kFields + "/label",
     "expected a string, found a number"},
    {"NumberExpected",
     {{kSceneFile, Scene(EverythingWith(R"({ "ratio": "fast" })"))}},
     kSceneFile,
     kFields + "/ratio",
     "expected a number, found a string"},
    {"IntegerExpected",
     {{kSceneFile, Scene(EverythingWith(R"({ "count": 1.5 })"))}},
     kSceneFile,
     kFields + "/count",
     "expected an integer, found 1.5"},
    {"IntegerOutOfRange",
     {{kSceneFile, Scene(EverythingWith(R"({ "count": 3000000000 })"))}},
     kSceneFile,
     kFields + "/count",
     "expected an integer from -2147483648 to 2147483647, found 3000000000"},
    {"ByteOutOfRange",
     {{kSceneFile, Scene(EverythingWith(R"({ "priority": 256 })"))}},
     kSceneFile,
     kFields + "/priority",
     "expected an integer from 0 to 255, found 256"},
    {"ByteNegative",
     {{kSceneFile, Scene(EverythingWith(R"({ "priority": -1 })"))}},
     kSceneFile,
     kFields + "/priority",
     "expected an integer from 0 to 255, found -1"},
    {"BooleanExpected",
     {{kSceneFile, Scene(EverythingWith(R"({ "flag": 1 })"))}},
     kSceneFile,
     kFields + "/flag",
     "expected a boolean, found a number"},
    {"ArrayElementKind",
     {{kSceneFile, Scene(EverythingWith(R"({ "numbers": [ 1, "two" ] })"))}},
     kSceneFile,
     kFields + "/numbers/1",
     "expected an integer, found a string"},
    {"VectorLength",
     {{kSceneFile, Scene(EverythingWith(R"({ "v3": [ 1, 2 ] })"))}},
     kSceneFile,
     kFields + "/v3",
     "expected an array of 3 numbers, found an array of 2"},
    {"RotationShape",
     {{kSceneFile, Scene(R"({ "transform": { "rotation": [ 1, 2 ] } })")}},
     kSceneFile,
     "/objects/0/transform/rotation",
     "expected an array of 3 Euler degrees or 4 quaternion numbers"},
    {"DanglingReference",
     {{kSceneFile, Scene(ProbeWith(R"({ "peer": "@ghost" })"))}},
     kSceneFile,
     kFields + "/peer",
     "no object with id 'ghost' in this file"},
    {"ReferenceWithoutAt",
     {{kSceneFile, Scene(ProbeWith(R"({ "peer": "ghost" })"))}},
     kSceneFile,
     kFields + "/peer",
     "expected a reference \"@<id>\" or null, found a string"},
    {"ReferencedObjectLacksTheComponent",
     {{kSceneFile, Scene(ProbeWith(R"({ "peer": "@bare" })") + R"(, { "id": "bare" })")}},
     kSceneFile,
     kFields + "/peer",
     "expected a component test.Probe on object 'bare', found none"},
    {"TemplateIdsStayInTheTemplate",
     {{"templates/T.template.json", kTemplate},
      {kSceneFile, Scene(R"({ "template": "T" }, )" + ProbeWith(R"({ "target": "@barrel" })"))}},
     kSceneFile,
     "/objects/1/components/0/fields/target",
     "no object with id 'barrel' in this file"},
    {"WrongAssetType",
     {{"Mat.asset.json", R"({ "type": "eng.Material" })"},
      {kSceneFile, Scene(ProbeWith(R"({ "clip": "Mat" })"))}},
     kSceneFile,
     kFields + "/clip",
     "expected an asset of type eng.AudioClip, found 'Mat' of type eng.Material"},
    {"UnknownAsset",
     {{kSceneFile, Scene(ProbeWith(R"({ "clip": "Nope" })"))}},
     kSceneFile,
     kFields + "/clip",
     "no resource named 'Nope'"},
    {"UnknownEnumName",
     {{kSceneFile, Scene(EverythingWith(R"({ "mode": "Medium" })"))}},
     kSceneFile,
     kFields + "/mode",
     "unknown value 'Medium' of test.Mode (allowed: Slow, Fast)"},
    {"UnknownRecordField",
     {{kSceneFile, Scene(EverythingWith(R"({ "tuning": { "range": { "mid": 1 } } })"))}},
     kSceneFile,
     kFields + "/tuning/range/mid",
     "unknown field 'mid' of test.Range"},
    {"BadJson",
     {{kSceneFile, "{\n  \"objects\": [ }\n}"}},
     kSceneFile,
     "",
     "bad JSON: parse error at line 2, column"},
    {"DuplicateId",
     {{kSceneFile, Scene(R"({ "id": "a" }, { "id": "a" })")}},
     kSceneFile,
     "/objects/1/id",
     "duplicate id 'a' (first declared at /objects/0/id)"},
    {"ZeroQuaternion",
     {{kSceneFile, Scene(R"({ "transform": { "rotation": [0, 0, 0, 0] } })")}},
     kSceneFile,
     "/objects/0/transform/rotation",
     "expected a quaternion (x, y, z, w) of non-zero, finite length"},
    {"UnknownLayer",
     {{kSceneFile, Scene(R"({ "layer": "Bal" })")}},
     kSceneFile,
     "/objects/0/layer",
     "unknown layer 'Bal' (layers: Default, TransparentFX, Ignore Raycast, Water, UI)"},
    {"UnknownObjectKey",
     {{kSceneFile, Scene(R"({ "nmae": "x" })")}},
     kSceneFile,
     "/objects/0/nmae",
     "unknown key 'nmae'"},
    {"SceneNameMismatch",
     {{kSceneFile, R"({ "scene": "Other", "objects": [] })"}},
     kSceneFile,
     "/scene",
     "expected the file's scene name 'S', found 'Other'"},
    {"MissingObjects", {{kSceneFile, "{}"}}, kSceneFile, "", "missing key 'objects'"},
    {"FaultInsideATemplate",
     {{"templates/T.template.json",
       R"({ "root": { "components": [ { "type": "test.Probe", "fields": { "label": 3 } } ] } })"},
      {kSceneFile, Scene(R"({ "template": "T" })")}},
     "templates/T.template.json",
     "/root/components/0/fields/label",
     "expected a string, found a number"},
    {"TemplateContainsItself",
     {{"templates/Loop.template.json", R"({ "root": { "template": "Loop" } })"},
      {kSceneFile, Scene(R"({ "template": "Loop" })")}},
     "templates/Loop.template.json",
     "/root/template",
     "the template 'Loop' contains itself (Loop -> Loop)"},
    {"OverrideWithoutTheComponent",
     {{"templates/T.template.json", kTemplate},
      {kSceneFile, Scene(R"({ "template": "T", "overrides": { "test.Everything": { "count": 1 } } })")}},
     kSceneFile,
     "/objects/0/overrides/test.Everything",
     "expected a component test.Everything on the template's root, found none"},
    {"OverrideFieldKind",
     {{"templates/T.template.json", kTemplate},
      {kSceneFile, Scene(R"({ "template": "T", "overrides": { "test.Probe": { "label": false } } })")}},
     kSceneFile,
     "/objects/0/overrides/test.Probe/label",
     "expected a string, found a boolean"},
    {"NotATemplate",
     {{"Mat.asset.json", R"({ "type": "eng.Material" })"}, {kSceneFile, Scene(R"({ "template": "Mat" })")}},
     kSceneFile,
     "/objects/0/template",
     "expected a template, found 'Mat' of type eng.Material"},
    {"AssetOfUnknownType",
     {{"assets/X.asset.json", R"({ "type": "test.Nope" })"}},
     "assets/X.asset.json",
     "/type",
     "unknown type 'test.Nope'",
     "X"},
    {"AssetOfComponentType",
     {{"assets/X.asset.json", R"({ "type": "test.Probe" })"}},
     "assets/X.asset.json",
     "/type",
     "expected an asset type, found 'test.Probe'",
     "X"},
    {"AssetUnknownField",
     {{"assets/X.asset.json", R"({ "type": "test.Settings", "fields": { "livs": 1 } })"}},
     "assets/X.asset.json",
     "/fields/livs",
     "unknown field 'livs' of test.Settings",
     "X"},
    {"FaultInAReferencedAsset",
     {{"assets/X.asset.json", R"({ "type": "eng.AudioClip", "fields": { "length": "long" } })"},
      {kSceneFile, Scene(ProbeWith(R"({ "clip": "X" })"))}},
     "assets/X.asset.json",
     "/fields/length",
     "expected a number, found a string"},
};

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFileTest, MessageNamesTheFileThePathAndTheExpectation) {
    const BadFileCase& c = GetParam();
    const TempContent content(c.files);
    DataHarness harness(content.Root());
    try {
        if (c.resource != nullptr) {
            harness.catalogue->LoadResource(c.resource);
        } else {
            harness.engine->Boot("S");
        }
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), c.file);
        EXPECT_EQ(error.JsonPath(), c.path);
        EXPECT_THAT(error.what(), StartsWith(c.path.empty() ? c.file + ": " : c.file + ": " + c.path + ": "));
        EXPECT_THAT(error.what(), HasSubstr(c.expected));
    }
    EXPECT_TRUE(HookLog().empty());
}

INSTANTIATE_TEST_SUITE_P(DataError, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test
