/*
 * Checks that registration makes the timer service and its scope enum available under the full
 * dotted names by which scene files refer to them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commons/timer/timer_types.h"
#include "commons/timer/timer_utility.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Utility::Timer {
namespace {

TEST(TimerTypes, SceneFilesReachTheServiceAndTheScopesByTheirFullNames) {
    eng::TypeRegistry types;
    RegisterTimerTypes(types);

    const eng::TypeInfo* service = types.Find("quellon.Commons.Utility.Timer.TimerUtility");
    ASSERT_NE(service, nullptr);
    // The count is exact, so registering another field on the service means updating this test.
    ASSERT_EQ(service->fields.size(), 1u);
    EXPECT_EQ(service->fields[0].name, "tickPeriod");
    EXPECT_NE(dynamic_cast<TimerUtility*>(service->createComponent().get()), nullptr);

    const eng::TypeInfo* scope = types.Find("quellon.Commons.Utility.Timer.CountdownScope");
    ASSERT_NE(scope, nullptr);
    // Names are compared with their numbers and order, so renumbering a scope fails here.
    EXPECT_EQ(scope->enumValues,
              (std::vector<std::pair<std::string, std::int64_t>>{{"Level", 0}, {"Menu", 1}, {"Game", 2}}));
}

}  // namespace
}  // namespace quellon::Commons::Utility::Timer
