#include "commons/utility/conditional_execution/conditional_execution_utility_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/utility/conditional_execution/conditional_execution_utility.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility::ConditionalExecution {
namespace {

using Executor = ConditionalExecutionRegistry::ConditionalExecutor;

// The utility is one per process, so the whole life of its managers is one test.
TEST(ConditionalExecutionUtilityManager, TheFirstDrivesFramesAndStepsASecondFailsNamingItsObject) {
    testsupport::TestWorld world;
    ConditionalExecutionUtility& utility = *ConditionalExecutionUtility::Instance();
    EXPECT_EQ(utility.Registry(), nullptr) << "no registry before a manager";

    auto* first = world.World().CreateObject("Managers").AddComponent<ConditionalExecutionUtilityManager>();
    ASSERT_TRUE(first->IsValid());
    ASSERT_NE(utility.Registry(), nullptr);

    world.World().CreateObject("Second").AddComponent<ConditionalExecutionUtilityManager>();
    EXPECT_EQ(world.World().EscapedCount(), 1);
    EXPECT_NE(world.World().FirstEscaped().find("Warning, another ConditionalExecutionUtilityManager is "
                                                "detected. The game should only contain a single one. "
                                                "Invalid manager containing object name:Second"),
              std::string::npos)
        << world.World().FirstEscaped();

    int frames = 0;
    int steps = 0;
    utility.Registry()->Schedule(
        std::make_shared<Executor>([&] { ++frames; }, [] { return true; }, Executor::KindType::Update));
    utility.Registry()->Schedule(
        std::make_shared<Executor>([&] { ++steps; }, [] { return true; }, Executor::KindType::FixedUpdate));
    // Fixed steps reach started components only, so the first frame checks the frame list alone; the
    // next has two fixed steps. The second manager drives nothing, so each runs once.
    world.Step(1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(steps, 0);
    world.Step(1, 0.05);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace quellon::Commons::Utility::ConditionalExecution
