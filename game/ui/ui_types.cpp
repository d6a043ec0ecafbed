#include "game/ui/ui_types.h"

#include "engine/data/type_registry.h"
#include "game/ui/dunk_bar_ui_continuous_tap.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/level_panel.h"
#include "game/ui/start_panel.h"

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
    types.Component<Vantrel::UI::StartPanel>("quellon.Vantrel.UI.StartPanel")
        .Field("progressBar", &Vantrel::UI::StartPanel::progressBar);
    types.Component<LevelPanel>("quellon.ProjectInitializer.UI.LevelPanel")
        .Field("dunkBarUITapTiming", &LevelPanel::dunkBarUITapTiming);
}

}  // namespace quellon::ProjectInitializer::UI
