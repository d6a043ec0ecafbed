#pragma once

#include "commons/physics/ray_cast_segment_probe.h"

namespace quellon::Commons::Physics::RayCasting {

// Probes layer 11, the one the camera's checks use.
class DrawRayCastSegmentForCamera final : public RayCastSegmentProbe {
  public:
    static constexpr int kLayer = 11;
    DrawRayCastSegmentForCamera() : RayCastSegmentProbe(kLayer) {}
};

}  // namespace quellon::Commons::Physics::RayCasting
