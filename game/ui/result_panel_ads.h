#pragma once

namespace quellon::ProjectInitializer::UI {

// The result screens' interstitial: as a screen opens when `atPanelOpen` matches the A/B flag
// FSBeforeWinScreen (on: at the opening; off: when the player leaves through next or restart), and only
// once the ad system is initialised.
void ShowResultInterstitial(bool atPanelOpen);

}  // namespace quellon::ProjectInitializer::UI
