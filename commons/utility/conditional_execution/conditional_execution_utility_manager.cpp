/*
 * Passes the engine's frame and fixed-step hooks on to the shared conditional execution utility.
 * Creation claims the utility through RegisterManager and keeps the answer in isValid, which both
 * hooks test before they forward anything.
 */
#include "commons/utility/conditional_execution/conditional_execution_utility_manager.h"

#include "commons/utility/conditional_execution/conditional_execution_utility.h"
#include "engine/core/errors.h"
#include "engine/object/scene_object.h"

namespace quellon::Commons::Utility::ConditionalExecution {

void ConditionalExecutionUtilityManager::OnCreate() {
    isValid = ConditionalExecutionUtility::Instance()->RegisterManager();
    if (isValid) return;
    // isValid is already false here, so the duplicate's hooks do nothing even if the component
    // outlives the error.
    throw eng::ApplicationError(
        "Warning, another ConditionalExecutionUtilityManager is detected. The game should only contain a "
        "single one. Invalid manager containing object name:" +
        GetObject().Name());
}

void ConditionalExecutionUtilityManager::OnFrame() {
    if (isValid) ConditionalExecutionUtility::Instance()->UpdateFrame();
}

void ConditionalExecutionUtilityManager::OnFixedStep() {
    if (isValid) ConditionalExecutionUtility::Instance()->UpdateFixedFrame();
}

}  // namespace quellon::Commons::Utility::ConditionalExecution
