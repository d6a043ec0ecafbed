#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Extras::Spline {

// Makes the Bezier spline placeable in scene files.
void RegisterSplineTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Extras::Spline
