#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/format.h"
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

    // Takes the first element off the front; a default value when the list is empty.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }

    // Every element's text, in order, run together: a cheap fingerprint of a list's contents.
    template <class T>
    static std::string HashData(const std::vector<T>& list) {
        std::string data;
        for (const T& element : list) {
            data += TextOf(element);
        }
        return data;
    }

  private:
    // Numbers through the culture-invariant text forms; anything else through its own ToString().
    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return eng::Text::Bool(value);
        } else if constexpr (std::is_integral_v<T>) {
            return eng::Text::Int(static_cast<long long>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return eng::Text::Shortest(value);
        } else if constexpr (std::is_constructible_v<std::string, const T&>) {
            return std::string(value);
        } else {
            return value.ToString();
        }
    }
};

}  // namespace quellon::Commons::Utility
