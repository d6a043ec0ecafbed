/*
 * Registers the utility components with the type registry under fixed dotted names, linking each
 * C++ type to its text name.
 */
#include "commons/utility/utility_types.h"

#include "commons/utility/conditional_execution/conditional_execution_utility_manager.h"
#include "commons/utility/coroutines/job_manager.h"
#include "commons/utility/coroutines/job_manager_gui.h"
#include "commons/utility/game_utility.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Utility {

void RegisterUtilityTypes(eng::TypeRegistry& types) {
    // target60Fps is the one field registered here; the three components after it are registered
    // by name alone.
    types.Component<GameUtility>("quellon.Commons.Utility.GameUtility")
        .Field("target60Fps", &GameUtility::target60Fps);
    types.Component<ConditionalExecution::ConditionalExecutionUtilityManager>(
        "quellon.Commons.Utility.ConditionalExecution.ConditionalExecutionUtilityManager");
    // ShortTypeName() takes the part after the last dot, so a singleton object made for this type
    // would be named "JobManager".
    types.Component<Coroutines::JobManager>("quellon.Commons.Utility.Coroutines.JobManager");
    types.Component<Coroutines::JobManagerGUI>("quellon.Commons.Utility.Coroutines.JobManagerGUI");
}

}  // namespace quellon::Commons::Utility
