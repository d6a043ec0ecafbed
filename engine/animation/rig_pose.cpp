/*
 * Blends two rig poses field by field, using the same factor for every joint and the lift.
 */
#include "engine/animation/rig_pose.h"

#include "engine/math/scalar.h"

namespace eng {

RigPose Lerp(const RigPose& from, const RigPose& to, float t) {
    const auto mix = [t](float a, float b) { return LerpUnclamped(a, b, t); };
    // Filled by position in RigPose's declaration order; as every field is a float, a swapped pair
    // would still compile.
    return {mix(from.torsoPitch, to.torsoPitch),
            mix(from.headPitch, to.headPitch),
            mix(from.armPitchLeft, to.armPitchLeft),
            mix(from.armPitchRight, to.armPitchRight),
            mix(from.armSpreadLeft, to.armSpreadLeft),
            mix(from.armSpreadRight, to.armSpreadRight),
            mix(from.elbowLeft, to.elbowLeft),
            mix(from.elbowRight, to.elbowRight),
            mix(from.legPitchLeft, to.legPitchLeft),
            mix(from.legPitchRight, to.legPitchRight),
            mix(from.lift, to.lift)};
}

}  // namespace eng
