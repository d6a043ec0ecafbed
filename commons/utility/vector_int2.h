#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quellon::Commons::Utility::Math {

struct VectorInt2 {
    int x = 0;
    int y = 0;

    VectorInt2() = default;
    VectorInt2(int x, int y) : x(x), y(y) {}

    // Sum of the absolute component differences.
    static int Manhattan(const VectorInt2& v1, const VectorInt2& v2);
    // "(x, y)"
    std::string ToString() const;

    friend bool operator==(const VectorInt2&, const VectorInt2&) = default;
    friend VectorInt2 operator+(const VectorInt2& a, const VectorInt2& b) { return {a.x + b.x, a.y + b.y}; }
    friend VectorInt2 operator-(const VectorInt2& a, const VectorInt2& b) { return {a.x - b.x, a.y - b.y}; }
};

}  // namespace quellon::Commons::Utility::Math

// The components xor'ed, so vectors can key hashed containers.
template <>
struct std::hash<quellon::Commons::Utility::Math::VectorInt2> {
    std::size_t operator()(const quellon::Commons::Utility::Math::VectorInt2& v) const;
};
