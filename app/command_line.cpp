/*
 * Turns the arguments into a RunOptions, a CommandLineError or a HelpRequested. CLI11 first checks
 * each option by itself and stores it, partly straight into the options and partly into local
 * strings. After the parse come the steps CLI11 is not asked to do: converting the screen, the
 * rewarded outcome and the A/B overrides, then refusing options that contradict each other, then
 * refusing empty paths. Only when all of that has passed are the local strings copied into the
 * options, and the first problem found is the one returned.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "app/panel_preview.h"
#include "platform/publisher/ab_test_remote_config.h"

namespace vantrel::app {

namespace {

// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, as do an
// empty text and a number too large for int. A minus sign is accepted, so callers check the range
// themselves.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "1080x1920": two whole numbers above 0.
std::optional<ScreenSize> ParseScreen(std::string_view text) {
    // Splits at the first x: "1080x1920" gives 1080 and 1920. In "10x20x30" the height text is
    // "20x30", which ParseInt refuses, and "x1920" fails on its empty width.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    ScreenSize size;
    if (!ParseInt(text.substr(0, x), size.width) || !ParseInt(text.substr(x + 1), size.height))
        return std::nullopt;
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

std::optional<CommandLineError> ParseABOverride(const std::string& text, RunOptions& options) {
    const auto equals = text.find('=');
    // The first equals sign splits the text, so a value may hold more of them: "A=B=C" is the name
    // A with the value "B=C". "=B" is refused for want of a name, while "A=" goes on to the field
    // check with an empty value.
    if (equals == std::string::npos || equals == 0) {
        return CommandLineError{"--ab needs NAME=VALUE, not '" + text + "'"};
    }
    std::string name = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    // Checked here so that a typo is a usage error, not a flag silently left at its default.
    Sorrel::Configs::ABTestRemoteConfig scratch;
    if (const auto fault = eng::platform::SetABTestField(scratch, name, value)) {
        return CommandLineError{"--ab: " + *fault};
    }
    // Only the two texts are kept, and the scratch record is dropped. A name given twice is stored
    // twice, in command-line order.
    options.abOverrides.emplace_back(std::move(name), std::move(value));
    return std::nullopt;
}

}  // namespace

// Written by hand, whereas the --help text is built by CLI11 from the option declarations below: a
// change to one does not reach the other.
const char* Usage() {
    return "usage: vantrel [--headless] [--levels N] [--frames N] [--level I] [--autoplay] [--bot-skill X]\n"
           "               [--seed S] [--dt S] [--screen WxH] [--render-scale F] [--ab NAME=VALUE]...\n"
           "               [--sdk-init-delay S] [--rewarded watched|skipped|unavailable|alternate] "
           "[--privacy-applicable] [--show-ads]\n"
           "               [--script FILE] [--events FILE] [--report FILE] [--audio-out FILE] [--data-dir "
           "DIR]\n"
           "               [--content DIR]\n"
           "       vantrel --screenshot FILE [--panel NAME] [--screen WxH] ...\n"
           "       vantrel --print-save FILE\n"
           "       vantrel --check-content [DIR]\n"
           "       vantrel --help";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::filesystem::path defaultContent) {
    RunOptions options;
    // Set before the options are declared, because --content shows this folder as its default in
    // the help.
    options.contentDir = std::move(defaultContent);

    CLI::App cli("Vantrel, a casual basketball game. Without --print-save or --check-content it plays.",
                 "vantrel");
    // A CLI11 validator reports a fault by returning its message; an empty string means the text
    // is accepted. Here "0" passes, while "-1" and "1.5" do not.
    const CLI::Validator wholeFrames(
        [](std::string& text) -> std::string {
            int frames = 0;
            return ParseInt(text, frames) && frames >= 0 ? "" : "needs a whole number of frames, 0 or more";
        },
        "", "frames");
    const CLI::Validator seconds(
        [](std::string& text) -> std::string {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value.
            // Zero is refused too, since a frame has to take some time.
            const bool ok = error == std::errc() && end == text.data() + text.size() &&
                            std::isfinite(value) && value > 0.0;
            return ok ? "" : "needs a finite number of seconds above 0";
        },
        "", "seconds");
    cli.add_flag("--headless", options.headless, "Run without a window, on a manual clock, at full speed");
    cli.add_option(
           "--frames", options.frames,
           "Frames to run before leaving (default 600); with --levels a cap: reaching it fails the run")
        ->type_name("N")
        ->check(wholeFrames);
    // Unlike --frames, which takes 0, this has to be at least 1.
    cli.add_option("--levels", options.levels, "Stop once N levels have a result")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    cli.add_option("--level", options.startLevel,
                   "Start at level index I (0 is the first level); overwrites the stored level index")
        ->type_name("I")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", options.autoplay, "Let the bot play: it aims and drags like a finger");
    cli.add_option("--bot-skill", options.botSkill,
                   "How well the bot aims, 0 to 1; below 1 its aim errs by a seeded random amount")
        ->type_name("X")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "Seed of the game's random source")
        ->type_name("S")
        ->capture_default_str();
    // The "1/60" is only what the help shows for the member's default. A typed value has to pass
    // the validator above, which reads a plain decimal such as 0.02 and stops at a slash.
    cli.add_option("--dt", options.frameStep,
                   "Real seconds per frame; a frame's game time is capped at 1/3 s whatever the step")
        ->type_name("S")
        ->check(seconds)
        ->default_str("1/60");
    // Starts with the default text, so the conversion after the parse has something to read
    // whether or not the option was given.
    std::string screen = "1080x1920";
    cli.add_option("--screen", screen,
                   "Game screen in pixels, width x height; touches are read in its pixels")
        ->type_name("WxH")
        ->capture_default_str();
    cli.add_option("--render-scale", options.renderScale,
                   "The window's 3D picture at this fraction of its resolution, texts at full (default: 1, "
                   "or 0.5 on software GL)")
        ->type_name("F")
        ->check(CLI::Range(0.25f, 1.0f));
    std::vector<std::string> abOverrides;
    // A vector option in CLI11 goes on taking the arguments that follow it. With extra arguments
    // off, each --ab takes exactly one NAME=VALUE and has to be repeated for the next.
    cli.add_option(
           "--ab", abOverrides,
           "Set an A/B field for this run over the publisher's record, repeatable: ABTestGAName=TEXT, "
           "DifficultParameters=BOOL, FailWhenObjectiveNotComplete=BOOL, FSBeforeWinScreen=BOOL "
           "(BOOL is true or false)")
        ->type_name("NAME=VALUE")
        ->allow_extra_args(false);
    cli.add_option("--sdk-init-delay", options.publisher.initializationDelay,
                   "Game seconds until the publisher SDK stand-in has started")
        ->type_name("S")
        ->check(CLI::Range(0.0, 3600.0))
        ->capture_default_str();
    std::string rewarded = "watched";
    cli.add_option("--rewarded", rewarded,
                   "What every rewarded video comes to: watched (to its reward), skipped, unavailable "
                   "(none to show), or alternate (watched, skipped, watched, ...); with the ads shown "
                   "only unavailable counts, the rest is the player's choice")
        ->type_name("OUTCOME")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // These four words have to match the mapping after the parse, whose last branch
                // takes whatever is not named there as unavailable.
                return text == "watched" || text == "skipped" || text == "unavailable" || text == "alternate"
                           ? ""
                           : "needs watched, skipped, unavailable or alternate, not '" + text + "'";
            },
            "", "outcome"))
        ->capture_default_str();
    cli.add_flag("--privacy-applicable", options.publisher.privacyRegulationApplicable,
                 "The publisher SDK stand-in answers that privacy regulation applies to this player");
    cli.add_flag("--show-ads", options.publisher.showsAds,
                 "Show the stand-in's simulated ads on the screen, which answer a rewarded video by the "
                 "player's presses (the window does unless the bot plays); give it to replay a window "
                 "recording headless");
    // This and the other file options go into local strings first, so that an option given with an
    // empty text can be refused before anything reaches the options.
    std::string scriptFile;
    cli.add_option("--script", scriptFile,
                   "Play the touches of an input script (its header must match --screen and --dt; format in "
                   "the README)")
        ->type_name("FILE");
    std::string eventsFile;
    cli.add_option("--events", eventsFile,
                   "Write every game event the run raises to FILE, one JSON line each (replaces FILE)")
        ->type_name("FILE");
    std::string reportFile;
    cli.add_option("--report", reportFile,
                   "Write what each level came to (outcome, deciding event, passes, seconds) and the totals "
                   "to FILE as JSON")
        ->type_name("FILE");
    std::string screenshotFile;
    cli.add_option("--screenshot", screenshotFile,
                   "Play without a window as --headless does, then draw the last frame offscreen at the "
                   "--screen size and write it to FILE as PNG")
        ->type_name("FILE");
    // The name is only stored here. It is looked up after the parse, where the error can list the
    // panels.
    cli.add_option(
           "--panel", options.panel,
           "With --screenshot: boot the game, show only the panel NAME opened with sample data (level "
           "8, a balance, a breakdown, ...) and draw it once it has settled, in a temporary data "
           "directory unless --data-dir is given. NAME is one of: " +
               PanelNameList())
        ->type_name("NAME");
    std::string recordFile;
    cli.add_option("--record", recordFile,
                   "In the window: write each frame's delta and the touches to FILE as an input script, so "
                   "that --headless --script FILE with the same --seed replays the session")
        ->type_name("FILE");
    std::string mouseScriptFile;
    cli.add_option("--mouse-script", mouseScriptFile,
                   "In the window: play an input script as mouse events through the window's event queue, "
                   "at the script's frame deltas (for tests of the window)")
        ->type_name("FILE");
    std::string audioOutFile;
    cli.add_option("--audio-out", audioOutFile,
                   "Write the sound the run mixes to FILE as a 16-bit PCM stereo WAV (replaces FILE)")
        ->type_name("FILE");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir,
                   "Directory of the save and of the local A/B override file abtest.json")
        ->type_name("DIR")
        ->default_str("$XDG_DATA_HOME/vantrel");
    cli.add_option("--language", options.language,
                   "Language of the game's texts for this run (a code such as en; default: the stored "
                   "setting, else en)")
        ->type_name("CODE");
    std::string contentDir;
    cli.add_option("--content", contentDir, "Content root (scenes, templates, assets)")
        ->type_name("DIR")
        ->default_str(options.contentDir.string());
    std::string printSave;
    cli.add_option("--print-save", printSave, "Print a save file as JSON and exit")->type_name("FILE");
    std::string checkDir;
    // The option is kept because its folder may be left out: checkDir is then empty, and only the
    // option's count tells that --check-content was given at all.
    CLI::Option* checkContent =
        cli.add_option(
               "--check-content", checkDir,
               "Check every content file of DIR (default: the content root) without playing; exit 3 on "
               "a fault")
            ->type_name("[DIR]")
            ->expected(0, 1);
    cli.footer(
        "Exit codes: 0 success, 1 an exception escaped the game, 2 a bad command line, 3 bad content, 4 no "
        "OpenGL for the window or a picture.");

    try {
        // CLI11 reports --help by throwing CallForHelp, which is itself a ParseError. It has to be
        // caught first, or a request for help would come back as a command-line error.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return HelpRequested{cli.help()};
    } catch (const CLI::ParseError& error) {
        return CommandLineError{error.what()};
    }

    const auto screenSize = ParseScreen(screen);
    if (!screenSize)
        return CommandLineError{"--screen needs WIDTHxHEIGHT in whole pixels above 0, not '" + screen + "'"};
    options.screen = *screenSize;
    // The size alone cannot tell a default from a choice: without --screen it is 1080x1920 and
    // this is false, while typing --screen 1080x1920 gives the same size and true.
    options.screenGiven = cli.count("--screen") > 0;
    // The validator judged the text with its own conversion; this looks at the number CLI11
    // actually stored.
    if (!std::isfinite(options.frameStep))
        return CommandLineError{"--dt needs a finite number of seconds above 0"};
    using RewardedOutcome = eng::platform::LoggingPublisherSdk::RewardedOutcome;
    // The validator let only four words through, so the last branch can only mean "unavailable".
    options.publisher.rewarded = rewarded == "watched"     ? RewardedOutcome::Watched
                                 : rewarded == "skipped"   ? RewardedOutcome::Skipped
                                 : rewarded == "alternate" ? RewardedOutcome::Alternate
                                                           : RewardedOutcome::Unavailable;
    // The first override that fails ends the parse, and the options filled so far are discarded
    // with it.
    for (const std::string& text : abOverrides) {
        if (auto error = ParseABOverride(text, options)) return *error;
    }
    // Tells an option given with an empty text, as in --report "", from one not given. Without
    // this the empty string would look like an absent option further down and be ignored in
    // silence.
    auto path = [&](const char* name, const std::string& text) -> std::optional<CommandLineError> {
        if (cli.count(name) > 0 && text.empty()) return CommandLineError{std::string(name) + " needs a path"};
        return std::nullopt;
    };
    // From here on, an empty string stands for an option that was not given. An empty --script
    // beside --autoplay thus gets past this test and is refused by the path loop below.
    if (options.autoplay && !scriptFile.empty())
        return CommandLineError{"--autoplay and --script both play the touches; give one of them"};
    if (options.panel) {
        if (!IsPanelName(*options.panel))
            return CommandLineError{"--panel: no panel named '" + *options.panel +
                                    "'; the panels are: " + PanelNameList()};
        if (screenshotFile.empty())
            return CommandLineError{"--panel draws a picture; it needs --screenshot FILE"};
        // frames and levels are optionals, so this asks whether they were given and not what they
        // hold: --frames 0 is refused here as well.
        if (options.autoplay || !scriptFile.empty() || options.frames || options.levels)
            return CommandLineError{
                "--panel plays no level of its own; it cannot go with --autoplay, --script, --frames or "
                "--levels"};
    }
    // --screenshot counts as windowless too, since it plays as --headless does and draws
    // offscreen.
    if (!recordFile.empty() && (options.headless || !screenshotFile.empty()))
        return CommandLineError{
            "--record records a session in the window; it cannot go with --headless or --screenshot"};
    // Whatever takes the window away or plays the touches by another route is refused. --record is
    // not in the list, so a mouse script can be recorded while it plays.
    if (!mouseScriptFile.empty() &&
        (options.headless || !screenshotFile.empty() || options.autoplay || !scriptFile.empty()))
        return CommandLineError{
            "--mouse-script plays mouse events in the window; it cannot go with --headless, --screenshot, "
            "--autoplay or --script"};
    if (!recordFile.empty() && (options.autoplay || !scriptFile.empty()))
        return CommandLineError{
            "--record records your own touches; it cannot go with --autoplay or --script"};
    // Pairs each name with a pointer to its text, and the first empty one in this order is
    // reported. --check-content is left out on purpose of the loop: an empty folder is valid
    // there. A new path option needs an entry here as well as a copy below.
    for (const auto& [name, text] :
         {std::pair{"--screenshot", &screenshotFile}, std::pair{"--record", &recordFile},
          std::pair{"--mouse-script", &mouseScriptFile}, std::pair{"--events", &eventsFile},
          std::pair{"--report", &reportFile}, std::pair{"--audio-out", &audioOutFile},
          std::pair{"--script", &scriptFile}, std::pair{"--data-dir", &dataDir},
          std::pair{"--content", &contentDir}, std::pair{"--print-save", &printSave}}) {
        if (auto error = path(name, *text)) return *error;
    }
    // Copies only what was given, so each of these optionals is empty exactly when its option was
    // absent.
    if (!screenshotFile.empty()) options.screenshotFile = screenshotFile;
    if (!recordFile.empty()) options.recordFile = recordFile;
    if (!mouseScriptFile.empty()) options.mouseScriptFile = mouseScriptFile;
    if (!eventsFile.empty()) options.eventsFile = eventsFile;
    if (!reportFile.empty()) options.reportFile = reportFile;
    if (!audioOutFile.empty()) options.audioOutFile = audioOutFile;
    if (!scriptFile.empty()) options.scriptFile = scriptFile;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!contentDir.empty()) options.contentDir = contentDir;
    if (!printSave.empty()) options.printSave = printSave;
    if (checkContent->count() > 0) {
        options.checkContent = true;
        // Comes after --content has been applied, so a folder given here wins: "--content a
        // --check-content b" checks b, while "--content a --check-content" checks a.
        if (!checkDir.empty()) options.contentDir = checkDir;
    }
    return options;
}

}  // namespace vantrel::app
