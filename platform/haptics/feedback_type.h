#pragma once

#include <string_view>

namespace eng::platform {

// The kinds of pulse the haptic device knows; the game uses the three impacts.
enum class FeedbackType {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    None = 7,
};

// The enumerator's name, "ImpactHeavy".
std::string_view FeedbackTypeName(FeedbackType type);

}  // namespace eng::platform
