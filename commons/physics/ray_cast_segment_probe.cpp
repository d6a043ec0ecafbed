/*
 * Builds a one-layer mask on the first frame, then on each fixed step moves the end marker out to
 * the range and casts from the object's position towards it.
 */
#include "commons/physics/ray_cast_segment_probe.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace quellon::Commons::Physics::RayCasting {

void RayCastSegmentProbe::OnFirstFrame() {
    maskPack = {};
    maskPack.layerInteraction[static_cast<std::size_t>(layer_)] = true;
}

void RayCastSegmentProbe::OnFixedStep() {
    // Must come before the cast, which reads its length back from the marker's local z.
    rayEnd->SetLocalPosition({0.0f, 0.0f, range});
    forward = GetTransform().Forward();
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(GetTransform().Position(), forward, hit, rayEnd->LocalPosition().z,
                              static_cast<std::uint32_t>(maskPack.Value()))) {
        rayHitDistance = hit.distance;
        objectInRange = &hit.collider->GetObject();
        detected = true;
    } else {
        detected = false;
    }
}

}  // namespace quellon::Commons::Physics::RayCasting
