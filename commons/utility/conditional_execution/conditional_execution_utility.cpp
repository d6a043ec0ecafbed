/*
 * Creates the conditional execution registry and forwards the frame and fixed-frame checks to it,
 * doing nothing while isInitialized is false.
 */
#include "commons/utility/conditional_execution/conditional_execution_utility.h"

namespace quellon::Commons::Utility::ConditionalExecution {

bool ConditionalExecutionUtility::RegisterManager() {
    // A repeat call keeps the existing registry, and so its scheduled executors.
    if (isInitialized) return false;
    registry = std::make_unique<ConditionalExecutionRegistry>();
    isInitialized = true;
    return true;
}

void ConditionalExecutionUtility::UpdateFrame() {
    if (isInitialized) registry->UpdateFrame();
}

void ConditionalExecutionUtility::UpdateFixedFrame() {
    if (isInitialized) registry->UpdateFixFrame();
}

}  // namespace quellon::Commons::Utility::ConditionalExecution
