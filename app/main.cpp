/*
 * Parses the command line and hands over to exactly one mode, whose return value becomes the exit
 * code. The tests run in order of precedence, so printing a save wins over checking content, and a
 * screenshot wins over the headless flag.
 */
#include <iostream>
#include <variant>

#include "app/check_content.h"
#include "app/command_line.h"
#include "app/headless_runner.h"
#include "app/print_save.h"
#include "app/screenshot_runner.h"
#include "app/window_runner.h"
#include "game/data/persistence_kinds_registration.h"

int main(int argc, char** argv) {
    using namespace vantrel::app;
    const auto parsed = ParseCommandLine(argc, argv, VANTREL_DEFAULT_CONTENT);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::cerr << "vantrel: " << error->message << "\n" << Usage() << "\n";
        return kUsage;
    }
    if (const auto* help = std::get_if<HelpRequested>(&parsed)) {
        std::cout << help->text;
        return kSuccess;
    }
    const RunOptions& options = std::get<RunOptions>(parsed);
    if (options.printSave) return PrintSave(*options.printSave, std::cout, std::cerr);
    if (options.checkContent) return CheckContent(options.contentDir, std::cout);
    // Needed only by the modes below that run the game; PrintSave does its own registration
    // because it returns before this point.
    quellon::Vantrel::RegisterPersistenceKinds();
    if (options.screenshotFile) return RunScreenshot(options);
    if (!options.headless) return RunWindow(options);
    return RunHeadless(options);
}
