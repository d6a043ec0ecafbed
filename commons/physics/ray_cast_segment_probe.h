#pragma once

#include <cstdint>

#include "commons/utility/layer_mask_utils.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"

namespace quellon::Commons::Physics::RayCasting {

// A developer's probe: each fixed step it casts a ray `range` long along its object's forward axis
// against one layer and keeps what it saw. `rayEnd` marks the far end of the segment.
class RayCastSegmentProbe : public eng::Component {
  public:
    void OnFirstFrame() override;
    void OnFixedStep() override;

    eng::Ref<eng::Transform> rayEnd;
    bool detected = false;
    // These two keep the last hit after a miss.
    float rayHitDistance = 0.0f;
    eng::Ref<eng::SceneObject> objectInRange;
    eng::Vec3 forward{0.0f, 0.0f, 0.0f};
    // Only the probed layer is ticked, from the first frame on.
    Utility::LayerMask::LayerMaskUtils::LayerMaskPack maskPack;
    float range = 0.0f;

  protected:
    explicit RayCastSegmentProbe(int layer) : layer_(layer) {}

  private:
    int layer_;
};

}  // namespace quellon::Commons::Physics::RayCasting
