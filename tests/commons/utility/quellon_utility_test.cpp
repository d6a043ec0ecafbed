#include "commons/utility/quellon_utility.h"

#include <gtest/gtest.h>

#include "engine/core/id_source.h"

namespace quellon::Commons::Utility {
namespace {

TEST(QuellonUtilityTest, GenerateIdComesFromTheIdService) {
    eng::CounterIdSource counter;
    eng::Ids::SetSource(&counter);
    const std::string first = QuellonUtility::GenerateId();
    const std::string second = QuellonUtility::GenerateId();
    eng::Ids::SetSource(nullptr);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
}

}  // namespace
}  // namespace quellon::Commons::Utility
