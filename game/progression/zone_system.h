#pragma once

namespace quellon {

// Stand-in: the zone system itself arrives with the zone work; events already carry its zone types.
class ZoneSystem {
  public:
    enum class ZoneType {
        City = 0,
        Forest = 1,
        Beach = 2,
        Indoor = 3,
    };
};

}  // namespace quellon
