/*
 * Distance, text form and hash of the two-component integer vector.
 */
#include "commons/utility/vector_int2.h"

#include <cstdlib>

#include "engine/core/format.h"

namespace quellon::Commons::Utility::Math {

// (1, 2) and (4, -2) are 3 + 4 = 7 apart.
int VectorInt2::Manhattan(const VectorInt2& v1, const VectorInt2& v2) {
    return std::abs(v1.x - v2.x) + std::abs(v1.y - v2.y);
}

std::string VectorInt2::ToString() const {
    return "(" + eng::Text::Int(x) + ", " + eng::Text::Int(y) + ")";
}

}  // namespace quellon::Commons::Utility::Math

std::size_t std::hash<quellon::Commons::Utility::Math::VectorInt2>::operator()(
    const quellon::Commons::Utility::Math::VectorInt2& v) const {
    // Swapped components such as (1, 2) and (2, 1) share a hash; equality tells them apart.
    return std::hash<int>{}(v.x ^ v.y);
}
