/*
 * Checks that the analytics types, once registered, can be found by full dotted name and that the
 * factory stored there creates a real distributor.
 */
#include "commons/analytics/analytics_types.h"

#include <gtest/gtest.h>

#include "commons/analytics/general_analytics_distributor.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Analytics {
namespace {

TEST(AnalyticsTypesTest, SceneFilesReachTheDistributorByItsFullName) {
    eng::TypeRegistry types;
    RegisterAnalyticsTypes(types);

    const eng::TypeInfo* distributor = types.Find("quellon.Commons.Analytics.GeneralAnalyticsDistributor");
    // An assertion that ends the test, because the pointer is used in the next line.
    ASSERT_NE(distributor, nullptr);
    EXPECT_NE(dynamic_cast<GeneralAnalyticsDistributor*>(distributor->createComponent().get()), nullptr);
}

}  // namespace
}  // namespace quellon::Commons::Analytics
