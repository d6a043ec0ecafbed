#pragma once

#include "engine/math/vector.h"

namespace eng {

struct Ray {
    Vec3 origin{0.0f, 0.0f, 0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

}  // namespace eng
