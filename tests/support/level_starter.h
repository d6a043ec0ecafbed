#pragma once

#include "engine/events/subscription.h"

namespace testsupport {

// Plays the level cycle for tests of play that do not go through the panels: starts every level the
// frame after it is created, as a player's tap on the home panel would (the panel hides), and, when
// asked, moves on the frame after each result, as the result screens' buttons would: the next level
// after a win, the same one again after a loss.
class LevelStarter {
  public:
    explicit LevelStarter(bool moveOnAfterResults = false);

  private:
    eng::Subscription created_;
    eng::Subscription resulted_;
};

}  // namespace testsupport
