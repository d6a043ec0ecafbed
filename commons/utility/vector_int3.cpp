/*
 * Distance, text form and hash of the three-component integer vector.
 */
#include "commons/utility/vector_int3.h"

#include <cstdlib>

#include "engine/core/format.h"

namespace quellon::Commons::Utility::Math {

// (0, 0, 0) and (1, -2, 3) are 1 + 2 + 3 = 6 apart.
int VectorInt3::Manhattan(const VectorInt3& v1, const VectorInt3& v2) {
    return std::abs(v1.x - v2.x) + std::abs(v1.y - v2.y) + std::abs(v1.z - v2.z);
}

std::string VectorInt3::ToString() const {
    return "(" + eng::Text::Int(x) + ", " + eng::Text::Int(y) + ", " + eng::Text::Int(z) + ")";
}

}  // namespace quellon::Commons::Utility::Math

std::size_t std::hash<quellon::Commons::Utility::Math::VectorInt3>::operator()(
    const quellon::Commons::Utility::Math::VectorInt3& v) const {
    // Component order does not affect the xor, so reordered vectors share a hash and equality must
    // separate them.
    return std::hash<int>{}(v.x ^ v.y ^ v.z);
}
