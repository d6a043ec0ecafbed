/*
 * Tells the type registry the name of each UI type and of its fields, pairing every field string
 * with a C++ member pointer so the field can be reached by name. RegisterUiTypes adds the window,
 * the panels and the dunk bars, then calls RegisterResultPanelTypes and the settings menu's own
 * registration, so one call to it covers all three groups. Each chain starts with a Component or
 * Record and adds fields until its semicolon, and Optional() applies to the field just before it.
 * Nothing is stored here; the registry passed in receives it all.
 */
#include "game/ui/ui_types.h"

#include "engine/animation/animator.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/ui/animator_state_labels.h"
#include "game/ui/currency_counter_element.h"
#include "game/ui/currency_counter_panel.h"
#include "game/ui/dunk_bar_ui_continuous_tap.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_failure_panel.h"
#include "game/ui/level_loading_panel.h"
#include "game/ui/level_number_element.h"
#include "game/ui/level_numbers_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_success_panel.h"
#include "game/ui/mission_panel.h"
#include "game/ui/settings_menu/settings_menu_types.h"
#include "game/ui/sfx_mute_control_button.h"
#include "game/ui/skin_unlock_popup.h"
#include "game/ui/start_panel.h"
#include "game/ui/store/icon_holder.h"
#include "game/ui/store/store_tab_glider.h"
#include "game/ui/store/tab_slider.h"
#include "game/ui/store/tools/drag_lender.h"
#include "game/ui/store_panel.h"
#include "game/ui/tutorial_panel.h"
#include "game/ui/window.h"
#include "game/ui/zone_unlock_popup.h"

