#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace quellon::Commons::Utility {

class ListExtensions {
  public:
    // Fisher-Yates from the back, drawing from the engine's seeded generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()); i > 1; --i) {
            const int k = eng::Random::Range(0, i);
            using std::swap;
            swap(list[k], list[i - 1]);
        }
    }
};

}  // namespace quellon::Commons::Utility
