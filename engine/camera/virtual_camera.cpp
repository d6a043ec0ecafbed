/*
 * Keeps the list of enabled cameras and works out where each one stands and looks. UpdatePose
 * writes the object's transform and advances the noise; Pose then reads both. Shake goes only into
 * the returned copy, so it never builds up in the transform. Enabling and SetPriority draw from
 * one shared counter, which orders cameras of equal priority.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>

#include "engine/camera/camera_noise.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"

namespace eng {

namespace {

// Built on first use, so it does not depend on the order in which other files' statics are set up.
std::vector<VirtualCamera*>& EnabledCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// The first camera raised gets 1, so an order of 0 means never raised.
std::uint64_t lastRaised = 0;

}  // namespace

VirtualCamera::~VirtualCamera() {
    Unlist();
}

// This is the live list itself: enabling or disabling a camera while looping over it breaks the
// loop.
const std::vector<VirtualCamera*>& VirtualCamera::AllEnabled() {
    return EnabledCameras();
}

void VirtualCamera::SetPriority(int priority) {
    priority_ = priority;
    raisedOrder_ = ++lastRaised;
}

Transform* VirtualCamera::Follow() const {
    return follow_.Get();
}

void VirtualCamera::SetFollow(Transform* target) {
    follow_ = target;
}

Transform* VirtualCamera::LookAt() const {
    return lookAt_.Get();
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAt_ = target;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    if (!ValidFieldOfView(degrees)) {
        throw ArgumentOutOfRangeError(
            "degrees",
            "A field of view must be above 0 and below 180 degrees, not " + Text::Shortest(degrees) + ".");
    }
    fieldOfView_ = degrees;
}

CameraNoise* VirtualCamera::Noise() const {
    return GetObject().GetComponent<CameraNoise>();
}

void VirtualCamera::UpdatePose(float deltaTime) {
    Transform& transform = GetTransform();
    // The move comes first because the look direction below starts from the new position.
    if (const Transform* follow = follow_.Get()) transform.SetPosition(follow->Position() + followOffset_);
    if (const Transform* lookAt = lookAt_.Get()) {
        const Vec3 toTarget = lookAt->Position() - transform.Position();
        // Standing on the target there is no direction to look in; keep the last one.
        if (SqrLength(toTarget) > 1e-8f) transform.SetRotation(LookRotation(toTarget));
    }
    // Time runs on even while the noise is disabled; Pose is what leaves it out.
    if (CameraNoise* noise = Noise()) noise->Advance(deltaTime);
}

CameraPose VirtualCamera::Pose() const {
    CameraPose pose{GetTransform().Position(), GetTransform().Rotation(), fieldOfView_};
    if (const CameraNoise* noise = Noise(); noise != nullptr && noise->IsActiveAndEnabled()) {
        // The offset must use the unshaken rotation, so it comes before the next line. Multiplying
        // on the right there turns the view about the camera's own axes.
        pose.position += Rotate(pose.rotation, noise->PositionOffset());
        pose.rotation = pose.rotation * Euler(noise->RotationOffset());
    }
    return pose;
}

std::optional<FieldFault> VirtualCamera::Validate() const {
    if (ValidFieldOfView(fieldOfView_)) return std::nullopt;
    return FieldFault{"/fieldOfView", "a field of view must be above 0 and below 180 degrees"};
}

void VirtualCamera::OnEnable() {
    EnabledCameras().push_back(this);
    raisedOrder_ = ++lastRaised;
}

void VirtualCamera::OnDisable() {
    Unlist();
}

void VirtualCamera::Unlist() {
    // Erasing an unlisted camera does nothing, so the destructor may repeat what OnDisable did.
    std::erase(EnabledCameras(), this);
}

}  // namespace eng
