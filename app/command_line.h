#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/publisher/logging_publisher_sdk.h"

namespace vantrel::app {

// The game screen in pixels, portrait by default.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

struct RunOptions {
    static constexpr int kDefaultFrames = 600;

    bool headless = false;
    // Without --levels the run lasts kDefaultFrames unless --frames says otherwise; with it, --frames is
    // a cap that fails the run when reached.
    std::optional<int> frames;
    // Set by --levels: stop once this many levels have a result.
    std::optional<int> levels;
    // Set by --level: the stored level index is overwritten with it before the game starts.
    std::optional<int> startLevel;
    // The bot plays, at this skill (0 to 1).
    bool autoplay = false;
    float botSkill = 1.0f;
    std::uint64_t seed = 1;
    // Real seconds per frame of a headless run.
    double frameStep = 1.0 / 60.0;
    // Kept for the input layer: touches are in pixels of this screen. The window's default is smaller
    // (720x1280) when --screen is not given.
    ScreenSize screen;
    bool screenGiven = false;
    // Set by --render-scale: the window draws the 3D picture at this fraction of its resolution (texts
    // stay sharp). Unset: 1 on a graphics card, 0.5 on software GL.
    std::optional<float> renderScale;
    // Set by --screenshot: play as headless, then draw the last frame offscreen into this PNG.
    std::optional<std::filesystem::path> screenshotFile;
    // Set by --panel (with --screenshot): the picture is of this panel alone, opened with sample data.
    std::optional<std::string> panel;
    // Set by --record: the window writes each frame's delta and the touches as an input script.
    std::optional<std::filesystem::path> recordFile;
    // Set by --mouse-script: the window plays an input script as mouse events through its own event
    // queue, at the script's frame deltas (tests of the window).
    std::optional<std::filesystem::path> mouseScriptFile;
    // The publisher SDK stand-in of this run: its start-up delay (--sdk-init-delay), what a rewarded
    // video comes to (--rewarded), whether privacy regulation applies (--privacy-applicable), whether it
    // shows its ads (--show-ads; the window turns it on unless the bot plays).
    eng::platform::LoggingPublisherSdk::Settings publisher;
    // A/B flags set for this run, by field name, over what the publisher hands over.
    std::vector<std::pair<std::string, std::string>> abOverrides;
    // Set by --script: touches and frame deltas played through the input layer, frame by frame.
    std::optional<std::filesystem::path> scriptFile;
    // Set by --events: every recorded raise goes there as one JSON line.
    std::optional<std::filesystem::path> eventsFile;
    // Set by --report: what each level came to, as JSON.
    std::optional<std::filesystem::path> reportFile;
    // Set by --audio-out: the mix goes to this 16-bit PCM WAV file instead of a device.
    std::optional<std::filesystem::path> audioOutFile;
    std::optional<std::filesystem::path> dataDir;
    // Set by --language: the texts' language for this run, over the stored setting.
    std::optional<std::string> language;
    std::filesystem::path contentDir;
    // Set by --print-save: print this save file instead of running.
    std::optional<std::filesystem::path> printSave;
    // Set by --check-content: check every file of contentDir instead of running.
    bool checkContent = false;
};

struct CommandLineError {
    std::string message;
};

// --help: the full option list, for stdout.
struct HelpRequested {
    std::string text;
};

using ParsedCommandLine = std::variant<RunOptions, CommandLineError, HelpRequested>;

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::filesystem::path defaultContent);

// The short form printed after a usage error.
const char* Usage();

}  // namespace vantrel::app
