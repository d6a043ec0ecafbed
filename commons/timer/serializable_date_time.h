#pragma once

#include <cstdint>

#include "engine/core/date_time.h"

namespace quellon::Commons::Utility::Timer {

// A date-time kept in its packed 64-bit form (ticks and kind), which is what gets stored.
class SerializableDateTime {
  public:
    SerializableDateTime() = default;
    explicit SerializableDateTime(const eng::DateTime& value) : binaryValue(value.ToBinary()) {}

    eng::DateTime Value() const { return eng::DateTime::FromBinary(binaryValue); }
    void SetValue(const eng::DateTime& value) { binaryValue = value.ToBinary(); }

    std::int64_t binaryValue = 0;
};

}  // namespace quellon::Commons::Utility::Timer
