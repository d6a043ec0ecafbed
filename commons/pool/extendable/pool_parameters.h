/*
 * Limits for a pool, which can be set up when max is above 0 and min <= max <= maxCapacity.
 */
#pragma once

namespace quellon::Commons::Pool::Extendable {

struct PoolParameters {
    unsigned min = 0;
    unsigned max = 0;
    unsigned maxCapacity = 0;
    bool willWakeUpNextElement = false;
};

}  // namespace quellon::Commons::Pool::Extendable
