#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/camera/camera_pose.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {

class CameraNoise;
class Transform;
class TypeRegistry;

// A view the camera brain can show: its object's placement, moved after a follow target and turned
// towards a look-at target when it has them, shaken by a CameraNoise on the same object. The brain
// shows the enabled camera of highest priority; among equals, the one raised last.
class VirtualCamera final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    ~VirtualCamera() override;

    // The enabled virtual cameras, in the order they were enabled.
    static const std::vector<VirtualCamera*>& AllEnabled();

    int Priority() const { return priority_; }
    // Any call, even with the same value, counts as raising the camera now (and so does enabling it).
    void SetPriority(int priority);
    // Which camera was raised later: higher is later.
    std::uint64_t RaisedOrder() const { return raisedOrder_; }

    // None stops following: the camera stays where it is.
    Transform* Follow() const;
    void SetFollow(Transform* target);
    Transform* LookAt() const;
    void SetLookAt(Transform* target);
    // Where the camera sits from its follow target, in world axes.
    Vec3 FollowOffset() const { return followOffset_; }
    void SetFollowOffset(Vec3 offset) { followOffset_ = offset; }
    float FieldOfView() const { return fieldOfView_; }
    // Degrees, above 0 and below 180, or ArgumentOutOfRangeError.
    void SetFieldOfView(float degrees);
    // The noise component on this object, if any.
    CameraNoise* Noise() const;

    // Moves the object after its targets and runs its noise on by `deltaTime`; the brain calls it
    // once per frame on its own time.
    void UpdatePose(float deltaTime);
    // Its object's world placement with the noise on top.
    CameraPose Pose() const;

    std::optional<FieldFault> Validate() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterCameraTypes(TypeRegistry& types);
    void Unlist();

    int priority_ = 0;
    std::uint64_t raisedOrder_ = 0;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vec3 followOffset_{0.0f, 0.0f, 0.0f};
    float fieldOfView_ = 60.0f;
};

}  // namespace eng
