/*
 * Describes the countdown scope enum and the timer service to the engine's type registry under
 * fixed dotted names, with tickPeriod as the one field registered for the service.
 */
#include "commons/timer/timer_types.h"

#include "commons/timer/countdown_scope.h"
#include "commons/timer/timer_utility.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Utility::Timer {

void RegisterTimerTypes(eng::TypeRegistry& types) {
    types.Enum<CountdownScope>(
        "quellon.Commons.Utility.Timer.CountdownScope",
        {{"Level", CountdownScope::Level}, {"Menu", CountdownScope::Menu}, {"Game", CountdownScope::Game}});
    types.Component<TimerUtility>("quellon.Commons.Utility.Timer.TimerUtility")
        .Field("tickPeriod", &TimerUtility::tickPeriod);
}

}  // namespace quellon::Commons::Utility::Timer
