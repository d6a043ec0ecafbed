/*
 * Gives a camera its pose and turns screen pixels into world rays. The raycast builds on the ray
 * for the current input's screen, which in turn builds on the one that takes an explicit size.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

Camera* Camera::Main() {
    return FindFirst<Camera>();
}

void Camera::SetFieldOfView(float degrees) {
    if (!ValidFieldOfView(degrees)) {
        throw ArgumentOutOfRangeError(
            "degrees",
            "A field of view must be above 0 and below 180 degrees, not " + Text::Shortest(degrees) + ".");
    }
    fieldOfView_ = degrees;
}

CameraPose Camera::Pose() const {
    return {GetTransform().Position(), GetTransform().Rotation(), fieldOfView_};
}

void Camera::SetPose(const CameraPose& pose) {
    GetTransform().SetPosition(pose.position);
    GetTransform().SetRotation(pose.rotation);
    SetFieldOfView(pose.fieldOfView);
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    // Pixel to [-1, 1] on both axes, then onto the plane one unit in front of the camera.
    const float halfHeight = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    // At 60 degrees halfHeight is about 0.577; a 1920 by 1080 screen then has a halfWidth of about
    // 1.026. Pixel x 1440 maps to 0.5, so local x is about 0.513. The screen height must not be 0.
    const float halfWidth = halfHeight * screenSize.x / screenSize.y;
    const Vec3 local{(2.0f * pixel.x / screenSize.x - 1.0f) * halfWidth,
                     (2.0f * pixel.y / screenSize.y - 1.0f) * halfHeight, 1.0f};
    // Unit length makes distances along the ray true lengths.
    return {GetTransform().Position(), Normalized(GetTransform().TransformDirection(local))};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    return ScreenPointToRay(pixel, Input::Current().ScreenSize());
}

bool Camera::RaycastFromScreen(Vec2 pixel, RaycastHit& hit, std::uint32_t layerMask,
                               float maxDistance) const {
    const Ray ray = ScreenPointToRay(pixel);
    return Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::optional<FieldFault> Camera::Validate() const {
    // Loaded data is bound straight to the field and skips SetFieldOfView, so the same range is
    // tested here.
    if (ValidFieldOfView(fieldOfView_)) return std::nullopt;
    return FieldFault{"/fieldOfView", "a field of view must be above 0 and below 180 degrees"};
}

}  // namespace eng
