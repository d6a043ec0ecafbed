#pragma once

#include <cstdint>

#include "app/command_line.h"

#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/scripted_input.h"

namespace eng {
class Engine;
}  // namespace eng

namespace vantrel::app {

// The start-up scene every run boots.
inline constexpr const char* kFirstScene = "Init";

// Exit codes of a run.
enum ExitCode : int {
    kSuccess = 0,
    kHookFailed = 1,  // an exception escaped a hook or a handler (the first one is printed), or the
                      // --frames cap of a --levels run was reached
    kUsage = 2,
    kBadContent = 3,  // a content file is bad; the loader's message names the file and field
    kNoGraphics = 4,  // no OpenGL 3.3 context could be made, offscreen or on a display
};

// Reads an input script for this run. A script recorded on another screen or at another step would aim
// elsewhere: refused, not adapted; none, with the problem, then.
std::optional<eng::ScriptedInput> ReadInputScript(const std::filesystem::path& file,
                                                  const RunOptions& options, std::string& problem);

// What a run with a picture adds to the headless loop: the window (its touches, real frame deltas,
// drawing, leaving) or the screenshot taken at the end. An exception from any of these fails the run.
class Frontend {
  public:
    virtual ~Frontend() = default;
    // Touches of a person; none: the script or the bot, as the options say.
    virtual eng::IInputSource* TouchSource() { return nullptr; }
    // Before each frame: may replace its real delta; false ends the run (the window was closed).
    virtual bool BeginFrame(eng::Engine& engine, std::int64_t frame, double& delta) = 0;
    virtual void EndFrame(eng::Engine& engine) = 0;
    // After the last frame, before the pause that saves.
    virtual void Finish(eng::Engine& engine) = 0;
};

// Boots "Init" from the content directory and runs frames at a fixed step until the asked number of
// level results (or frames) is reached, touches coming from a script or the bot; then raises the
// application pause so that progress is saved before exiting. A front end, if given, joins in.
int RunHeadless(const RunOptions& options, Frontend* frontend = nullptr);

}  // namespace vantrel::app
