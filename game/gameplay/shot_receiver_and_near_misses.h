#pragma once

#include <utility>
#include <vector>

#include "game/gameplay/shot_receiver.h"

namespace quellon {

// What an aim selects: the receiver (none when nothing qualified), the receivers the ball passes
// close to, and whether the pass is perfect.
class ShotReceiverAndNearMisses {
  public:
    ShotReceiverAndNearMisses() = default;
    ShotReceiverAndNearMisses(IShotReceiver* receiver, std::vector<IShotReceiver*> nearMisses,
                              bool perfectShot)
        : receiver(receiver), nearMisses(std::move(nearMisses)), perfectShot(perfectShot) {}

    IShotReceiver* Receiver() const { return receiver; }
    const std::vector<IShotReceiver*>& NearMisses() const { return nearMisses; }
    bool PerfectShot() const { return perfectShot; }

  private:
    IShotReceiver* receiver = nullptr;
    std::vector<IShotReceiver*> nearMisses;
    bool perfectShot = false;
};

}  // namespace quellon
