/*
 * Gathers the registration calls of the engine, the platform, the common library and the game into
 * two lists, one for types and one for events. Both functions only pass the registry or log on and
 * keep no state of their own. The lists are separate, so a module that brings both components and
 * static events has to be reached from each.
 */
#include "game/game_types.h"

#include "commons/commons_types.h"
#include "engine/data/type_registry.h"
#include "game/audio/vantrel_sfx.h"
#include "game/bot/panel_bot.h"
#include "game/data/game_data_types.h"
#include "game/gameplay/gameplay_types.h"
#include "game/init/init_types.h"
#include "game/player/simple_player_entity.h"
#include "game/progression/mission_system.h"
#include "game/progression/zone_system.h"
#include "game/services/ads_manager_system.h"
#include "game/services/services_types.h"
#include "game/skins/skin_registration.h"
#include "game/skins/skin_system.h"
#include "game/store/store_system.h"
#include "game/ui/level_failure_panel.h"
#include "game/ui/popup_panel.h"
#include "game/ui/store_panel.h"
#include "game/ui/ui_fx_events.h"
#include "game/ui/ui_types.h"
#include "platform/publisher/ab_test_source.h"

namespace quellon::Vantrel {

void RegisterAllTypes(eng::TypeRegistry& types) {
    eng::RegisterEngineTypes(types);
    eng::platform::RegisterPublisherTypes(types);
    quellon::Commons::RegisterTypes(types);
    Data::RegisterGameDataTypes(types);
    RegisterGameInitTypes(types);
    RegisterGameplayTypes(types);
    ProjectInitializer::UI::RegisterUiTypes(types);
    RegisterServicesTypes(types);
    ProjectInitializer::Gameplay::Player::RegisterPlayerEntityTypes(types);
    Gameplay::Skins::RegisterSkinTypes(types);
    // Registered directly, without a module function in between. The string is a name of its own:
    // renaming the C++ class does not change it, while editing the string changes the name files
    // must use.
    types.Component<Audio::VantrelSfx>("quellon.Vantrel.Audio.VantrelSfx");
}

// The events belong to classes, not to instances, so one call per class is enough and no scene has
// to exist yet.
void RegisterAllEvents(eng::EventLog& log) {
    quellon::Commons::RegisterEvents(log);
    RegisterGameplayEvents(log);
    ProjectInitializer::UI::LevelFailurePanel::RegisterEvents(log);
    Vantrel::UI::StorePanel::RegisterEvents(log);
    PopupPanel::RegisterEvents(log);
    Vantrel::Bot::PanelBot::RegisterEvents(log);
    UIFxEvents::RegisterEvents(log);
    Gameplay::Missions::MissionSystem::RegisterEvents(log);
    ZoneSystem::RegisterEvents(log);
    quellon::Skins::SkinSystem::RegisterEvents(log);
    Store::StoreSystem::RegisterEvents(log);
    ProjectInitializer::AdsManagerSystem::RegisterEvents(log);
}

}  // namespace quellon::Vantrel
