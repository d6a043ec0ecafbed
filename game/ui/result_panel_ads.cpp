/*
 * Callers pass the moment they stand for, and the A/B flag lets only one of the two through;
 * without a ready ad system nothing happens.
 */
#include "game/ui/result_panel_ads.h"

#include "game/init/game_systems.h"
#include "platform/publisher/ab_test_remote_config.h"

namespace quellon::ProjectInitializer::UI {

void ShowResultInterstitial(bool atPanelOpen) {
    if (Sorrel::Configs::ABTestRemoteConfig::Current().FSBeforeWinScreen != atPanelOpen) return;
    AdsManagerSystem* ads = Vantrel::Init::GameSystems::AdsManagerSystem();
    if (ads != nullptr && ads->isInitialized) ads->ShowInterstitialAd();
}

}  // namespace quellon::ProjectInitializer::UI
