#include "engine/camera/camera_brain.h"

#include <cmath>

#include "engine/audio/sound_mixer.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"
#include "engine/time/time.h"

namespace eng {

namespace {

// Slow out of the old view and into the new one.
float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

bool ValidBlendTime(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

}  // namespace

void CameraBrain::SetDefaultBlendTime(float seconds) {
    if (!ValidBlendTime(seconds)) {
        throw ArgumentOutOfRangeError("seconds", "A blend time must be a finite number of 0 or more, not " +
                                                     Text::Shortest(seconds) + ".");
    }
    defaultBlendTime_ = seconds;
}

VirtualCamera* CameraBrain::Live() const {
    return live_.Get();
}

std::optional<FieldFault> CameraBrain::Validate() const {
    if (ValidBlendTime(defaultBlendTime_)) return std::nullopt;
    return FieldFault{"/defaultBlendTime", "a blend time must be 0 or more seconds"};
}

void CameraBrain::OnCreate() {
    if (const Camera* camera = GetObject().GetComponent<Camera>()) pose_ = camera->Pose();
}

VirtualCamera* CameraBrain::Choose() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::AllEnabled()) {
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->RaisedOrder() > best->RaisedOrder())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::Switch(VirtualCamera& next) {
    // The first camera has nothing to blend from.
    const bool cut = live_.IsTrueNull() || defaultBlendTime_ <= 0.0f;
    live_ = &next;
    from_ = pose_;
    blending_ = !cut;
    blendDuration_ = defaultBlendTime_;
    blendElapsed_ = 0.0;
}

void CameraBrain::OnLateFrame() {
    const float delta = ignoreTimeScale_ ? Time::RealDelta() : Time::Delta();
    for (VirtualCamera* camera : VirtualCamera::AllEnabled())
        camera->UpdatePose(delta);

    VirtualCamera* next = Choose();
    bool arrived = false;
    // A camera that went away mid-blend leaves the view where it is.
    if (live_.Get() == nullptr) blending_ = false;
    if (next != nullptr && next != live_.Get()) {
        Switch(*next);
        arrived = !blending_;
    } else if (blending_) {
        blendElapsed_ += delta;
        // A little slack, so that n frames summing to the blend time in floats finish on the nth.
        if (blendElapsed_ + 1e-6 >= blendDuration_) {
            blending_ = false;
            arrived = true;
        }
    }

    if (VirtualCamera* live = live_.Get()) {
        const CameraPose target = live->Pose();
        pose_ = blending_
                    ? Blend(from_, target, EaseInOut(static_cast<float>(blendElapsed_ / blendDuration_)))
                    : target;
    }
    if (Camera* camera = GetObject().GetComponent<Camera>()) camera->SetPose(pose_);
    // We hear from where we look.
    SoundMixer::Current().SetListener(pose_.position);
    if (arrived) blendCompleted.Raise(*live_);
}

}  // namespace eng
