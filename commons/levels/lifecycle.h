#pragma once

#include "engine/events/event.h"

namespace quellon::Commons::Levels {

// Whole-game moments. Nothing in the game raises them yet; Scenes reloads "Main" on OnReloadGame.
class Lifecycle {
  public:
    Lifecycle() = delete;

    static inline eng::Event<> OnReloadGame;
    static void TriggerReloadGame() { OnReloadGame.Raise(); }

    static inline eng::Event<bool> OnGameOver;
    static void TriggerGameOver(bool win) { OnGameOver.Raise(win); }
};

}  // namespace quellon::Commons::Levels
