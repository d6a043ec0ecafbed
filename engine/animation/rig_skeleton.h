#pragma once

#include <array>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/animation/rig_pose.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace eng {

// The bones of a character rig, by the names the rig's objects carry.
enum class RigBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
};
inline constexpr std::size_t kRigBoneCount = 15;
inline constexpr std::array<std::string_view, kRigBoneCount> kRigBoneNames = {
    "Hips",       "Spine",      "Chest",  "Neck",       "Head",       "UpperArm.L", "LowerArm.L", "Hand.L",
    "UpperArm.R", "LowerArm.R", "Hand.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};

// Poses the bone objects below its object from the animator beside it: each frame the animator is
// enabled, after it has advanced, the sampled RigPose turns the joints and lifts the hips. The rig's
// proportions are the bones' placements in the data; only their turns and the hips' height move. With
// the animator disabled the bones hold their last pose. Bones are found by name once, at creation; a
// missing one is left out.
// ("eng.RigSkeleton", no fields.)
class RigSkeleton final : public Component {
  public:
    // Null when the rig has no such bone, or it was destroyed.
    Transform* Bone(RigBone bone) const { return bones_[static_cast<std::size_t>(bone)].Get(); }
    // The pose last written to the bones.
    const RigPose& Pose() const { return pose_; }

    // After the animators.
    int ExecutionOrder() const override { return 1001; }
    void OnCreate() override;
    void OnLateFrame() override;

  private:
    void Write(const RigPose& pose);
    bool Animating() const;

    std::array<Ref<Transform>, kRigBoneCount> bones_{};
    Vec3 restHips_{0.0f, 0.0f, 0.0f};
    Ref<Animator> animator_;
    RigPose pose_;
    bool written_ = false;
};

}  // namespace eng
