/*
 * Drives the filling bar. Setup copies the limits and colours, Enable empties the bar and shows
 * the tap hint on a timer, and each fill update starts two tweens on the image, one for the fill
 * and one for the colour. Disable stops those tweens and empties the bar.
 */
#include "game/ui/dunk_bar_ui_continuous_tap.h"

#include "commons/timer/timer_utility.h"
#include "engine/tweens/tween.h"
#include "game/gameplay/dunk_controller_settings.h"

namespace quellon {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

namespace {

// Where value lies in [min, max), 0 for an empty band.
float Fraction(float value, float min, float max) {
    return max > min ? (value - min) / (max - min) : 0.0f;
}

}  // namespace

eng::Color DunkBarUIContinuousTap::BandColour(const DunkControllerContinuousTap::Settings& s, float value) {
    if (value < s.minBarFillPercentForDunk) {
        return eng::Lerp(s.failDunkClr, s.coolDunkClr, Fraction(value, 0.0f, s.minBarFillPercentForDunk));
    }
    // The limits are tested from the lowest up, so they must ascend. With limits of 0.4, 0.7 and
    // 0.9, a value of 0.55 fails the first test and passes this one: (0.55 - 0.4) / (0.7 - 0.4) =
    // 0.5, halfway from the cool to the amazing colour.
    if (value < s.minBarFillPercentForAmazingDunk) {
        return eng::Lerp(s.coolDunkClr, s.amazingDunkClr,
                         Fraction(value, s.minBarFillPercentForDunk, s.minBarFillPercentForAmazingDunk));
    }
    if (value < s.minBarFillPercentForBackboardBreak) {
        return eng::Lerp(
            s.amazingDunkClr, s.backboardBreakClr,
            Fraction(value, s.minBarFillPercentForAmazingDunk, s.minBarFillPercentForBackboardBreak));
    }
    return s.backboardBreakClr;
}

void DunkBarUIContinuousTap::Setup(const DunkController::Settings* dunkSettings) {
    if (dunkSettings != nullptr) settings = dunkSettings->continuousTapSettings;
}

void DunkBarUIContinuousTap::Enable() {
    DunkBarUI::Enable();
    targetDunkBarFill = 0.0f;
    if (dunkBarFillImg) dunkBarFillImg->SetFillAmount(0.0f);
    if (!dunkTapTutorial) return;
    dunkTapTutorial->SetActive(true);
    tutorialTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        tapTutorialActiveDuration, CountdownScope::Game,
        [this](const std::string& id) {
            // Disable leaves the timer running, so one from an earlier showing can end after a new
            // Enable. Its id no longer matches then, and the new hint stays up for its full time.
            if (id != tutorialTimer) return;
            tutorialTimer.clear();
            if (dunkTapTutorial) dunkTapTutorial->SetActive(false);
        },
        {}, this);
}

void DunkBarUIContinuousTap::Disable() {
    DunkBarUI::Disable();
    if (!dunkBarFillImg) return;
    // Both tweens are bound to the image, so this one call ends them; a running fill tween would
    // write over the zero set next.
    eng::tween::KillAll(*dunkBarFillImg);
    dunkBarFillImg->SetFillAmount(0.0f);
}

void DunkBarUIContinuousTap::DunkBarFillUpdated(float value) {
    targetDunkBarFill = value;
    if (!dunkBarFillImg) return;
    eng::ui::Image* image = dunkBarFillImg.Get();
    eng::tween::To<float>(
        *image, [image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); }, value,
        barFillSmootheningDuration);
    // The colour aims at the band of the new value, not of the fill on screen, and takes the same
    // time as the fill to arrive.
    eng::tween::To<eng::Color>(
        *image, [image] { return image->color; }, [image](eng::Color c) { image->color = c; },
        BandColour(settings, value), barFillSmootheningDuration);
}

}  // namespace quellon
