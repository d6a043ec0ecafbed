#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quellon::Commons::Utility::Math {

struct VectorInt3 {
    int x = 0;
    int y = 0;
    int z = 0;

    VectorInt3() = default;
    VectorInt3(int x, int y, int z) : x(x), y(y), z(z) {}

    // Sum of the absolute component differences.
    static int Manhattan(const VectorInt3& v1, const VectorInt3& v2);
    // "(x, y, z)"
    std::string ToString() const;

    friend bool operator==(const VectorInt3&, const VectorInt3&) = default;
    friend VectorInt3 operator+(const VectorInt3& a, const VectorInt3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend VectorInt3 operator-(const VectorInt3& a, const VectorInt3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
};

}  // namespace quellon::Commons::Utility::Math

// The components xor'ed, so vectors can key hashed containers.
template <>
struct std::hash<quellon::Commons::Utility::Math::VectorInt3> {
    std::size_t operator()(const quellon::Commons::Utility::Math::VectorInt3& v) const;
};
