#include "game/ui/ui_types.h"

#include "engine/data/type_registry.h"
#include "game/ui/currency_counter_panel.h"
#include "game/ui/dunk_bar_ui_continuous_tap.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/level_failure_panel.h"
#include "game/ui/level_loading_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_success_panel.h"
#include "game/ui/skin_unlock_popup.h"
#include "game/ui/store_panel.h"
#include "game/ui/zone_unlock_popup.h"

namespace quellon::ProjectInitializer::UI {

void RegisterUiTypes(eng::TypeRegistry& types) {
    types.Component<DunkBarUITapTiming>("quellon.DunkBarUITapTiming")
        .Field("dunkFailZoneImg", &DunkBarUITapTiming::dunkFailZoneImg)
        .Field("coolDunkZoneImg", &DunkBarUITapTiming::coolDunkZoneImg)
        .Field("amazingDunkZoneImg", &DunkBarUITapTiming::amazingDunkZoneImg)
        .Field("backboardBreakZoneImg", &DunkBarUITapTiming::backboardBreakZoneImg)
        .Field("indicator", &DunkBarUITapTiming::indicator)
        .Field("barMaxLengthRefImg", &DunkBarUITapTiming::barMaxLengthRefImg)
        .Field("topAnchor", &DunkBarUITapTiming::topAnchor)
        .Field("bottomAnchor", &DunkBarUITapTiming::bottomAnchor);
    types.Component<DunkBarUIContinuousTap>("quellon.DunkBarUIContinuousTap")
        .Field("dunkBarFillImg", &DunkBarUIContinuousTap::dunkBarFillImg)
        .Field("dunkTapTutorial", &DunkBarUIContinuousTap::dunkTapTutorial)
        .Field("tapTutorialActiveDuration", &DunkBarUIContinuousTap::tapTutorialActiveDuration)
        .Field("barFillSmootheningDuration", &DunkBarUIContinuousTap::barFillSmootheningDuration);
    types.Component<LevelPanel>("quellon.ProjectInitializer.UI.LevelPanel")
        .Field("dunkBarUITapTiming", &LevelPanel::dunkBarUITapTiming);
    types.Component<CurrencyCounterPanel>("quellon.CurrencyCounterPanel")
        .Field("currencyCounterLayout", &CurrencyCounterPanel::currencyCounterLayout)
        .Field("currencyCounterElementPrefab", &CurrencyCounterPanel::currencyCounterElementPrefab)
        .Field("panelSetupTime", &CurrencyCounterPanel::panelSetupTime);
    RegisterResultPanelTypes(types);
}

void RegisterResultPanelTypes(eng::TypeRegistry& types) {
    types.Component<LevelSuccessPanel>("quellon.ProjectInitializer.UI.LevelSuccessPanel")
        .Field("restartButton", &LevelSuccessPanel::restartButton)
        .Field("nextLevelButton", &LevelSuccessPanel::nextLevelButton)
        .Field("currencyCounterPanel", &LevelSuccessPanel::currencyCounterPanel)
        .Field("zoneUnlockPopup", &LevelSuccessPanel::zoneUnlockPopup)
        .Field("skinUnlockPopup", &LevelSuccessPanel::skinUnlockPopup)
        .Field("ownedCurrencyAmountTxt", &LevelSuccessPanel::ownedCurrencyAmountTxt);
    types.Component<LevelFailurePanel>("quellon.ProjectInitializer.UI.LevelFailurePanel")
        .Field("currencyCounterPanel", &LevelFailurePanel::currencyCounterPanel)
        .Field("ownedCurrencyAmountTxt", &LevelFailurePanel::ownedCurrencyAmountTxt)
        .Field("tryAgainText", &LevelFailurePanel::tryAgainText)
        .Field("missionFailedText", &LevelFailurePanel::missionFailedText)
        .Field("restartButton", &LevelFailurePanel::restartButton)
        .Field("skipLevelRVButton", &LevelFailurePanel::skipLevelRVButton);
    types.Component<LevelLoadingPanel>("quellon.ProjectInitializer.UI.LevelLoadingPanel");
    types.Component<ZoneUnlockPopup>("quellon.ZoneUnlockPopup")
        .Field("openAnimDuration", &ZoneUnlockPopup::openAnimDuration)
        .Field("closeAnimDuration", &ZoneUnlockPopup::closeAnimDuration)
        .Field("zoneImage", &ZoneUnlockPopup::zoneImage)
        .Field("closeButton", &ZoneUnlockPopup::closeButton);
    types.Component<SkinUnlockPopup>("quellon.SkinUnlockPopup")
        .Field("openAnimDuration", &SkinUnlockPopup::openAnimDuration)
        .Field("closeAnimDuration", &SkinUnlockPopup::closeAnimDuration)
        .Field("skinImage", &SkinUnlockPopup::skinImage)
        .Field("maskImage", &SkinUnlockPopup::maskImage)
        .Field("bgImage", &SkinUnlockPopup::bgImage)
        .Field("messageDisplay", &SkinUnlockPopup::messageDisplay)
        .Field("popupAnimator", &SkinUnlockPopup::popupAnimator)
        .Field("unlockAnimationTriggerName", &SkinUnlockPopup::unlockAnimationTriggerName)
        .Field("partialUnlockTrigger", &SkinUnlockPopup::partialUnlockTrigger)
        .Field("enterTrigger", &SkinUnlockPopup::enterTrigger)
        .Field("percentHolder", &SkinUnlockPopup::percentHolder)
        .Field("claimButton", &SkinUnlockPopup::claimButton)
        .Field("closeButton", &SkinUnlockPopup::closeButton);
    types.Component<Vantrel::UI::StorePanel>("quellon.Vantrel.UI.StorePanel")
        .Field("closeButton", &Vantrel::UI::StorePanel::closeButton);
}

}  // namespace quellon::ProjectInitializer::UI
