#pragma once

namespace quellon {

// How forgiving the aim is towards one kind of receiver; distances are from the aim line.
struct ShotAccuracySettings {
    float perfectShotDistanceToShotLine = 1.5f;  // a chosen receiver closer than this is a perfect pass
    float maxDistanceToShotLineAllowed = 3.5f;   // before the distance drop-off scales it down
    float maxNearMissDistanceToShotLine = 6.0f;  // a rejected receiver closer than this is a near miss
};

}  // namespace quellon
