#pragma once

#include <vector>

#include "engine/core/random.h"

namespace quellon::Commons::Utility {

class HelperMethods {
  public:
    // Picks an element with probability weight / total weight; nullptr for an empty sequence.
    // weightOf(const T&) returns a number; an element of weight zero is never picked after a heavier one.
    template <class T, class WeightSelector>
    static const T* RandomElementByWeight(const std::vector<T>& sequence, WeightSelector weightOf) {
        if (sequence.empty()) {
            return nullptr;
        }
        double total = 0.0;
        for (const T& element : sequence) {
            total += static_cast<double>(weightOf(element));
        }
        const double target = eng::Random::Value01() * total;
        double running = 0.0;
        for (const T& element : sequence) {
            running += static_cast<double>(weightOf(element));
            if (target <= running) {
                return &element;
            }
        }
        // Only reachable when rounding leaves the running sum a hair under the total.
        return &sequence.back();
    }
};

}  // namespace quellon::Commons::Utility
