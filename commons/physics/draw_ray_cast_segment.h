/*
 * A ray probe type of its own for one fixed layer; the base class does all the casting.
 */
#pragma once

#include "commons/physics/ray_cast_segment_probe.h"

namespace quellon::Commons::Physics::RayCasting {

// Probes layer 12.
class DrawRayCastSegment final : public RayCastSegmentProbe {
  public:
    static constexpr int kLayer = 12;
    DrawRayCastSegment() : RayCastSegmentProbe(kLayer) {}
};

}  // namespace quellon::Commons::Physics::RayCasting
