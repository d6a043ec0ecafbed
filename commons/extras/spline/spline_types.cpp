#include "commons/extras/spline/spline_types.h"

#include "commons/extras/spline/bezier_spline.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Extras::Spline {

void RegisterSplineTypes(eng::TypeRegistry& types) {
    using Mode = BezierControlPointMode;
    types.Enum<Mode>("quellon.Commons.Extras.Spline.BezierControlPointMode",
                     {{"Free", Mode::Free}, {"Aligned", Mode::Aligned}, {"Mirrored", Mode::Mirrored}});
    types.Component<BezierSpline>("quellon.Commons.Extras.Spline.BezierSpline")
        .Field("points", &BezierSpline::points)
        .Field("modes", &BezierSpline::modes)
        .Field("loop", &BezierSpline::loop);
}

}  // namespace quellon::Commons::Extras::Spline
