#pragma once

#include <string>

namespace testsupport {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout, and stderr unless the arguments send it elsewhere
};

// Runs the game binary with `arguments` (shell words) and waits for it to exit.
RunResult RunGame(const std::string& arguments);
// The same, the binary started by `prefix` (shell words, e.g. a virtual display and a time limit).
RunResult RunGameUnder(const std::string& prefix, const std::string& arguments);

}  // namespace testsupport
