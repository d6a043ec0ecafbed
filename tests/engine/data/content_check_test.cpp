/*
 * Checks the pass that tries out the scenes and resources of a catalogue and returns the faults as
 * a list instead of stopping at the first. Trying a scene involves building it, so the tests also
 * confirm that the hook log stays empty and no scene remains in the world.
 */
#include "engine/data/content_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_test_support.h"

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Joins each fault's file and path into one string, leaving the message text out of the
// comparison.
std::vector<std::string> FilesOf(const std::vector<DataError>& faults) {
    std::vector<std::string> files;
    for (const DataError& fault : faults)
        files.push_back(fault.File() + " " + fault.JsonPath());
    return files;
}

TEST(ContentCheck, ValidContentHasNoFaultsAndLeavesNothingBehind) {
    DataHarness harness(FixtureContent());

    EXPECT_THAT(FilesOf(CheckContent(*harness.catalogue)), IsEmpty());
    EXPECT_THAT(HookLog(), IsEmpty()) << "checking plays nothing";
    EXPECT_THAT(harness.engine->GetWorld().Scenes(), IsEmpty());
}

TEST(ContentCheck, EveryFaultyFileIsReportedOnceEvenWhenNothingUsesIt) {
    const TempContent content(Files{
        {"scenes/A.scene.json", R"({ "objects": [ { "components": [ { "type": "test.Probe" } ] } ] })"},
        {"scenes/B.scene.json", R"({ "objects": [ { "nmae": "x" } ] })"},
        // C is fine itself but uses the faulty X, whose fault is X's.
        {"scenes/C.scene.json",
         R"({ "objects": [ { "components": [ { "type": "test.Probe", "fields": { "clip": "X" } } ] } ] })"},
        {"assets/X.asset.json", R"({ "type": "eng.AudioClip", "fields": { "length": "long" } })"},
        {"assets/Y.asset.json", R"({ "type": "eng.AudioClip", "fields": { "length": 1e39 } })"},
        {"templates/T.template.json", R"({ "root": { "tag": "Enemy" } })"},
        {"templates/Fine.template.json", R"({ "root": { "components": [ { "type": "test.Probe" } ] } })"},
    });
    DataHarness harness(content.Root());

    const std::vector<DataError> faults = CheckContent(*harness.catalogue);

    // The order is exact. X comes ahead of T because scene C already led to it, and it is not
    // listed again with the other resources; C itself is absent. A and Fine are valid, so they add
    // nothing.
    EXPECT_THAT(FilesOf(faults),
                ElementsAre("scenes/B.scene.json /objects/0/nmae", "assets/X.asset.json /fields/length",
                            "templates/T.template.json /root/tag", "assets/Y.asset.json /fields/length"));
    EXPECT_THAT(HookLog(), IsEmpty());
    EXPECT_THAT(harness.engine->GetWorld().Scenes(), IsEmpty()) << "faulty builds leave nothing behind";
}

}  // namespace
}  // namespace eng::test
