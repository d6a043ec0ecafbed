/*
 * Registers both ray probes with the type registry, so that data can name them and set their
 * fields.
 */
#include "commons/physics/ray_casting_types.h"

#include <string>
#include <utility>
#include "commons/physics/draw_ray_cast_segment.h"
#include "commons/physics/draw_ray_cast_segment_for_camera.h"

#include "engine/data/type_registry.h"

namespace quellon::Commons::Physics::RayCasting {

namespace {

// Shared by both probes, as they inherit the same two settable fields; results such as detected
// and rayHitDistance are not registered as fields.
template <class Probe>
void RegisterProbe(eng::TypeRegistry& types, std::string name) {
    types.Component<Probe>(std::move(name)).Field("rayEnd", &Probe::rayEnd).Field("range", &Probe::range);
}

}  // namespace

void RegisterRayCastingTypes(eng::TypeRegistry& types) {
    RegisterProbe<DrawRayCastSegment>(types, "quellon.Commons.Physics.RayCasting.DrawRayCastSegment");
    RegisterProbe<DrawRayCastSegmentForCamera>(
        types, "quellon.Commons.Physics.RayCasting.DrawRayCastSegmentForCamera");
}

}  // namespace quellon::Commons::Physics::RayCasting
