/*
 * Runs a table of faulty content files and checks that each fails with a DataError giving the file
 * at fault, the JSON path inside it and what was expected. Small helpers assemble the JSON text
 * and work out the matching paths, so a case holds little more than its mistake. Each case gets
 * its own temporary content and harness, then boots scene "S" or loads one resource.
 */
#include "engine/data/data_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data_test_support.h"
#include "engine/data/json_file.h"
#include "engine/data/object_builder.h"

namespace eng::test::data_error_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Takes the inside of the objects array as raw JSON text, so a caller can pass one object or
// several separated by commas. Nothing is escaped or checked, which lets a case plant its mistake.
std::string Scene(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

// Expects a whole JSON object as the fields text. The component is the first of its object, so its
// faults lie under kFields when that object is also the scene's first.
std::string ProbeWith(const std::string& fields) {
    return R"({ "components": [ { "type": "test.Probe", "fields": )" + fields + " } ] }";
}

// Same shape for the type with plain values, enums, vectors, lists and records. Limits depend on
// the field: priority accepts 0 to 255, so 256 and -1 both fail, while count takes 32-bit signed
// values and 3000000000 is too large.
std::string EverythingWith(const std::string& fields) {
    return R"({ "components": [ { "type": "test.Everything", "fields": )" + fields + " } ] }";
}

// Same shape for the type with required references and scene names. Its sound field has to be
// given, so cases about its other fields set it to "Hit" and supply kHitFile; otherwise the
// missing sound would be a second fault.
std::string PortalWith(const std::string& fields) {
    return R"({ "components": [ { "type": "test.Portal", "fields": )" + fields + " } ] }";
}

// `levels` objects, each the only child of the one before; innermost is the deepest.
std::string Nested(int levels, const std::string& innermost = "{}") {
    // Opens levels - 1 wrappers, puts innermost in the middle and closes the same number, so
    // Nested(1) is innermost alone. Looping instead of recursing keeps a call such as
    // Nested(20000) from using up the stack.
    std::string text;
    for (int i = 1; i < levels; ++i)
        text += R"({ "children": [ )";
    text += innermost;
    for (int i = 1; i < levels; ++i)
        text += " ] }";
    return text;
}

// The path from an object to its only descendant `levels` down.
std::string ChildrenPath(int levels) {
    // ChildrenPath(0) is empty and ChildrenPath(2) is "/children/0/children/0". In the case of
    // templates nested too deep, the scene puts T at depth 40 and T's root takes that place, so
    // the first object past 64 is 65 - 40 = 25 steps below /root. T has 30 levels and would reach
    // depth 69, so the limit is crossed inside the template file.
    std::string path;
    for (int i = 0; i < levels; ++i)
        path += "/children/0";
    return path;
}

// The path of the object at `depth` in Scene(Nested(...)), the root being at depth 1.
std::string NestedPath(int depth) {
    // The root needs no step, hence depth - 1: depth 65 gives 64 steps. In the JSON nesting case,
    // the outer object and the objects array take levels 1 and 2, and an object at depth d opens
    // level 2d + 1. Depth 128 is the first to pass 256, as 2 * 128 + 1 = 257, which explains
    // kMaxJsonNesting / 2. That fault is reported even though the object limit is passed earlier,
    // at depth 65.
    return "/objects/0" + ChildrenPath(depth - 1);
}

// A scene placing T0, whose root places T1, and so on up to T<count - 1>.
Files TemplateChain(int count) {
    // A template placed at a root adds no object depth, so such a chain meets a limit of its own
    // and not the one on nested objects.
    Files files{{"scenes/S.scene.json", Scene(R"({ "template": "T0" })")}};
    for (int i = 0; i < count; ++i) {
        // The last template has an empty root and ends the chain: TemplateChain(2) makes T0 place
        // T1, and T1 place nothing.
        const std::string next =
            i + 1 < count ? R"({ "template": "T)" + std::to_string(i + 1) + R"(" })" : "{}";
        // The table asks for 66 templates, T0 to T65. T63 is the 64th in the chain, so the fault
        // is in its file, where it tries to place T64 as the 65th.
        files["templates/T" + std::to_string(i) + ".template.json"] = R"({ "root": )" + next + " }";
    }
    return files;
}

const char* const kSceneFile = "scenes/S.scene.json";
const char* const kHitFile = "audio/Hit.asset.json";
const char* const kHit = R"({ "type": "eng.AudioClip" })";
// Cases append the field name, and an index for a list element: "/numbers/1" is the second entry.
// This must stay above kBadFiles, because namespace-scope objects in one source file are
// initialised in order of definition.
const std::string kFields = "/objects/0/components/0/fields";

// The table fills the members by position, so their order matters; resource comes last, where most
// cases leave it out.
struct BadFileCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    Files files;
    // The file holding the mistake, which need not be the scene that was booted: a fault inside a
    // template or a referenced asset belongs to that file.
    std::string file;
    // Compared exactly. Empty when the fault has no place inside the file, as with a syntax error
    // or a missing "objects" key.
    std::string path;
    // A part of the message, not all of it: the parse errors, for example, stop at "column" and
    // leave the number open.
    std::string expected;
    // Loaded as a resource by this name; otherwise scene "S" is booted.
    const char* resource = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

// A valid template with a Probe on its root and a child whose id is "barrel". Cases use it for two
// rules: ids declared in a template cannot be referenced from the scene, and an override needs a
// component that the template's root has.
const std::string kTemplate =
    R"({ "root": { "components": [ { "type": "test.Probe" } ], "children": [ { "id": "barrel" } ] } })";

// Number limits apply at two stages: 1e400 is beyond a double and fails while the JSON is parsed,
// whereas 1e39 parses and fails when bound to a float, whose largest value is about 3.4e38.
// Duplicate keys are refused, not settled in favour of one value. A required reference left out is
// reported at the path it would have had, even if the component has no "fields" key or the
// surrounding record is missing too. Enum integers must match a declared value, so 3 fails between
// Slow = 1 and Fast = 7.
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
    {"NumberTooLargeForADouble",
     {{kSceneFile, "{ \"objects\": [\n  { \"transform\": { \"position\": [0, 1e400, 0] } } ] }"}},
     kSceneFile,
     "/objects/0/transform/position/1",
     "bad JSON: number overflow parsing '1e400' at line 2, column"},
    {"DuplicateKey",
     {{kSceneFile, Scene(R"({ "name": "A", "active": true, "name": "B" })")}},
     kSceneFile,
     "/objects/0/name",
     "duplicate key 'name' (a key may appear only once in an object)"},
    {"DuplicateField",
     {{kSceneFile, Scene(ProbeWith(R"({ "label": "a", "label": "b" })"))}},
     kSceneFile,
     kFields + "/label",
     "duplicate key 'label'"},
    {"FloatFieldOutOfFloatRange",
     {{kSceneFile, Scene(EverythingWith(R"({ "ratio": 1e39 })"))}},
     kSceneFile,
     kFields + "/ratio",
     "expected a number from -3.4028235e+38 to 3.4028235e+38, found 1e+39"},
    {"VectorComponentOutOfFloatRange",
     {{kSceneFile, Scene(EverythingWith(R"({ "v3": [ 0, -1e39, 0 ] })"))}},
     kSceneFile,
     kFields + "/v3/1",
     "expected a number from -3.4028235e+38 to 3.4028235e+38, found -1e+39"},
    {"PositionOutOfFloatRange",
     {{kSceneFile, Scene(R"({ "transform": { "position": [ 4e38, 0, 0 ] } })")}},
     kSceneFile,
     "/objects/0/transform/position/0",
     "expected a number from -3.4028235e+38 to 3.4028235e+38, found 4e+38"},
    {"RecordFieldOutOfFloatRange",
     {{kSceneFile, Scene(EverythingWith(R"({ "tuning": { "range": { "max": 1e300 } } })"))}},
     kSceneFile,
     kFields + "/tuning/range/max",
     "expected a number from -3.4028235e+38 to 3.4028235e+38, found 1e+300"},
    {"EnumIntegerOutsideItsValues",
     {{kSceneFile, Scene(EverythingWith(R"({ "mode": 3 })"))}},
     kSceneFile,
     kFields + "/mode",
     "unknown value 3 of test.Mode (allowed: Slow = 1, Fast = 7)"},
    {"EnumIntegerOutsideItsValuesInAList",
     {{kSceneFile, Scene(EverythingWith(R"({ "modes": [ 7, 99 ] })"))}},
     kSceneFile,
     kFields + "/modes/1",
     "unknown value 99 of test.Mode (allowed: Slow = 1, Fast = 7)"},
    {"UndefinedTag",
     {{kSceneFile, Scene(R"({ "tag": "Enemy" })")}},
     kSceneFile,
     "/objects/0/tag",
     "unknown tag 'Enemy' (tags: Untagged; declare more in project.json)"},
    {"RequiredAssetSetToNull",
     {{kSceneFile, Scene(PortalWith(R"({ "sound": null })"))}},
     kSceneFile,
     kFields + "/sound",
     "expected a resource name, found null (the reference is required)"},
    {"RequiredAssetLeftOut",
     {{kHitFile, kHit}, {kSceneFile, Scene(PortalWith(R"({ "echo": "Hit" })"))}},
     kSceneFile,
     kFields + "/sound",
     "missing required reference 'sound' of test.Portal"},
    {"RequiredAssetOfAComponentWithoutFields",
     {{kSceneFile, Scene(R"({ "components": [ { "type": "test.Portal" } ] })")}},
     kSceneFile,
     kFields + "/sound",
     "missing required reference 'sound' of test.Portal"},
    {"RequiredReferenceInARecordLeftOut",
     {{kHitFile, kHit}, {kSceneFile, Scene(PortalWith(R"({ "sound": "Hit" })"))}},
     kSceneFile,
     kFields + "/stop/bell",
     "missing required reference 'bell' of test.Stop"},
    {"RequiredReferenceLeftOutOfAGivenRecord",
     {{kHitFile, kHit}, {kSceneFile, Scene(PortalWith(R"({ "sound": "Hit", "stop": { "wait": 1 } })"))}},
     kSceneFile,
     kFields + "/stop/bell",
     "missing required reference 'bell' of test.Stop"},
    {"NullInAListOfRequiredReferences",
     {{kHitFile, kHit}, {kSceneFile, Scene(PortalWith(R"({ "sound": "Hit", "chimes": [ "Hit", null ] })"))}},
     kSceneFile,
     kFields + "/chimes/1",
     "expected a resource name, found null (the reference is required)"},
    {"MissingScene",
     {{kHitFile, kHit}, {kSceneFile, Scene(PortalWith(R"({ "sound": "Hit", "destination": "Nowhere" })"))}},
     kSceneFile,
     kFields + "/destination",
     "no scene named 'Nowhere'"},
    {"MissingSceneInAList",
     {{kHitFile, kHit},
      {kSceneFile, Scene(PortalWith(R"({ "sound": "Hit", "route": [ "S", "Nowhere" ] })"))}},
     kSceneFile,
     kFields + "/route/1",
     "no scene named 'Nowhere'"},
    {"MissingSceneInAnAsset",
     {{"assets/X.asset.json", R"({ "type": "test.Itinerary", "fields": { "stops": [ "Nowhere" ] } })"}},
     "assets/X.asset.json",
     "/fields/stops/0",
     "no scene named 'Nowhere'",
     "X"},
    {"ObjectsNestTooDeep",
     {{kSceneFile, Scene(Nested(kMaxObjectDepth + 1))}},
     kSceneFile,
     NestedPath(kMaxObjectDepth + 1),
     "objects nest more than 64 deep"},
    {"TemplatesNestTooDeep",
     {{"templates/T.template.json", R"({ "root": )" + Nested(30) + " }"},
      {kSceneFile, Scene(Nested(40, R"({ "template": "T" })"))}},
     "templates/T.template.json",
     "/root" + ChildrenPath(kMaxObjectDepth + 1 - 40),
     "objects nest more than 64 deep"},
    {"TemplateRootsPlaceEachOtherTooDeep", TemplateChain(kMaxObjectDepth + 2), "templates/T63.template.json",
     "/root/template", "templates are placed inside each other more than 64 deep"},
    {"JsonNestsTooDeep",
     {{kSceneFile, Scene(Nested(20000))}},
     kSceneFile,
     NestedPath(kMaxJsonNesting / 2),
     "arrays and objects nest deeper than 256 levels"},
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
        // The cases naming a resource supply an asset and no scene, so there is nothing to boot
        // and the asset is loaded directly.
        if (c.resource != nullptr) {
            harness.catalogue->LoadResource(c.resource);
        } else {
            harness.engine->Boot("S");
        }
        FAIL() << "expected a DataError";
    } catch (const DataError& error) {
        EXPECT_EQ(error.File(), c.file);
        EXPECT_EQ(error.JsonPath(), c.path);
        // The message starts with the file and the path, each followed by a colon and a space; an
        // empty path is left out together with its separator.
        EXPECT_THAT(error.what(), StartsWith(c.path.empty() ? c.file + ": " : c.file + ": " + c.path + ": "));
        EXPECT_THAT(error.what(), HasSubstr(c.expected));
    }
    // The load fails as a whole: objects that come ahead of the faulty one have left nothing in
    // the hook log either.
    EXPECT_TRUE(HookLog().empty());
}

// Uses the case name as the test's suffix in place of an index, so a single case such as
// UnknownType can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(DataError, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::test::data_error_test
