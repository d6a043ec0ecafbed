#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace quellon::Commons::Utility {

class ListExtensions {
  public:
    // Fisher-Yates from the back, drawing from the engine's seeded generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t i = list.size(); i > 1; --i) {
            const auto k = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(i)));
            using std::swap;
            swap(list[k], list[i - 1]);
        }
    }
};

}  // namespace quellon::Commons::Utility
