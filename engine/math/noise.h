#pragma once

namespace eng {

// 2-D gradient noise in [0, 1]: smooth, the same for the same input on every run and platform,
// and exactly 0.5 on integer grid points. Repeats every 256 units.
float PerlinNoise(float x, float y);

}  // namespace eng
