#include "engine/animation/rig_skeleton.h"

#include <cmath>

#include "engine/data/asset.h"
#include "engine/math/quaternion.h"
#include "engine/object/scene_object.h"

namespace eng {

namespace {

// Legs stand a little apart.
constexpr float kLegSpread = 4.0f;

// Turns about x and about z, written out: every bone of every player takes one or two each frame.
Quat Pitch(float degrees) {
    const float half = 0.5f * kDeg2Rad * degrees;
    return {std::cos(half), std::sin(half), 0.0f, 0.0f};
}

Quat Roll(float degrees) {
    const float half = 0.5f * kDeg2Rad * degrees;
    return {std::cos(half), 0.0f, 0.0f, std::sin(half)};
}

void Turn(const Ref<Transform>& bone, const Quat& rotation) {
    if (Transform* transform = bone.Get()) transform->SetLocalRotation(rotation);
}

}  // namespace

void RigSkeleton::OnCreate() {
    SceneObject& root = GetObject();
    for (std::size_t i = 0; i < kRigBoneCount; ++i) {
        const SceneObject* bone = root.FindInChildren(kRigBoneNames[i]);
        bones_[i] = bone != nullptr ? &bone->GetTransform() : nullptr;
    }
    if (const Transform* hips = Bone(RigBone::Hips)) restHips_ = hips->LocalPosition();
    animator_ = root.GetComponent<Animator>();
    // Posed from the start, so the first picture is not the bind pose.
    Write(RigPose{});
    OnLateFrame();
}

bool RigSkeleton::Animating() const {
    const Animator* animator = animator_.Get();
    return animator != nullptr && animator->IsActiveAndEnabled() && animator->Controller() != nullptr;
}

void RigSkeleton::OnLateFrame() {
    if (!Animating()) return;
    const Animator& animator = *animator_.Get();
    const AnimationClip* clip = animator.CurrentClip(0);
    Write(clip != nullptr ? clip->SampleNormalized(animator.NormalizedTime(0)) : RigPose{});
}

void RigSkeleton::Write(const RigPose& pose) {
    // A held pose (a frozen catch, a clip past its end) needs no writing.
    if (pose == pose_ && written_) return;
    pose_ = pose;
    written_ = true;
    const auto bone = [this](RigBone which) -> const Ref<Transform>& {
        return bones_[static_cast<std::size_t>(which)];
    };
    if (Transform* hips = Bone(RigBone::Hips))
        hips->SetLocalPosition(restHips_ + Vec3(0.0f, pose.lift, 0.0f));
    Turn(bone(RigBone::Spine), Pitch(pose.torsoPitch));
    Turn(bone(RigBone::Head), Pitch(pose.headPitch));
    struct Side {
        float sign;
        float armPitch, armSpread, elbow, legPitch;
        RigBone upperArm, lowerArm, upperLeg;
    };
    const Side sides[] = {
        {-1.0f, pose.armPitchLeft, pose.armSpreadLeft, pose.elbowLeft, pose.legPitchLeft, RigBone::UpperArmL,
         RigBone::LowerArmL, RigBone::UpperLegL},
        {1.0f, pose.armPitchRight, pose.armSpreadRight, pose.elbowRight, pose.legPitchRight,
         RigBone::UpperArmR, RigBone::LowerArmR, RigBone::UpperLegR},
    };
    static const Quat kLegsApart[] = {Roll(-kLegSpread), Roll(kLegSpread)};
    for (const Side& side : sides) {
        // A limb hangs along its bone's -y: positive pitch swings it forward and up, spread lifts it
        // out to its side. The arms swing forward as the chest leans forward, so their turn undoes the
        // chest's twice over.
        const Quat spread = Roll(side.sign * side.armSpread);
        Turn(bone(side.upperArm), Pitch(-2.0f * pose.torsoPitch - side.armPitch) * spread);
        // The elbow bends in the plane the arm was spread into.
        Turn(bone(side.lowerArm), Inverse(spread) * Pitch(-side.elbow) * spread);
        Turn(bone(side.upperLeg), Pitch(-side.legPitch) * kLegsApart[side.sign < 0.0f ? 0 : 1]);
    }
}

}  // namespace eng