namespace quellon::ProjectInitializer::UI {

// The compiler checks the member pointers but not the strings. Renaming a member stops the build
// here until the pointer is changed, while the string beside it stays as it was, and a lookup by
// name depends on that string. Treat the two as separate decisions.
void RegisterUiTypes(eng::TypeRegistry& types) {
    // The type string has no ProjectInitializer.UI part, unlike that of Window below. It is
    // written by hand, so moving the class to another namespace does not change it.
    types.Component<DunkBarUITapTiming>("quellon.DunkBarUITapTiming")
        .Field("dunkFailZoneImg", &DunkBarUITapTiming::dunkFailZoneImg)
        .Field("coolDunkZoneImg", &DunkBarUITapTiming::coolDunkZoneImg)
        .Field("amazingDunkZoneImg", &DunkBarUITapTiming::amazingDunkZoneImg)
        .Field("backboardBreakZoneImg", &DunkBarUITapTiming::backboardBreakZoneImg)
        .Field("indicator", &DunkBarUITapTiming::indicator)
        .Field("barMaxLengthRefImg", &DunkBarUITapTiming::barMaxLengthRefImg)
        .Field("topAnchor", &DunkBarUITapTiming::topAnchor)
        .Field("bottomAnchor", &DunkBarUITapTiming::bottomAnchor);
    // The Optional() in this chain covers dunkTapTutorial alone. A field inserted between those
    // two lines would take the mark, and dunkTapTutorial would lose it.
    types.Component<DunkBarUIContinuousTap>("quellon.DunkBarUIContinuousTap")
        .Field("dunkBarFillImg", &DunkBarUIContinuousTap::dunkBarFillImg)
        .Field("dunkTapTutorial", &DunkBarUIContinuousTap::dunkTapTutorial)
        .Optional()  // without a hint the bar just fills: the hint's timer starts only when there is one
        .Field("tapTutorialActiveDuration", &DunkBarUIContinuousTap::tapTutorialActiveDuration)
        .Field("barFillSmootheningDuration", &DunkBarUIContinuousTap::barFillSmootheningDuration);
    types.Component<Vantrel::UI::StartPanel>("quellon.Vantrel.UI.StartPanel")
        .Field("progressBar", &Vantrel::UI::StartPanel::progressBar);
    // A Record and not a Component, since Label is a part nested in AnimatorStateLabels. Its two
    // names are registered ahead of the component that has the labels field.
    types.Record<Vantrel::UI::AnimatorStateLabels::Label>("quellon.Vantrel.UI.AnimatorStateLabels.Label")
        .Field("state", &Vantrel::UI::AnimatorStateLabels::Label::state)
        .Field("label", &Vantrel::UI::AnimatorStateLabels::Label::label);
    types.Component<Vantrel::UI::AnimatorStateLabels>("quellon.Vantrel.UI.AnimatorStateLabels")
        .Field("labels", &Vantrel::UI::AnimatorStateLabels::labels);
    // Only loadUIOnStart is set from data. The panel references and panelStack are public members
    // too, but Window fills them at run time, through MakePanel and through the calls for opened
    // and closed panels, so they get no name here.
    types.Component<Window>("quellon.ProjectInitializer.UI.Window")
        .Field("loadUIOnStart", &Window::loadUIOnStart);
    // The names levelNumbersPanel, ownedCurrencyAmountTxt and missionPanel come back under
    // LevelPanel. Each chain belongs to its own type, so editing one leaves the other as it is.
    types.Component<HomePanel>("quellon.ProjectInitializer.UI.HomePanel")
        .Field("levelNumber", &HomePanel::levelNumber)
        .Field("ownedCurrencyAmountTxt", &HomePanel::ownedCurrencyAmountTxt)
        .Field("levelNumbersPanel", &HomePanel::levelNumbersPanel)
        .Field("missionPanel", &HomePanel::missionPanel)
        .Field("storeButton", &HomePanel::storeButton);
    types.Component<SfxMuteControlButton>("quellon.ProjectInitializer.UI.SfxMuteControlButton")
        .Field("onImage", &SfxMuteControlButton::onImage)
        .Field("offImage", &SfxMuteControlButton::offImage);
    // Of the two dunk bars, only the tap-timing one has a field in this chain.
    // DunkBarUIContinuousTap is registered above as a type, with no reference to it from here.
    types.Component<LevelPanel>("quellon.ProjectInitializer.UI.LevelPanel")
        .Field("levelIndex", &LevelPanel::levelIndex)
        .Field("resetButton", &LevelPanel::resetButton)
        .Field("feverBarParent", &LevelPanel::feverBarParent)
        .Field("feverBarFillImg", &LevelPanel::feverBarFillImg)
        .Field("passSuccessAnimator", &LevelPanel::passSuccessAnimator)
        .Field("popUpFeedbackAnimator", &LevelPanel::popUpFeedbackAnimator)
        .Field("levelNumbersPanel", &LevelPanel::levelNumbersPanel)
        .Field("ownedCurrencyAmountTxt", &LevelPanel::ownedCurrencyAmountTxt)
        .Field("missionPanel", &LevelPanel::missionPanel)
        .Field("dunkBarUITapTiming", &LevelPanel::dunkBarUITapTiming);
    types.Component<TutorialPanel>("quellon.ProjectInitializer.UI.TutorialPanel")
        .Field("showTutorials", &TutorialPanel::showTutorials)
        .Field("lastLevelWhereTutorialIsShown", &TutorialPanel::lastLevelWhereTutorialIsShown)
        .Field("timedObjects", &TutorialPanel::timedObjects)
        .Field("tutorialDuration", &TutorialPanel::tutorialDuration)
        .Field("flickTutorialPanel", &TutorialPanel::flickTutorialPanel)
        .Field("aimTutorialPanel", &TutorialPanel::aimTutorialPanel)
        .Field("trampolineTutorialPanel", &TutorialPanel::trampolineTutorialPanel);
    // The class is written with its namespace on every line because a plain MissionPanel would be
    // looked up from quellon::ProjectInitializer::UI outwards, and that search does not enter
    // Vantrel::UI.
    types.Component<Vantrel::UI::MissionPanel>("quellon.Vantrel.UI.MissionPanel")
        .Field("missionNameTxt", &Vantrel::UI::MissionPanel::missionNameTxt)
        .Field("tick", &Vantrel::UI::MissionPanel::tick)
        .Field("cross", &Vantrel::UI::MissionPanel::cross);
    // The string "leveNumElementPrefab" matches the member letter for letter. Respelling the
    // string alone would still compile, but it would change the name the registry knows the field
    // by. The Optional() belongs to the layout line, not to the prefab, which has no such mark.
    types.Component<LevelNumbersPanel>("quellon.LevelNumbersPanel")
        .Field("levelNumElementsLayout", &LevelNumbersPanel::levelNumElementsLayout)
        .Optional()  // without a layout node the elements go under the panel's own object
        .Field("leveNumElementPrefab", &LevelNumbersPanel::leveNumElementPrefab)
        .Field("currentZoneText", &LevelNumbersPanel::currentZoneText)
        .Field("nextZoneText", &LevelNumbersPanel::nextZoneText)
        .Field("currentZoneImg", &LevelNumbersPanel::currentZoneImg)
        .Field("nextZoneImg", &LevelNumbersPanel::nextZoneImg);
    types.Component<LevelNumberElement>("quellon.LevelNumberElement")
        .Field("bgImageFill", &LevelNumberElement::bgImageFill)
        .Field("text", &LevelNumberElement::text)
        .Field("passedLevelColor", &LevelNumberElement::passedLevelColor)
        .Field("currentLevelColor", &LevelNumberElement::currentLevelColor)
        .Field("futureLevelColor", &LevelNumberElement::futureLevelColor);
    // Follows the pattern of LevelNumbersPanel: the layout node may be absent, while the element
    // prefab is not marked optional.
    types.Component<CurrencyCounterPanel>("quellon.CurrencyCounterPanel")
        .Field("currencyCounterLayout", &CurrencyCounterPanel::currencyCounterLayout)
        .Optional()  // without a layout node the rows go under the panel's own object
        .Field("currencyCounterElementPrefab", &CurrencyCounterPanel::currencyCounterElementPrefab)
        .Field("panelSetupTime", &CurrencyCounterPanel::panelSetupTime);
    // Settings is a record with its own name, the dot standing where C++ writes two colons. The
    // component that follows exposes it through the single field "settings", so
    // missionMultiplierColor lies one level deeper than descriptionText does.
    types.Record<CurrencyCounterElement::Settings>("quellon.CurrencyCounterElement.Settings")
        .Field("missionMultiplierColor", &CurrencyCounterElement::Settings::missionMultiplierColor);
    types.Component<CurrencyCounterElement>("quellon.CurrencyCounterElement")
        .Field("descriptionText", &CurrencyCounterElement::descriptionText)
        .Field("currencyAmountOrMultiplierText", &CurrencyCounterElement::currencyAmountOrMultiplierText)
        .Field("currencyImage", &CurrencyCounterElement::currencyImage)
        .Field("settings", &CurrencyCounterElement::settings);
    // Called from here, so a caller of RegisterUiTypes gets the result panels as well. Calling
    // both functions on one registry would hand it the same types twice.
    RegisterResultPanelTypes(types);
    // The settings menu keeps its own list of types next to its own code; a new type of that menu
    // belongs there and not in this function.
    Sorrel::Visual::UI::RegisterSettingsMenuTypes(types);
}

// It can also be called by itself. It then leaves out CurrencyCounterPanel, which RegisterUiTypes
// adds, although both result panels have a currencyCounterPanel field.
void RegisterResultPanelTypes(eng::TypeRegistry& types) {
    // The two unlock pop-ups are fields of the success panel only; the failure panel has none.
    types.Component<LevelSuccessPanel>("quellon.ProjectInitializer.UI.LevelSuccessPanel")
        .Field("restartButton", &LevelSuccessPanel::restartButton)
        .Field("nextLevelButton", &LevelSuccessPanel::nextLevelButton)
        .Field("currencyCounterPanel", &LevelSuccessPanel::currencyCounterPanel)
        .Field("zoneUnlockPopup", &LevelSuccessPanel::zoneUnlockPopup)
        .Field("skinUnlockPopup", &LevelSuccessPanel::skinUnlockPopup)
        .Field("ownedCurrencyAmountTxt", &LevelSuccessPanel::ownedCurrencyAmountTxt);
    // Three names are shared with the success panel, but they stand in a different order. Compare
    // the two chains by name, not by position.
    types.Component<LevelFailurePanel>("quellon.ProjectInitializer.UI.LevelFailurePanel")
        .Field("currencyCounterPanel", &LevelFailurePanel::currencyCounterPanel)
        .Field("ownedCurrencyAmountTxt", &LevelFailurePanel::ownedCurrencyAmountTxt)
        .Field("tryAgainText", &LevelFailurePanel::tryAgainText)
        .Field("missionFailedText", &LevelFailurePanel::missionFailedText)
        .Field("restartButton", &LevelFailurePanel::restartButton)
        .Field("skipLevelRVButton", &LevelFailurePanel::skipLevelRVButton);
    // With no Field calls, this makes the class known by name and offers nothing to set on it.
    types.Component<LevelLoadingPanel>("quellon.ProjectInitializer.UI.LevelLoadingPanel");
    // ZoneUnlockPopup declares only zoneImage and closeButton itself; the two durations are
    // inherited through PopupPanel. In C++ a pointer such as &ZoneUnlockPopup::openAnimDuration
    // has the type of the class that declares the member, so Field has to accept members of a base
    // class too.
    types.Component<ZoneUnlockPopup>("quellon.ZoneUnlockPopup")
        .Field("openAnimDuration", &ZoneUnlockPopup::openAnimDuration)
        .Field("closeAnimDuration", &ZoneUnlockPopup::closeAnimDuration)
        .Field("zoneImage", &ZoneUnlockPopup::zoneImage)
        .Field("closeButton", &ZoneUnlockPopup::closeButton);
    // The durations are named again because chains are not shared between types: a new field
    // common to both pop-ups needs a line in each of them.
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
    using Vantrel::UI::StorePanel;
    // The using-declaration shortens only the C++ side. The string still carries the full path,
    // Vantrel.UI included.
    types.Component<StorePanel>("quellon.Vantrel.UI.StorePanel")
        .Field("tabRoots", &StorePanel::tabRoots)
        .Field("storeTabGlider", &StorePanel::storeTabGlider)
        .Field("iconContentPrefab", &StorePanel::iconContentPrefab)
        .Field("randomUnlockButton", &StorePanel::randomUnlockButton)
        .Field("ownedCurrencyDisplay", &StorePanel::ownedCurrencyDisplay)
        .Field("randomUnlockButtonText", &StorePanel::randomUnlockButtonText)
        .Field("closeButton", &StorePanel::closeButton)
        .Field("tabCounts", &StorePanel::tabCounts);
    using Vantrel::UI::Store::StoreTabGlider;
    types.Component<StoreTabGlider>("quellon.Vantrel.UI.Store.StoreTabGlider")
        .Field("horizontalContentLockingRoots", &StoreTabGlider::horizontalContentLockingRoots)
        .Field("contentMovementSliderRoot", &StoreTabGlider::contentMovementSliderRoot)
        .Field("controlSlider", &StoreTabGlider::controlSlider)
        .Field("scrolls", &StoreTabGlider::scrolls);
    using Vantrel::UI::Store::TabSlider;
    // The first two field names also occur in StoreTabGlider. The type string keeps them apart, so
    // take care to edit the right chain.
    types.Component<TabSlider>("quellon.Vantrel.UI.Store.TabSlider")
        .Field("horizontalContentLockingRoots", &TabSlider::horizontalContentLockingRoots)
        .Field("contentMovementSliderRoot", &TabSlider::contentMovementSliderRoot)
        .Field("contentLabels", &TabSlider::contentLabels)
        .Field("buttonLabel", &TabSlider::buttonLabel)
        .Field("sectionButtons", &TabSlider::sectionButtons);
    using Vantrel::UI::Store::Tools::DragLender;
    types.Component<DragLender>("quellon.Vantrel.UI.Store.Tools.DragLender")
        .Field("toLendTheDrag", &DragLender::toLendTheDrag)
        .Field("toScrollRect", &DragLender::toScrollRect);
    using Vantrel::UI::Store::IconHolder;
    // A member added to IconHolder stays unknown to the registry until it gets a line of its own
    // before the semicolon that ends this chain.
    types.Component<IconHolder>("quellon.Vantrel.UI.Store.IconHolder")
        .Field("border", &IconHolder::border)
        .Field("randomSelectionBorderTint", &IconHolder::randomSelectionBorderTint)
        .Field("randomSelectionBorderScaleTarget", &IconHolder::randomSelectionBorderScaleTarget)
        .Field("selectionIndicator", &IconHolder::selectionIndicator)
        .Field("skinIconHolder", &IconHolder::skinIconHolder)
        .Field("interactionButton", &IconHolder::interactionButton)
        .Field("inactiveTransparencyLevel", &IconHolder::inactiveTransparencyLevel);
}

}  // namespace quellon::ProjectInitializer::UI
