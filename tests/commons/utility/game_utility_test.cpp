/*
 * Checks a component that asks for 60 frames per second when its flag is set, and that the type
 * registry knows it with that one field. The frame rate is global state, so the first test resets
 * it before each case.
 */
#include "commons/utility/game_utility.h"

#include <gtest/gtest.h>

#include "commons/utility/utility_types.h"
#include "engine/core/application.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility {
namespace {

TEST(GameUtilityTest, AsksForSixtyFramesOnlyWhenTicked) {
    struct Case {
        bool target60Fps;
        int expected;
    };
    for (const Case c : {Case{false, eng::Application::kFrontEndPace}, Case{true, 60}}) {
        eng::Application::SetTargetFrameRate(eng::Application::kFrontEndPace);
        testsupport::TestWorld world;
        eng::SceneObject& object = eng::CreateObject("Utility");
        // The object is inactive while the component is added, so the flag can be set before
        // activation makes the component read it.
        object.SetActive(false);
        object.AddComponent<GameUtility>()->target60Fps = c.target60Fps;
        EXPECT_EQ(eng::Application::TargetFrameRate(), eng::Application::kFrontEndPace) << "before creation";
        object.SetActive(true);
        EXPECT_EQ(eng::Application::TargetFrameRate(), c.expected) << "ticked: " << c.target60Fps;
    }
}

TEST(GameUtilityTest, SceneFilesReachItByItsFullName) {
    eng::TypeRegistry types;
    RegisterUtilityTypes(types);
    const eng::TypeInfo* info = types.Find("quellon.Commons.Utility.GameUtility");
    ASSERT_NE(info, nullptr);
    // Exactly one field is expected, so registering another one means updating this test.
    ASSERT_EQ(info->fields.size(), 1u);
    EXPECT_EQ(info->fields[0].name, "target60Fps");
}

}  // namespace
}  // namespace quellon::Commons::Utility
