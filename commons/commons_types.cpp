/*
 * Gathers the registration calls of the common library's modules, so that a program sets up its
 * types with one call and its events with another. The modules list their own types in their own
 * functions; a new module becomes known through here only once its call is added.
 */
#include "commons/commons_types.h"

#include "commons/analytics/analytics_types.h"
#include "commons/audio/audio_types.h"
#include "commons/data/data_types.h"
#include "commons/extras/spline/spline_types.h"
#include "commons/init/init_types.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_types.h"
#include "commons/physics/ray_casting_types.h"
#include "commons/player/player_entity.h"
#include "commons/player/player_types.h"
#include "commons/pool/pool_types.h"
#include "commons/timer/timer_types.h"
#include "commons/ui/panel.h"
#include "commons/ui/ui_types.h"
#include "commons/utility/debug_types.h"
#include "commons/utility/utility_types.h"

namespace quellon::Commons {

void RegisterTypes(eng::TypeRegistry& types) {
    Utility::Timer::RegisterTimerTypes(types);
    Data::RegisterDataTypes(types);
    RegisterCommonsInitTypes(types);
    Analytics::RegisterAnalyticsTypes(types);
    Levels::RegisterLevelTypes(types);
    Player::RegisterPlayerTypes(types);
    Extras::Spline::RegisterSplineTypes(types);
    Audio::RegisterAudioTypes(types);
    Utility::RegisterUtilityTypes(types);
    Utility::RegisterDebugTypes(types);
    Physics::RayCasting::RegisterRayCastingTypes(types);
    Pool::RegisterPoolTypes(types);
    UI::RegisterUiTypes(types);
}

// Only the level, player and panel classes add events here, so another class with static events to
// record needs a line of its own.
void RegisterEvents(eng::EventLog& log) {
    Levels::LevelEvents::RegisterEvents(log);
    Player::PlayerEntity::RegisterEvents(log);
    UI::Panel::RegisterEvents(log);
}

}  // namespace quellon::Commons
