#pragma once

#include "app/command_line.h"

namespace vantrel::app {

// Plays as the headless runner does (same clock, script or bot, seed), then draws the last frame
// offscreen at the --screen size and writes it as a PNG. With --panel it draws that panel alone once it has
// opened with sample data and settled. kNoGraphics when no GL context can be made.
int RunScreenshot(const RunOptions& options);

}  // namespace vantrel::app
