#pragma once

#include <cstdint>
#include <optional>

#include "engine/camera/camera_pose.h"
#include "engine/math/ray.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/physics_types.h"

namespace eng {

class TypeRegistry;

// The camera the desktop renders from: its object's world pose and a vertical field of view. The camera
// brain on the same object moves it; headless nothing draws, but rays through the screen work the same.
class Camera final : public Component {
  public:
    // The first camera in the loaded scenes (load order, depth first), or none.
    static Camera* Main();

    float FieldOfView() const { return fieldOfView_; }
    // Degrees, above 0 and below 180, or ArgumentOutOfRangeError.
    void SetFieldOfView(float degrees);
    CameraPose Pose() const;
    void SetPose(const CameraPose& pose);

    // From the camera's position through a pixel of a screen of that size (origin bottom-left, y up).
    Ray ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;
    // The same on the current input's screen.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // The nearest collider on a layer of the mask along that ray.
    bool RaycastFromScreen(Vec2 pixel, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                           float maxDistance = kInfinity) const;

    std::optional<FieldFault> Validate() const override;

  private:
    friend void RegisterCameraTypes(TypeRegistry& types);
    float fieldOfView_ = 60.0f;
};

}  // namespace eng
