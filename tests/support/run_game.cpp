/*
 * Runs the game through the shell and collects its output and exit code.
 */
#include "support/run_game.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

RunResult RunGame(const std::string& arguments) {
    return RunGameUnder("", arguments);
}

RunResult RunGameUnder(const std::string& prefix, const std::string& arguments) {
    // The parts are joined unquoted, so the shell splits them into words and honours redirections.
    const std::string command = prefix + " " + std::string(VANTREL_BINARY) + " " + arguments;
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        result.output += buffer.data();
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit status and gives -1, as a failed popen does.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
