#pragma once

#include <optional>

#include "engine/camera/camera_pose.h"
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {

class Camera;
class TypeRegistry;
class VirtualCamera;

// Shows the live virtual camera through the Camera on its object: each late frame it moves every
// enabled virtual camera after its targets, picks the live one (highest priority, ties to the one raised
// last) and, when that changes, blends from where the view is now to the new camera over the default
// blend time of that moment (0 cuts). It runs on game time, or on real time while it ignores the time
// scale. Headless it computes the same pose the desktop renders.
class CameraBrain final : public Component {
  public:
    // After every other late hook, so it sees this frame's moves of cameras and their targets.
    static constexpr int kExecutionOrder = 1000;

    float DefaultBlendTime() const { return defaultBlendTime_; }
    // Seconds, 0 or more (0 cuts); anything else is ArgumentOutOfRangeError.
    void SetDefaultBlendTime(float seconds);
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

    // The camera shown or blended to; none before the first late frame with an enabled camera.
    VirtualCamera* Live() const;
    bool IsBlending() const { return blending_; }
    // The pose of this frame (also written to the Camera on this object, if any).
    const CameraPose& Pose() const { return pose_; }

    // The view has arrived at the live camera: a blend has finished, or a cut was made.
    Event<VirtualCamera&> blendCompleted;

    int ExecutionOrder() const override { return kExecutionOrder; }
    std::optional<FieldFault> Validate() const override;

  protected:
    void OnCreate() override;
    void OnLateFrame() override;

  private:
    friend void RegisterCameraTypes(TypeRegistry& types);
    static VirtualCamera* Choose();
    void Switch(VirtualCamera& next);

    float defaultBlendTime_ = 2.0f;
    bool ignoreTimeScale_ = false;

    Ref<VirtualCamera> live_;
    bool blending_ = false;
    float blendDuration_ = 0.0f;
    double blendElapsed_ = 0.0;
    CameraPose from_;
    CameraPose pose_;
};

}  // namespace eng
