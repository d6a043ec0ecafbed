#pragma once

namespace quellon::Commons::Utility::Timer {

// What part of the game a timer belongs to; Level timers can be paused and dropped with the level.
enum class CountdownScope : int { Level = 0, Menu = 1, Game = 2 };

}  // namespace quellon::Commons::Utility::Timer
