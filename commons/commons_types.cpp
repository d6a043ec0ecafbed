#include "commons/commons_types.h"

#include "commons/init/init_types.h"
#include "commons/timer/timer_types.h"

namespace quellon::Commons {

void RegisterTypes(eng::TypeRegistry& types) {
    Utility::Timer::RegisterTimerTypes(types);
    RegisterCommonsInitTypes(types);
}

}  // namespace quellon::Commons
