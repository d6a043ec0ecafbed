#pragma once

#include "engine/animation/animation_curve.h"
#include "game/gameplay/shot_accuracy_settings.h"

namespace quellon {

// One set of aim tolerances for a level; the game settings hold an easy and a hard set.
struct AimSettings {
    // Read at distance / 10 and clamped to [0, 1]: the share of the tolerance left at that distance.
    eng::AnimationCurve accuracyDropoffPercentVs10UnitDistance;
    float maxShotRange = 45.0f;  // receivers farther away are never chosen
    ShotAccuracySettings shooterShotAccuracySettings;
    ShotAccuracySettings hoopShotAccuracySettings;
    ShotAccuracySettings trampolineShotAccuracySettings;
    ShotAccuracySettings blockerShotAccuracySettings;
};

}  // namespace quellon
