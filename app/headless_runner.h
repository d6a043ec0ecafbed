#pragma once

#include "app/command_line.h"

namespace vantrel::app {

// Exit codes of a run.
enum ExitCode : int {
    kSuccess = 0,
    kHookFailed = 1,  // an exception escaped a hook or a handler (the first one is printed), or the
                      // --frames cap of a --levels run was reached
    kUsage = 2,
    kBadContent = 3,  // a content file is bad; the loader's message names the file and field
};

// Boots "Init" from the content directory and runs frames at a fixed step until the asked number of
// level results (or frames) is reached, touches coming from a script or the bot; then raises the
// application pause so that progress is saved before exiting.
int RunHeadless(const RunOptions& options);

}  // namespace vantrel::app
