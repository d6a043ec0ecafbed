/*
 * Runs the game from boot to exit code, frame by frame on a clock moved by hand, with input from a
 * script, the bot or a front end. Output files and the script are opened first, and a failure
 * there returns kUsage before the game is set up. Then content, texts, publisher and engine are
 * built in an order that lets each outlive what uses it, and the loop steps until a limit, a
 * failure or a quit. At the end the pause is delivered, the reports are written and the exit code
 * is settled.
 */
#include "app/headless_runner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "app/ad_look_from_content.h"
#include "app/catalogue_binding.h"
#include "app/game_texts.h"
#include "app/level_report.h"
#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/utility/debug_wrapper.h"
#include "engine/core/application.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/events/event_log.h"
#include "engine/input/scripted_input.h"
#include "game/bot/autoplay_bot.h"
#include "game/game_types.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/wav_capture_device.h"
#include "platform/data_directory.h"
#include "platform/publisher/logging_publisher_sdk.h"

namespace vantrel::app {

namespace {

// Prints the log on stdout, one line per entry, so a headless run reads as a transcript.
class StdoutLogSink final : public eng::ILogSink {
  public:
    void Write(eng::LogLevel level, std::string_view message, const eng::Object*) override {
        std::cout << '[' << eng::LogLevelName(level) << "] " << message << '\n';
    }
};

// Ties the global publisher pointer to a scope: set on construction, null again on destruction, so
// it never outlasts the SDK object declared before it. Copying is deleted because a copy's
// destructor would uninstall the publisher while the first is still in use.
class InstalledPublisher {
  public:
    explicit InstalledPublisher(eng::platform::PublisherSdk& sdk) {
        eng::platform::PublisherSdk::Install(&sdk);
    }
    ~InstalledPublisher() { eng::platform::PublisherSdk::Install(nullptr); }
    InstalledPublisher(const InstalledPublisher&) = delete;
    InstalledPublisher& operator=(const InstalledPublisher&) = delete;
};

// An exception_ptr doesn't reveal its type, so the exception is rethrown and caught by type. The
// pointer must not be null; ExitCodeOf asks only after finding that something escaped.
bool IsContentFault(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const eng::DataError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A run in which anything escaped fails: a bad content file (even one first read by a hook or a scene
// loaded later) as bad content, anything else as a failed hook.
int ExitCodeOf(const eng::World& world) {
    if (world.EscapedCount() == 0) return kSuccess;
    const bool content = IsContentFault(world.FirstEscapedException());
    std::cerr << "vantrel: " << world.EscapedCount() << " exception(s) escaped; the first"
              << (content ? " (bad content)" : "") << ":\n"
              << world.FirstEscaped() << '\n';
    return content ? kBadContent : kHookFailed;
}

}  // namespace

std::optional<eng::ScriptedInput> ReadInputScript(const std::filesystem::path& file,
                                                  const RunOptions& options, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read the input script " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        eng::ScriptedInput script = eng::ParseInputScript(text.str(), file.string());
        // The size must match exactly, but the step may differ by up to 1e-6 to allow for
        // rounding: 0.0166667 passes against 1/60 (about 3e-8 apart), while 0.0167 is refused
        // (about 3e-5 apart).
        if (script.Width() != options.screen.width || script.Height() != options.screen.height ||
            std::abs(script.Step() - options.frameStep) > 1e-6) {
            problem = file.string() + " was recorded on a " + std::to_string(script.Width()) + "x" +
                      std::to_string(script.Height()) + " screen at " + eng::Text::G15(script.Step()) +
                      " s a frame; this run has " + std::to_string(options.screen.width) + "x" +
                      std::to_string(options.screen.height) + " at " + eng::Text::G15(options.frameStep) +
                      " s (set --screen and --dt to match)";
            return std::nullopt;
        }
        return script;
    } catch (const eng::FormatError& error) {
        problem = error.what();
        return std::nullopt;
    }
}

int RunHeadless(const RunOptions& options, Frontend* frontend) {
    // Checked before anything runs: a run asked to record must not play unrecorded.
    std::ofstream events;
    if (options.eventsFile) {
        // Opening with trunc empties an existing file at once, even if a later check ends the run.
        events.open(*options.eventsFile, std::ios::binary | std::ios::trunc);
        if (!events) {
            std::cerr << "vantrel: cannot write the event log " << *options.eventsFile << '\n';
            return kUsage;
        }
    }

    std::ofstream report;
    if (options.reportFile) {
        report.open(*options.reportFile, std::ios::binary | std::ios::trunc);
        if (!report) {
            std::cerr << "vantrel: cannot write the report " << *options.reportFile << '\n';
            return kUsage;
        }
    }

    std::unique_ptr<eng::IAudioDevice> audioDevice;
    if (options.audioOutFile) {
        try {
            // The capture device reports an unwritable file by throwing; here that becomes a usage
            // error like those of the other outputs.
            audioDevice = std::make_unique<eng::platform::WavCaptureDevice>(*options.audioOutFile);
        } catch (const eng::InvalidOperationError&) {
            std::cerr << "vantrel: cannot write the audio capture " << *options.audioOutFile << '\n';
            return kUsage;
        }
    }

    // Declared outside the try block because the engine is given a pointer to the script inside
    // it; the script has to live longer than the engine.
    std::optional<eng::ScriptedInput> script;
    if (options.scriptFile) {
        std::string problem;
        script = ReadInputScript(*options.scriptFile, options, problem);
        if (!script) {
            std::cerr << "vantrel: " << problem << '\n';
            return kUsage;
        }
    }

    StdoutLogSink sink;
    eng::Log::SetSink(&sink);
    // Seeded before any game code runs, so equal seeds start from the same random sequence.
    eng::Random::Seed(options.seed);
    if (options.dataDir) eng::platform::DataDirectory::Set(*options.dataDir);

    int exitCode = kSuccess;
    bool capReached = false;
    try {
        eng::platform::DataDirectory::Ensure();
        quellon::Vantrel::RegisterAllTypes(eng::TypeRegistry::Global());
        eng::Catalogue catalogue(options.contentDir);
        const CatalogueBinding binding(catalogue);
        LoadGameTexts(options.contentDir, options.language);
        // Locals are destroyed in reverse order. The catalogue, its binding, the loader and the
        // clock all stand before the engine, so they are still there while it shuts down.
        eng::SceneLoader loader(catalogue);
        // Outlives the engine, which may still hold its answers; installed for this run only.
        eng::platform::LoggingPublisherSdk publisher(options.publisher);
        const InstalledPublisher installed(publisher);
        if (options.publisher.showsAds) publisher.SetAdLook(AdLookFromContent());
        eng::ManualClock clock;
        eng::Engine engine(clock, {}, &loader);
        engine.GetInput().SetScreenSize(options.screen.width, options.screen.height);
        // Headless or for a picture, without a capture, the mixer keeps its null device: same clock, no
        // sound card (a screenshot run plays at full speed and needs no sound).
        if (!audioDevice && !options.headless && !options.screenshotFile)
            audioDevice = eng::platform::OpenAudioDeviceOrNull();
        // The engine takes ownership, and audioDevice is null afterwards. If no device was
        // captured or opened, the mixer keeps the one it has.
        if (audioDevice) engine.GetAudio().SetDevice(std::move(audioDevice));
        quellon::Vantrel::Bot::AutoplaySettings botSettings;
        botSettings.skill = options.botSkill;
        botSettings.panels.skipRate =
            quellon::Vantrel::Bot::PanelBotSettings::SkipRateForSkill(options.botSkill);
        quellon::Vantrel::Bot::AutoplayBot bot(botSettings);
        if (script) engine.GetInput().SetSource(&*script);
        if (options.autoplay) engine.GetInput().SetSource(&bot);
        // The front end's source is set last, after the script's and the bot's. A script still
        // supplies the frame deltas in the loop, whichever source gives the touches.
        if (eng::IInputSource* touches = frontend ? frontend->TouchSource() : nullptr)
            engine.GetInput().SetSource(touches);
        if (options.startLevel) {
            // Stored before Boot, so the first scene already finds the chosen level.
            quellon::Commons::Data::Persistence::Instance().SetData<int>(
                quellon::Commons::Data::CommonData::LevelIndex, *options.startLevel);
        }
        // Created before Boot, so that results are counted from the first frame on; the loop reads
        // the count to know when to stop.
        const LevelReport levelReport;
        // Declared after the engine so that it stops recording before the engine goes.
        std::optional<eng::EventLog> eventLog;
        if (options.eventsFile) {
            eventLog.emplace(events, eng::TypeRegistry::Global());
            quellon::Vantrel::RegisterAllEvents(*eventLog);
        }
        // The loading controller asks for the A/B record once the SDK has started (or it gave up waiting).
        eng::platform::LoggingPublisherSdk::SetRunOverrides(options.abOverrides);
        publisher.Start(engine);

        // An explicit frame count always wins. Without one, a level run is in effect unbounded,
        // and a run with neither gets the default: 3 levels alone give the largest int, 3 levels
        // with 500 frames give 500.
        const int frameCap = options.frames.value_or(options.levels ? std::numeric_limits<int>::max()
                                                                    : RunOptions::kDefaultFrames);
        // With 3 levels, 500 frames and seed 7 this reads "[Headless] 3 levels, at most 500
        // frames, seed 7"; without a frame count the middle part is left out.
        quellon::Commons::Utility::DebugWrapper::Log(
            "[Headless] " + (options.levels ? std::to_string(*options.levels) + " levels" : "") +
            (options.levels && options.frames ? ", at most " : "") +
            (options.frames || !options.levels ? std::to_string(frameCap) + " frames" : "") + ", seed " +
            std::to_string(options.seed));
        engine.Boot(kFirstScene);
        int frame = 0;
        const auto levelsDone = [&] {
            // Without a level target this is false, so the frame cap or a quit ends the run.
            return options.levels && levelReport.ResultsAnnounced() >= *options.levels;
        };
        // A level run stops at the first escaped exception: its level may never end.
        const auto failed = [&] { return options.levels && engine.GetWorld().EscapedCount() > 0; };
        // The back key with no panel open quits the game.
        while (!levelsDone() && frame < frameCap && !failed() && !eng::Application::QuitRequested()) {
            // Frames count from 1, so the first delta asked of the script is that of frame 1.
            ++frame;
            double delta = script ? script->DeltaFor(frame) : options.frameStep;
            // A false here ends the run before the frame is stepped: the clock stays put and
            // EndFrame is skipped, but Finish is still called.
            if (frontend && !frontend->BeginFrame(engine, frame, delta)) break;
            // The clock has to move before Step, or the frame would run on the previous frame's
            // time.
            clock.Advance(delta);
            engine.Step();
            if (frontend) frontend->EndFrame(engine);
        }
        if (options.levels && !levelsDone() && !failed() && !eng::Application::QuitRequested()) {
            std::cerr << "vantrel: the --frames cap of " << frameCap << " frames was reached after "
                      << levelReport.ResultsAnnounced() << " of " << *options.levels << " levels\n";
            capReached = true;
        }
        if (frontend) frontend->Finish(engine);
        // Leaving must never lose progress: the pause is what saves it.
        engine.PostApplicationPause(true);
        // No further Step follows the loop, so the posted pause is delivered here. It comes before
        // the exit code is worked out, so an exception that escapes while saving still fails the
        // run.
        engine.DeliverOutsideCallbacks();

        exitCode = ExitCodeOf(engine.GetWorld());
        // The cap only turns a success into a failure; a code for bad content or a failed hook is
        // kept. The output checks below follow the same rule.
        if (exitCode == kSuccess && capReached) exitCode = kHookFailed;
        if (options.reportFile) {
            levelReport.WriteJson(report);
            // Writes may sit in the stream's buffer, so a full disk might show only on flush. The
            // stream also remembers earlier failures, so this one test covers the whole report.
            if (!report.flush()) {
                std::cerr << "vantrel: writing the report " << *options.reportFile << " failed\n";
                if (exitCode == kSuccess) exitCode = kHookFailed;
            }
        }
        if (options.eventsFile && !events.flush()) {
            std::cerr << "vantrel: writing the event log " << *options.eventsFile << " failed\n";
            if (exitCode == kSuccess) exitCode = kHookFailed;
        }
    } catch (const eng::DataError& error) {
        // Reached when loading throws directly, for example on a faulty text file; exceptions the
        // world caught itself are judged by ExitCodeOf instead.
        std::cerr << "vantrel: bad content: " << error.what() << '\n';
        exitCode = kBadContent;
    } catch (const std::exception& error) {
        std::cerr << "vantrel: " << error.what() << '\n';
        exitCode = kHookFailed;
    }
    // The log holds a pointer to the local sink, so it must be cleared before returning. The
    // engine and publisher went with the try block, so whatever they logged while closing still
    // reached stdout.
    eng::Log::SetSink(nullptr);
    return exitCode;
}

}  // namespace vantrel::app
