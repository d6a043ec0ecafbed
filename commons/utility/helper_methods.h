#pragma once

#include <vector>

#include "engine/core/random.h"

namespace quellon::Commons::Utility {

class HelperMethods {
  public:
    // Picks an element with probability weight / total weight: the first element whose running sum of
    // weights reaches r x total, r uniform in [0, 1). weightOf(const T&) returns a number; an element of
    // weight zero is never picked after a heavier one. nullptr when nothing qualifies.
    template <class T, class WeightSelector>
    static const T* RandomElementByWeight(const std::vector<T>& sequence, WeightSelector weightOf) {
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
        // With weights of zero or more the last sum is the total, which r x total never exceeds, so an
        // element always qualifies (all zero: the first). Only an empty sequence, a negative total or a
        // weight that is not a number gets here, and none of them names an element to pick.
        return nullptr;
    }
};

}  // namespace quellon::Commons::Utility
