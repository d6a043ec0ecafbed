/*
 * Maps each pulse kind to a fixed name; the views point at string literals, so they stay valid for
 * the whole run.
 */
#include "platform/haptics/feedback_type.h"

namespace eng::platform {

std::string_view FeedbackTypeName(FeedbackType type) {
    switch (type) {
        case FeedbackType::SelectionChange:
            return "SelectionChange";
        case FeedbackType::ImpactLight:
            return "ImpactLight";
        case FeedbackType::ImpactMedium:
            return "ImpactMedium";
        case FeedbackType::ImpactHeavy:
            return "ImpactHeavy";
        case FeedbackType::Success:
            return "Success";
        case FeedbackType::Warning:
            return "Warning";
        case FeedbackType::Failure:
            return "Failure";
        case FeedbackType::None:
            return "None";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // case, compilers can warn when a new enumerator has no name here.
    return "Unknown";
}

}  // namespace eng::platform
