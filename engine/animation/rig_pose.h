#pragma once

namespace eng {

// A character rig's joint angles in degrees (positive pitch swings a limb forward and up, positive
// spread lifts an arm out to its side) and how far the whole body rises (negative: crouches).
struct RigPose {
    float torsoPitch = 0.0f;
    float headPitch = 0.0f;
    float armPitchLeft = 0.0f;
    float armPitchRight = 0.0f;
    float armSpreadLeft = 10.0f;
    float armSpreadRight = 10.0f;
    float elbowLeft = 10.0f;
    float elbowRight = 10.0f;
    float legPitchLeft = 0.0f;
    float legPitchRight = 0.0f;
    float lift = 0.0f;

    friend bool operator==(const RigPose&, const RigPose&) = default;
};

struct RigKey {
    float time = 0.0f;  // seconds into the clip
    RigPose pose;
};

RigPose Lerp(const RigPose& from, const RigPose& to, float t);

}  // namespace eng
