/*
 * Registers the handle mode enum, the spline and the ribbon generator under full text names, tying
 * each field name to the member it fills.
 */
#include "commons/extras/spline/spline_types.h"

#include "commons/extras/spline/bezier_spline.h"
#include "commons/extras/spline/spline_mesh_generator.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Extras::Spline {

void RegisterSplineTypes(eng::TypeRegistry& types) {
    using Mode = BezierControlPointMode;
    types.Enum<Mode>("quellon.Commons.Extras.Spline.BezierControlPointMode",
                     {{"Free", Mode::Free}, {"Aligned", Mode::Aligned}, {"Mirrored", Mode::Mirrored}});
    // Lists just the designer-set fields. Samples, distances and length are derived from them by
    // UpdateSpline.
    types.Component<BezierSpline>("quellon.Commons.Extras.Spline.BezierSpline")
        .Field("points", &BezierSpline::points)
        .Field("modes", &BezierSpline::modes)
        .Field("loop", &BezierSpline::loop);
    // The mesh and its vertex lists are left out for the same reason: OnSplineUpdate rebuilds
    // them.
    types.Component<SplineMeshGenerator>("quellon.Commons.Extras.Spline.SplineMeshGenerator")
        .Field("meshFilter", &SplineMeshGenerator::meshFilter)
        .Field("spline", &SplineMeshGenerator::spline)
        .Field("stepLength", &SplineMeshGenerator::stepLength)
        .Field("width", &SplineMeshGenerator::width)
        .Field("widthDirectionRight", &SplineMeshGenerator::widthDirectionRight);
}

}  // namespace quellon::Commons::Extras::Spline
