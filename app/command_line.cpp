#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace vantrel::app {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* Usage() {
    return "usage: vantrel [--headless] [--frames N] [--seed S] [--data-dir DIR] [--content DIR]\n"
           "       vantrel --print-save FILE\n"
           "       vantrel --check-content [DIR]";
}

std::variant<RunOptions, CommandLineError> ParseCommandLine(int argc, const char* const* argv,
                                                            std::filesystem::path defaultContent) {
    RunOptions options;
    options.contentDir = std::move(defaultContent);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const auto text = value();
            if (!text || !ParseNumber(*text, options.frames) || options.frames < 0) {
                return CommandLineError{"--frames needs a whole number of frames, 0 or more"};
            }
        } else if (arg == "--seed") {
            const auto text = value();
            if (!text || !ParseNumber(*text, options.seed)) {
                return CommandLineError{"--seed needs an unsigned whole number"};
            }
        } else if (arg == "--data-dir") {
            const auto text = value();
            if (!text || text->empty()) return CommandLineError{"--data-dir needs a directory"};
            options.dataDir = std::filesystem::path(*text);
        } else if (arg == "--content") {
            const auto text = value();
            if (!text || text->empty()) return CommandLineError{"--content needs a directory"};
            options.contentDir = std::filesystem::path(*text);
        } else if (arg == "--print-save") {
            const auto text = value();
            if (!text || text->empty()) return CommandLineError{"--print-save needs a save file"};
            options.printSave = std::filesystem::path(*text);
        } else if (arg == "--check-content") {
            options.checkContent = true;
            // The folder is optional: the next word is it unless it is another option.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
                const std::string_view text = argv[++i];
                if (text.empty()) return CommandLineError{"--check-content needs a directory or nothing"};
                options.contentDir = std::filesystem::path(text);
            }
        } else {
            return CommandLineError{"unknown option '" + std::string(arg) + "'"};
        }
    }
    return options;
}

}  // namespace vantrel::app
