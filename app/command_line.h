#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace vantrel::app {

struct RunOptions {
    bool headless = false;
    int frames = 600;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir;
    // Set by --print-save: print this save file instead of running.
    std::optional<std::filesystem::path> printSave;
    // Set by --check-content: check every file of contentDir instead of running.
    bool checkContent = false;
};

struct CommandLineError {
    std::string message;
};

// vantrel [--headless] [--frames N] [--seed S] [--data-dir DIR] [--content DIR] | vantrel --print-save FILE
// | vantrel --check-content [DIR]
std::variant<RunOptions, CommandLineError> ParseCommandLine(int argc, const char* const* argv,
                                                            std::filesystem::path defaultContent);

const char* Usage();

}  // namespace vantrel::app
