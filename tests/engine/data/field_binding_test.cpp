/*
 * Checks how JSON values reach C++ members, by booting small scenes from temporary content and
 * reading back the component on the first root object. The tests cover the accepted shape of the
 * field kinds, fields left out, null references and scene names, and a template override of part
 * of a record. In each test the content is built before the harness and the scene is booted last,
 * and the component is read by reference, so it may be used only while the harness lives.
 */
#include "engine/data/field_binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data_test_support.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// The object under test comes first in the file and refers to "@a" and "@b", which are defined
// after it, so references have to resolve regardless of file order.
TEST(FieldBinding, EverySupportedKindBindsFromItsJsonShape) {
    const TempContent content({
        {"audio/Hit.asset.json", R"({ "type": "eng.AudioClip", "fields": { "length": 1.5 } })"},
        {"Glow.asset.json", R"({ "type": "eng.Material" })"},
        {"scenes/S.scene.json", R"({ "objects": [
            { "components": [ { "type": "test.Everything", "fields": {
                "flag": true, "count": -42, "priority": 255, "big": 9000000000, "ratio": 2, "precise": 0.125, "text": "hi",
                "mode": "Fast", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
                "turn": [0, 90, 0], "turnExact": [0, 0, 1, 1],
                "tint": [0.5, 0.25, 1], "tintOpaque": [0, 0, 0, 0.5],
                "tuning": { "range": { "min": -1 }, "names": [ "a", "b" ] },
                "numbers": [ 3, 2.0, 1 ], "switches": [ true, false ],
                "ranges": [ { "max": 9 }, {} ], "probes": [ "@b", null, "@a" ], "modes": [ "Slow", 7 ],
                "clip": "Hit", "anything": "Glow" } } ] },
            { "id": "a", "components": [ { "type": "test.Probe", "fields": { "label": "a" } } ] },
            { "id": "b", "components": [ { "type": "test.Probe", "fields": { "label": "b" } } ] } ] })"},
    });
    DataHarness harness(content.Root());
    Scene& scene = harness.engine->Boot("S");

    const auto& e = *scene.Root(0)->GetComponent<Everything>();
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, -42);
    // 255 is the largest value a std::uint8_t holds, so this is the upper edge of the range.
    EXPECT_EQ(e.priority, 255);
    // Too large for 32 bits, signed or unsigned, so a detour through int would lose it.
    EXPECT_EQ(e.big, 9000000000);
    // Written as the integer 2 in the JSON: a float field takes whole numbers too.
    EXPECT_FLOAT_EQ(e.ratio, 2.0f);
    EXPECT_DOUBLE_EQ(e.precise, 0.125);
    EXPECT_EQ(e.text, "hi");
    EXPECT_EQ(e.mode, Mode::Fast);
    EXPECT_EQ(e.v2, Vec2(1, 2));
    EXPECT_EQ(e.v3, Vec3(1, 2, 3));
    EXPECT_EQ(e.v4, Vec4(1, 2, 3, 4));
    // Three numbers are read as Euler angles in degrees, four as a quaternion.
    EXPECT_NEAR(Angle(e.turn, Euler(0, 90, 0)), 0.0f, 1e-3f);
    // x, y, z, w: a quarter turn about z, brought to unit length so that it only turns.
    EXPECT_NEAR(Angle(e.turnExact, AngleAxis(90, {0, 0, 1})), 0.0f, 1e-3f);
    // The input 0, 0, 1, 1 has length 1.414; dividing by that leaves z and w at about 0.707, the
    // sine and cosine of 45 degrees, half the turn.
    EXPECT_NEAR(glm::length(e.turnExact), 1.0f, 1e-6f);
    // Three numbers leave alpha at 1; a fourth sets it, as in the next check.
    EXPECT_EQ(e.tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(e.tintOpaque, (Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(e.tuning.range.min, -1.0f);
    EXPECT_FLOAT_EQ(e.tuning.range.max, 1.0f);  // left out: keeps its default
    // The list from the JSON replaces the default one; appending would have left "default" in
    // front.
    EXPECT_THAT(e.tuning.names, ElementsAre("a", "b"));
    // 2.0 is accepted for an int because it has no fractional part.
    EXPECT_THAT(e.numbers, ElementsAre(3, 2, 1));
    EXPECT_THAT(e.switches, ElementsAre(true, false));
    // The empty {} still yields an element, filled from Range's own initialisers, hence max 1 in
    // the second one.
    ASSERT_EQ(e.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(e.ranges[0].max, 9.0f);
    EXPECT_FLOAT_EQ(e.ranges[1].max, 1.0f);
    // A null entry keeps its slot, so the positions match the JSON.
    ASSERT_EQ(e.probes.size(), 3u);
    EXPECT_EQ(e.probes[0]->label, "b");
    EXPECT_TRUE(e.probes[1].IsTrueNull());
    EXPECT_EQ(e.probes[2]->label, "a");
    // An integer names the value it stands for.
    EXPECT_THAT(e.modes, ElementsAre(Mode::Slow, Mode::Fast));
    EXPECT_FLOAT_EQ(e.clip->length, 1.5f);
    // The field is declared as a plain Asset and still takes a Material. Comparing pointers shows
    // that the catalogue hands out the same instance for the same name.
    EXPECT_EQ(e.anything, harness.catalogue->Load<Material>("Glow"));
}

// Compares against a default-constructed Everything instead of literals, so changing a default in
// the header does not break the test. The value 1 for count differs from its default of -1, which
// proves that binding took place.
TEST(FieldBinding, LeftOutFieldsKeepTheirDefaults) {
    const TempContent content(Files{
        {"scenes/S.scene.json",
         R"({ "objects": [ { "components": [ { "type": "test.Everything", "fields": { "count": 1 } } ] } ] })"},
    });
    DataHarness harness(content.Root());
    Scene& scene = harness.engine->Boot("S");

    const auto& e = *scene.Root(0)->GetComponent<Everything>();
    const Everything defaults;
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.priority, defaults.priority);
    EXPECT_EQ(e.text, defaults.text);
    EXPECT_EQ(e.ratio, defaults.ratio);
    EXPECT_EQ(e.tint, defaults.tint);
    EXPECT_EQ(e.tuning.names, defaults.tuning.names);
    EXPECT_EQ(e.clip, nullptr);
}

// "echo" is null by default as well, so the point is that an explicit null boots without an error.
// "Next" needs a file of its own because scene names are checked against the catalogue; "S" shows
// that a scene may name itself.
TEST(FieldBinding, NullableReferencesMayBeNullAndSceneNamesBindAsStrings) {
    const TempContent content(Files{
        {"audio/Hit.asset.json", R"({ "type": "eng.AudioClip" })"},
        {"scenes/Next.scene.json", R"({ "objects": [] })"},
        {"scenes/S.scene.json", R"({ "objects": [ { "components": [ { "type": "test.Portal", "fields": {
            "sound": "Hit", "echo": null, "stop": { "bell": "Hit" }, "destination": "Next",
            "route": [ "S", "Next" ] } } ] } ] })"},
    });
    DataHarness harness(content.Root());
    Scene& scene = harness.engine->Boot("S");

    const auto& portal = *scene.Root(0)->GetComponent<Portal>();
    EXPECT_EQ(portal.sound, harness.catalogue->Load<AudioClip>("Hit"));
    EXPECT_EQ(portal.echo, nullptr);
    EXPECT_EQ(portal.destination, "Next");
    EXPECT_THAT(portal.route, ElementsAre("S", "Next"));
}

// The override gives only "wait", taking it from 1 to 2. Were the whole "stop" record replaced,
// "bell" would fall back to null, so records have to merge member by member.
TEST(FieldBinding, AnOverrideOfPartOfARecordKeepsTheReferencesTheTemplateSet) {
    const TempContent content(Files{
        {"audio/Hit.asset.json", R"({ "type": "eng.AudioClip" })"},
        {"templates/Gate.template.json", R"({ "root": { "components": [ { "type": "test.Portal",
            "fields": { "sound": "Hit", "stop": { "bell": "Hit", "wait": 1 } } } ] } })"},
        {"scenes/S.scene.json", R"({ "objects": [
            { "template": "Gate", "overrides": { "test.Portal": { "stop": { "wait": 2 } } } } ] })"},
    });
    DataHarness harness(content.Root());
    Scene& scene = harness.engine->Boot("S");

    const auto& portal = *scene.Root(0)->GetComponent<Portal>();
    EXPECT_EQ(portal.stop.bell, harness.catalogue->Load<AudioClip>("Hit"));
    EXPECT_FLOAT_EQ(portal.stop.wait, 2.0f);
}

}  // namespace
}  // namespace eng::test
