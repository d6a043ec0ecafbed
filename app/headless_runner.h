#pragma once

#include "app/command_line.h"

namespace vantrel::app {

// Exit codes of a run.
enum ExitCode : int {
    kSuccess = 0,
    kHookFailed = 1,  // an exception escaped a hook or a handler; the first one is printed
    kUsage = 2,
    kBadContent = 3,  // a content file is bad; the loader's message names the file and field
};

// Boots "Init" from the content directory and runs a fixed number of frames at a fixed step,
// then raises the application pause so that progress is saved before exiting.
int RunHeadless(const RunOptions& options);

}  // namespace vantrel::app
