#pragma once

#include "app/command_line.h"

namespace vantrel::app {

// The game in a window: real frame deltas (at most 60 frames a second), the mouse or a finger as the
// touch, Esc as back; losing focus, minimising and quitting raise the application pause. kNoGraphics
// when no window with a GL 3.3 core context can be opened.
int RunWindow(const RunOptions& options);

}  // namespace vantrel::app
