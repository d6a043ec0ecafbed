#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/object/object.h"

namespace quellon::Commons::Utility {

class QuellonUtility {
  public:
    static inline const eng::DateTime unixEpoch{1970, 1, 1, 0, 0, 0, 0, eng::DateTimeKind::Utc};
    static inline const eng::DateTime epoch{2012, 9, 5, 0, 0, 0, 0};

    // A fresh timer id from the engine's id service.
    static std::string GenerateId();

    // The slot of the named layer. Throws eng::ArgumentError naming a layer no slot has: taken as slot
    // -1 it would silently stand for layer 31.
    static int LayerIndex(std::string_view layerName);
    // The named layers' bits or'ed together, as ray casts take them; throws as LayerIndex does.
    static std::int32_t ComputeLayerMask(const std::vector<std::string>& layers);

    // Only a handle that never referred to anything; one whose object was destroyed is not.
    static bool IsTrueNull(const eng::WeakObject& reference) { return reference.IsTrueNull(); }
    template <class T>
    static bool IsTrueNull(const eng::Ref<T>& reference) {
        return reference.IsTrueNull();
    }

    // The value of a registered enum named value, letter case ignored. Throws eng::ArgumentError for a
    // name the enum does not have, eng::InvalidOperationError for an enum that was never registered.
    template <class E>
    static E ParseEnum(std::string_view value) {
        return static_cast<E>(ParseEnumValue(typeid(E), value));
    }

  private:
    static std::int64_t ParseEnumValue(std::type_index type, std::string_view value);
};

}  // namespace quellon::Commons::Utility
