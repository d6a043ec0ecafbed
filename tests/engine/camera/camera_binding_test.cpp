/*
 * Checks that camera components get their settings from a JSON template. One rig text goes through
 * temporary content on disk: the first test boots a level, instantiates the rig and reads the
 * values back through the getters of its components. The second swaps one value at a time for a
 * bad one and expects instantiation to fail with a message holding the template's path and the
 * place in the JSON. Both tests start from the same rig text, so a change to it affects the
 * expected values, the paths and the replaced snippets together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../data/data_test_support.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/data/instantiate.h"
#include "engine/object/transform.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// The bad-value cases search this text literally, so spacing and numbers matter. The two
// fieldOfView values differ (50 and 45) so that each can be found on its own.
constexpr const char* kRig = R"({ "root": { "id": "rig", "name": "Rig",
  "components": [ { "type": "eng.Camera", "fields": { "fieldOfView": 50 } },
                  { "type": "eng.CameraBrain", "fields": { "defaultBlendTime": 0.75, "ignoreTimeScale": true } } ],
  "children": [ { "id": "target", "name": "Target" },
                { "name": "Dunk", "components": [
                    { "type": "eng.VirtualCamera", "fields": { "priority": 4, "follow": "@target", "lookAt": "@target",
                                                               "followOffset": [0, 2, -3], "fieldOfView": 45 } },
                    { "type": "eng.CameraNoise", "fields": { "amplitudeGain": 0.5, "frequencyGain": 2,
                        "positionAmplitude": [0.1, 0.2, 0], "rotationAmplitude": [1, 2, 3], "frequency": 4 } } ] } ] } })";

// The template is stored under the name later passed to Instantiate, and the level has no objects
// of its own.
Files Content(const std::string& rig) {
    return {{"scenes/Level.scene.json", R"({ "objects": [] })"}, {"templates/Rig.template.json", rig}};
}

TEST(CameraBindingTest, TemplatesSetCamerasBrainsAndNoiseFromTheirFields) {
    TempContent content(Content(kRig));
    DataHarness harness(content.Root());
    harness.engine->Boot("Level");

    SceneObject& rig = Instantiate("Rig");
    EXPECT_FLOAT_EQ(rig.GetComponent<Camera>()->FieldOfView(), 50);
    const auto* brain = rig.GetComponent<CameraBrain>();
    EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 0.75f);
    EXPECT_TRUE(brain->IgnoreTimeScale());
    const auto* vcam = rig.GetComponentInChildren<VirtualCamera>();
    EXPECT_EQ(vcam->Priority(), 4);
    // Both "@target" references must resolve to the instance's own first child, so addresses are
    // compared, not names.
    EXPECT_EQ(vcam->Follow(), &rig.Child(0)->GetTransform());
    EXPECT_EQ(vcam->LookAt(), &rig.Child(0)->GetTransform());
    EXPECT_EQ(vcam->FollowOffset(), Vec3(0, 2, -3));
    EXPECT_FLOAT_EQ(vcam->FieldOfView(), 45);
    const auto* noise = vcam->Noise();
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(noise, nullptr);
    EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 0.5f);
    EXPECT_FLOAT_EQ(noise->FrequencyGain(), 2);
}

TEST(CameraBindingTest, BadValuesFailNamingTheFileAndField) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Paths count from 0: /root/children/1/components/1 is the second component of the second
    // child, the noise on Dunk. The last two cases pin only the path, not the wording.
    const Case cases[] = {
        {R"("fieldOfView": 50)", R"("fieldOfView": 180)",
         "/root/components/0/fields/fieldOfView: a field of view must be above 0 and below 180 degrees"},
        {R"("fieldOfView": 45)", R"("fieldOfView": 0)",
         "/root/children/1/components/0/fields/fieldOfView: a field of view must be above 0"},
        {R"("defaultBlendTime": 0.75)", R"("defaultBlendTime": -1)",
         "/root/components/1/fields/defaultBlendTime: a blend time must be 0 or more seconds"},
        {R"("frequency": 4)", R"("frequency": -4)",
         "/root/children/1/components/1/fields/frequency: a noise frequency may not be negative"},
        {R"("follow": "@target")", R"("follow": "@nowhere")", "/root/children/1/components/0/fields/follow"},
        {R"("priority": 4)", R"("priority": 1.5)", "/root/children/1/components/0/fields/priority"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string rig = kRig;
        // The snippet must occur in the rig: if find returned npos, replace would throw
        // std::out_of_range and end the test before any message is checked.
        rig.replace(rig.find(c.from), std::string(c.from).size(), c.to);
        const std::string fault = InstantiationFault(Content(rig), "Rig");
        EXPECT_THAT(fault, HasSubstr("templates/Rig.template.json"));
        EXPECT_THAT(fault, HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace eng::test
