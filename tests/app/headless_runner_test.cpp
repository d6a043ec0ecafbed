/*
 * Runs the game from a command line and judges it from outside, by its exit code, its printed
 * output and the files it leaves behind. The exit codes checked here are 0 for a clean run, 1 for
 * an exception that escapes a hook, 2 for a usage error and 3 for bad content. Tests that need
 * broken or extra content put it in a temporary folder, often a copy of the shipped one, and pass
 * that with --content. A second temporary folder, passed with --data-dir, takes the run's own
 * files. Each file must be complete on disk before the game starts, and logs, reports and captures
 * are read only after it has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace headless_runner_test {
namespace {

using testsupport::RunResult;

// These runs read what the game says on either stream.
RunResult RunGame(const std::string& arguments) {
    // The shell redirection folds stderr into the captured output, so one search covers both
    // streams. The call must stay qualified, since this wrapper has the same name and would
    // otherwise call itself.
    return testsupport::RunGame(arguments + " 2>&1");
}

// Tests only copy from this folder. Edits go to the copy, so one test cannot spoil the content for
// the next.
const std::filesystem::path kContent = std::filesystem::path(VANTREL_SOURCE_DIR) / "content";

// A file that cannot be opened gives an empty string, not an error. Callers notice later, when a
// text search, a size check or the JSON parser fails on it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessRunnerTest, BootsTheShippedContentAndExitsCleanly) {
    testsupport::TempDir data;
    // The data folder is new, so nothing saved by an earlier run can change this one.
    const RunResult run = RunGame("--headless --frames 120 --seed 7 --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A logged error need not change the exit code, so the output is searched as well.
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
#ifdef VANTREL_DEVELOPMENT
    // The macro is read when this test is compiled, so the test and the game it starts must be
    // built with the same setting for the right branch to be checked.
    EXPECT_NE(run.output.find("120 frames, seed 7"), std::string::npos)
        << "development builds show DebugWrapper lines";
#else
    EXPECT_EQ(run.output.find("120 frames, seed 7"), std::string::npos)
        << "release builds hide DebugWrapper lines";
#endif
}

TEST(HeadlessRunnerTest, BadContentFailsWithTheLoadersMessage) {
    testsupport::TempDir content;
    // The scene is valid JSON with the expected layout, and only the component type is unknown.
    // The failure therefore comes from checking the content, not from parsing it.
    content.Write("scenes/Init.scene.json",
                  R"({ "objects": [ { "name": "A", "components": [ { "type": "nope" } ] } ] })");
    const RunResult run = RunGame("--headless --frames 1 --content " + content.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Init.scene.json"), std::string::npos) << run.output;
    // The path counts from zero through the scene: first object, first component, its type field.
    EXPECT_NE(run.output.find("/objects/0/components/0/type"), std::string::npos) << run.output;
}

TEST(HeadlessRunnerTest, AnExceptionEscapingAHookFailsTheRun) {
    // The shipped content with a level type name left blank: the initializer's check throws.
    testsupport::TempDir content;
    // The whole content tree is copied because the run has to boot normally and reach the
    // initializer before it fails.
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    const auto asset = content.Path() / "assets" / "LevelSystemParameters.asset.json";
    std::string text = ReadFile(asset);
    const std::string from = "\"quellon.Commons.Levels.Level\"";
    // Stops the test if the shipped asset no longer has this text. Without it, replace would be
    // given npos as its position and throw std::out_of_range, which says less about the cause.
    ASSERT_NE(text.find(from), std::string::npos);
    // Three spaces instead of an empty string: the check is expected to treat a blank name like an
    // empty one.
    text.replace(text.find(from), from.size(), "\"   \"");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it. A named stream would still be open during the run.
    std::ofstream(asset) << text;

    testsupport::TempDir data;
    const RunResult run = RunGame("--headless --frames 5 --content " + content.Path().string() +
                                  " --data-dir " + data.Path().string());
    // Code 1 rather than 3: the asset loads, and the failure is an exception thrown later by
    // running code.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Parameter null or empty"), std::string::npos) << run.output;
}

TEST(HeadlessRunnerTest, ABadSceneLoadedDuringPlayFailsAsBadContent) {
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    // Only the level scene is broken, by the misspelt key. The start-up scenes still load, so the
    // error appears when play reaches this level.
    std::ofstream(content.Path() / "scenes" / "Level_01.scene.json")
        << R"({ "objects": [ { "name": "A", "componentz": [] } ] })";

    testsupport::TempDir data;
    // The run needs enough frames to get through loading to the first level: 400 frames at the
    // default step of 1/60 are about 6.7 seconds of game time.
    const RunResult run = RunGame("--headless --frames 400 --content " + content.Path().string() +
                                  " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Level_01.scene.json"), std::string::npos) << run.output;
}

TEST(HeadlessRunnerTest, AVeryDeepSceneFailsAsBadContentWithoutCrashing) {
    testsupport::TempDir content;
    std::string init = R"({ "objects": [ )";
    // Builds 20000 nested objects: this loop opens 19999 of them, and the empty object after it is
    // the innermost. The second loop closes the same 19999, and the last bracket pair closes the
    // outer objects list. Both loops must run equally often, or the text is not valid JSON and
    // fails for another reason.
    for (int i = 1; i < 20000; ++i)
        init += R"({ "children": [ )";
    init += "{}";
    for (int i = 1; i < 20000; ++i)
        init += " ] }";
    content.Write("scenes/Init.scene.json", init + " ] }");

    const RunResult run = RunGame("--headless --frames 1 --content " + content.Path().string());
    // The output is cut for the failure message because a path into a scene this deep can be very
    // long.
    EXPECT_EQ(run.exitCode, 3) << run.output.substr(0, 2000);
    // Only the start of the path is compared, so the test does not depend on the exact depth at
    // which loading gives up.
    EXPECT_NE(run.output.find("scenes/Init.scene.json: /objects/0/children/0"), std::string::npos);
    EXPECT_NE(run.output.find("nest deeper than"), std::string::npos);
}

TEST(HeadlessRunnerTest, AMissingSceneNamesTheFileAndFieldThatAskedForIt) {
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    const auto init = content.Path() / "scenes" / "Init.scene.json";
    std::string text = ReadFile(init);
    // The match includes the single space after the colon, so reformatting the shipped scene stops
    // the test at the assertion below.
    const std::string from = R"("mainSceneName": "Main")";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("mainSceneName": "Mian")");
    std::ofstream(init) << text;

    testsupport::TempDir data;
    const RunResult run = RunGame("--headless --frames 400 --content " + content.Path().string() +
                                  " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    // The path follows the shipped scene's layout. Moving the component to another child, or
    // reordering the components, means changing this text too.
    EXPECT_NE(
        run.output.find("scenes/Init.scene.json: /objects/0/children/2/components/0/fields/mainSceneName: "
                        "no scene named 'Mian'"),
        std::string::npos)
        << run.output;
}

TEST(HeadlessRunnerTest, BadCommandLineIsAUsageError) {
    struct Case {
        const char* arguments;
        // What the message must name.
        const char* names;
    };
    // Quoted names check that the message repeats the rejected value itself. The case with two
    // --ab flags has a valid first one, so it shows that later flags are checked as well. The
    // homepanel case shows that panel names are case-sensitive.
    const Case cases[] = {
        {"--frames", "--frames"},
        {"--frames -3", "--frames"},
        {"--frames 1.5", "--frames"},
        {"--seed x", "--seed"},
        {"--bogus", "--bogus"},
        {"--dt 0", "--dt"},
        {"--dt -0.5", "--dt"},
        {"--dt inf", "--dt"},
        {"--dt fast", "--dt"},
        {"--screen 1080", "'1080'"},
        {"--screen 0x1920", "'0x1920'"},
        {"--screen 1080x1920x3", "'1080x1920x3'"},
        {"--ab DifficultParameters", "'DifficultParameters'"},
        {"--ab =true", "'=true'"},
        {"--ab Difficult=true", "'Difficult'"},
        {"--ab DifficultParameters=yes", "'yes'"},
        {"--ab FSBeforeWinScreen=true --ab FailWhenObjectiveNotComplete=1", "'1'"},
        {"--events", "--events"},
        {"--headless extra", "extra"},
        {"--levels 0", "--levels"},
        {"--level -1", "--level"},
        {"--bot-skill 1.5", "--bot-skill"},
        {"--report", "--report"},
        {"--audio-out", "--audio-out"},
        {"--autoplay --script s.input", "--autoplay and --script"},
        {"--rewarded maybe", "unavailable or alternate, not 'maybe'"},
        {"--sdk-init-delay -1", "--sdk-init-delay"},
        {"--panel Bogus", "no panel named 'Bogus'"},
        {"--panel homepanel", "no panel named 'homepanel'"},
        {"--panel HomePanel", "needs --screenshot"},
        {"--screenshot p.png --panel HomePanel --autoplay", "--panel plays no level"},
        {"--screenshot p.png --panel HomePanel --frames 10", "--panel plays no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult run = RunGame(std::string("--headless ") + c.arguments);
        // Expectations rather than assertions, so one failing case does not hide the ones after
        // it. The trace above adds the arguments to the failure.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.names), std::string::npos) << run.output;
    }
}

TEST(HeadlessRunnerTest, HelpListsEveryOptionAndExitsCleanly) {
    // Calls the support function directly, without the redirection that the wrapper adds.
    const RunResult run = testsupport::RunGame("--help");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* option : {"--headless",
                               "--frames N",
                               "--levels N",
                               "--level I",
                               "stored level index",
                               "--autoplay",
                               "--bot-skill X",
                               "--report FILE",
                               "--seed S",
                               "--dt S=1/60",
                               "--screen WxH=1080x1920",
                               "--ab NAME=VALUE",
                               "--events FILE",
                               "--audio-out FILE",
                               "--data-dir DIR",
                               "--panel NAME",
                               "--content DIR",
                               "--print-save FILE",
                               "--check-content [DIR]",
                               "--help",
                               "Exit codes"}) {
        EXPECT_NE(run.output.find(option), std::string::npos) << option << "\n" << run.output;
    }
}

// Checked before any picture is drawn, so it needs no OpenGL.
TEST(HeadlessRunnerTest, AnUnknownPanelIsRefusedWithEveryPanelAPictureCanShow) {
    // StoreScreen is close to the real StorePanel but not equal to it, and a near match must be
    // refused too.
    const RunResult run = RunGame("--screenshot p.png --panel StoreScreen");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    for (const char* panel :
         {"StartPanel", "HomePanel", "LevelPanel", "TutorialPanel", "LevelSuccessPanel", "LevelFailurePanel",
          "LevelLoadingPanel", "ZoneUnlockPopup", "SkinUnlockPopup", "StorePanel"}) {
        EXPECT_NE(run.output.find(panel), std::string::npos) << panel << "\n" << run.output;
    }
}

TEST(HeadlessRunnerTest, TheEventLogHasOneJsonLinePerEventInOrder) {
    testsupport::TempDir data;
    const auto events = data.Path() / "events.jsonl";
    const RunResult run = RunGame("--headless --autoplay --levels 1 --data-dir " + data.Path().string() +
                                  " --events " + events.string());
    // Without a clean run there may be no complete log, so the test stops here instead of
    // reporting confusing parse errors.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::istringstream lines(ReadFile(events));
    std::vector<std::string> lifecycle;
    std::int64_t lastFrame = 0;
    for (std::string line; std::getline(lines, line);) {
        // ordered_json keeps the keys as they stand in the line. Plain json would sort them by
        // name, and the key order checked below would be lost.
        const auto parsed = nlohmann::ordered_json::parse(line);
        std::vector<std::string> keys;
        for (const auto& [key, value] : parsed.items())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "realTime", "event", "args"})) << line;
        // Several events may share a frame, so equal numbers pass and only a step backwards fails.
        EXPECT_GE(parsed["frame"].get<std::int64_t>(), lastFrame) << line;
        lastFrame = parsed["frame"];
        const std::string name = parsed["event"];
        // Other events may come between these, so only the level and player events are kept for
        // the exact comparison.
        if (name.starts_with("LevelEvents.") || name.starts_with("PlayerEntity.")) lifecycle.push_back(name);
    }
    // The bot wins the first level; the run stops in the frame of its result, with the success screen up.
    const std::vector<std::string> expected{"LevelEvents.OnLevelCreated", "LevelEvents.OnLevelStarted",
                                            "PlayerEntity.OnPlayerCompletedLevel",
                                            "LevelEvents.OnLevelResulting", "LevelEvents.OnLevelResulted"};
    // Compares length, order and content, so a repeated or additional level or player event fails
    // as well.
    EXPECT_EQ(lifecycle, expected);
}

TEST(HeadlessRunnerTest, AnEventLogThatCannotBeWrittenIsAUsageErrorNamingIt) {
    testsupport::TempDir data;
    // The folder is never created, so the log file cannot be opened for writing.
    const auto events = data.Path() / "missing-folder" / "events.jsonl";
    const RunResult run =
        RunGame("--headless --frames 1 --data-dir " + data.Path().string() + " --events " + events.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("cannot write the event log"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(events.string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[Headless]"), std::string::npos) << "nothing runs unrecorded";
}

TEST(HeadlessRunnerTest, TheAudioCaptureOfABotLevelIsHeardWhileItPlays) {
    testsupport::TempDir data;
    const auto wav = data.Path() / "out.wav";
    const RunResult run = RunGame("--headless --autoplay --levels 1 --data-dir " + data.Path().string() +
                                  " --audio-out " + wav.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string bytes = ReadFile(wav);
    // 44 bytes is the size of a plain PCM WAV header. The assertion also keeps the fixed offsets
    // read below inside the string.
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Reads four bytes, lowest first, as WAV stores them. The bytes 44 AC 00 00 in hex give 0x44 +
    // 0xAC * 256 = 68 + 44032 = 44100. The cast to unsigned char comes first because a plain char
    // may be signed, and a byte such as AC would then spread ones over the higher bits.
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(word(24), 44100u) << "sample rate";
    // The field at offset 34 is only 16 bits wide, so the mask drops the two bytes after it, which
    // begin the data chunk's name.
    EXPECT_EQ(word(34) & 0xFFFFu, 16u) << "bits per sample";
    const std::uint32_t dataBytes = word(40);
    // The length in the header must match what was written, with nothing after the samples.
    EXPECT_EQ(dataBytes, bytes.size() - 44);
    // Seconds of stereo 16-bit frames; every second after the first few has something to hear.
    const std::size_t second = 44100 * 4;
    // Integer division drops an unfinished last second, so the loop below never reads past the
    // end.
    const std::size_t seconds = dataBytes / second;
    ASSERT_GE(seconds, 3u);
    int loudSeconds = 0;
    for (std::size_t s = 0; s < seconds; ++s) {
        int peak = 0;
        // Steps one 16-bit sample at a time through both channels, so sound in either of them
        // counts.
        for (std::size_t at = 44 + s * second; at < 44 + (s + 1) * second; at += 2) {
            // The conversion to int16_t restores the sign: the bytes 18 FC in hex join to 0xFC18 =
            // 64536, which becomes -1000.
            const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
            // Widened to int before std::abs because the lowest sample, -32768, has no positive
            // counterpart in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        loudSeconds += peak > 1000 ? 1 : 0;
    }
    // Up to three quiet seconds are allowed: of 10 whole seconds, at least 7 must have a peak
    // above 1000.
    EXPECT_GE(loudSeconds, static_cast<int>(seconds) - 3) << "of " << seconds;
}

TEST(HeadlessRunnerTest, AnAudioCaptureThatCannotBeWrittenIsAUsageErrorNamingIt) {
    testsupport::TempDir data;
    const auto wav = data.Path() / "missing-folder" / "out.wav";
    const RunResult run =
        RunGame("--headless --frames 1 --data-dir " + data.Path().string() + " --audio-out " + wav.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("cannot write the audio capture"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(wav.string()), std::string::npos) << run.output;
}

// The stand-in's start-up ends at its delay of game time (1.5 s unless given), at 60 frames a second.
TEST(HeadlessRunnerTest, ThePublisherStandInFinishesItsStartUpAfterTheDelayGiven) {
    struct Case {
        const char* arguments;
        bool finished;
    };
    // A delay of 0.25 s is 15 frames, so 20 are enough, while 0.5 s is 30 and they are not. The
    // default 1.5 s is 90 frames, which lies between the last two cases.
    for (const Case& c :
         {Case{"--sdk-init-delay 0.25 --frames 20", true}, Case{"--sdk-init-delay 0.5 --frames 20", false},
          Case{"--frames 80", false}, Case{"--frames 100", true}}) {
        SCOPED_TRACE(c.arguments);
        testsupport::TempDir data;
        const RunResult run = RunGame("--headless --data-dir " + data.Path().string() + " " + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // Compares two bools, so the line must be absent when the delay has not run out, not just
        // present when it has.
        EXPECT_EQ(run.output.find("[PublisherSdk] Start-up finished") != std::string::npos, c.finished)
            << run.output;
    }
}

TEST(HeadlessRunnerTest, TheRunsABFlagsGoOverTheLocalOverrideFile) {
    testsupport::TempDir data;
    data.Write("abtest.json",
               R"({ "ABTestGAName": "Local", "DifficultParameters": true, "FSBeforeWinScreen": true })");
    // The loading controller asks for the record about 2 s in.
    const RunResult run = RunGame("--headless --frames 150 --data-dir " + data.Path().string() +
                                  " --ab FSBeforeWinScreen=false --ab FailWhenObjectiveNotComplete=true");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Shows that the two sources are merged value by value: the name and DifficultParameters come
    // from the file, FSBeforeWinScreen is in both and the flag wins, and
    // FailWhenObjectiveNotComplete is given by the flag alone.
    EXPECT_NE(run.output.find("[PublisherSdk] A/B test Local: DifficultParameters True, "
                              "FailWhenObjectiveNotComplete True, FSBeforeWinScreen False"),
              std::string::npos)
        << run.output;
}

}  // namespace

namespace {

TEST(HeadlessRunnerTest, AnInputScriptMustReadAndMatchTheRunsScreenAndStep) {
    struct Case {
        const char* script;
        const char* options;
        int exitCode;
        const char* says;
    };
    // The first script runs without --dt although 0.0166667 is not exactly 1/60, so the step
    // comparison has to allow for rounding. In the third, the number after the file name is the
    // script's line, counted from 1 with the screen line included.
    const Case cases[] = {
        {"screen 1080x1920 step 0.0166667\n2 began 540 300\n3 moved 500 300\n4 ended 420 300\n", "", 0, ""},
        {"screen 720x1280 step 0.02\n2 began 100 100\n", "--screen 720x1280 --dt 0.02", 0, ""},
        {"screen 1080x1920 step 0.0166667\n3 began 540 300\n2 ended 540 300\n", "", 2,
         "s.input:3: frame 2 comes after frame 3"},
        {"screen 720x1280 step 0.0166667\n", "", 2, "was recorded on a 720x1280 screen"},
        {"screen 1080x1920 step 0.02\n", "", 2, "set --screen and --dt to match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir data;
        const std::filesystem::path script = data.Write("s.input", c.script);
        const RunResult run = RunGame("--headless --frames 10 --data-dir " + data.Path().string() +
                                      " --script " + script.string() + " " + c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(HeadlessRunnerTest, AScriptsFrameDeltasDriveTheClock) {
    testsupport::TempDir data;
    const std::filesystem::path script =
        data.Write("s.input", "screen 1080x1920 step 0.0166667\n30 delta 0.3\n");
    // Real seconds the run is ahead of frames x step when the first level is created.
    auto lead = [&](const std::string& extra) {
        // The extra arguments are the only difference between the two runs, so a change in the
        // lead comes from the script.
        const std::filesystem::path events = data.Path() / "events.jsonl";
        const RunResult run = RunGame("--headless --frames 300 --data-dir " + data.Path().string() +
                                      " --events " + events.string() + extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::istringstream lines(ReadFile(events));
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json entry = nlohmann::json::parse(line);
            if (entry["event"] == "LevelEvents.OnLevelCreated")
                return entry["realTime"].get<double>() - entry["frame"].get<double>() / 60.0;
        }
        // Reached when no level was created within the 300 frames. The value lies far outside both
        // tolerances below, so the check fails instead of passing by accident.
        return -1.0;
    };
    // With the default step, real time is exactly the frame count divided by 60, apart from
    // floating-point error.
    EXPECT_NEAR(lead(""), 0.0, 1e-6);
    // The script's own step (0.0166667) runs the other frames.
    EXPECT_NEAR(lead(" --script " + script.string()), 0.3 - 1.0 / 60.0, 1e-4);
}

TEST(HeadlessRunnerTest, TheLanguagePicksTheTextsAndAnUnusableOneFallsBackToEnglish) {
    struct Case {
        const char* language;
        const char* says;     // in the output; empty for nothing
        const char* mission;  // the first level's, as the report names it
    };
    // The last case would lead to the existing text/de.json if it were used as a path, so it must
    // be refused for its form and not because a file is missing.
    const Case cases[] = {
        {"de", "", "Einen Korb werfen"},
        {"xx", "no texts for language 'xx'; using en", "Score a basket"},
        {"../text/de", "'../text/de' is not a language code; using en", "Score a basket"},
    };
    testsupport::TempDir content;
    std::filesystem::copy(std::filesystem::path(VANTREL_SOURCE_DIR) / "content", content.Path(),
                          std::filesystem::copy_options::recursive);
    // The German file is the English one with a single text changed. All other keys stay present,
    // and the mission name in the report shows which file was used.
    nlohmann::json german = nlohmann::json::parse(ReadFile(content.Path() / "text/en.json"));
    german["mission_type_4"] = "Einen Korb werfen";
    content.Write("text/de.json", german.dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testsupport::TempDir data;
        const std::filesystem::path report = data.Path() / "report.json";
        // The level is fixed at 0 so that the report's first entry has the mission whose text was
        // changed.
        const RunResult run = RunGame("--headless --autoplay --levels 1 --level 0 --language " +
                                      std::string(c.language) + " --content " + content.Path().string() +
                                      " --data-dir " + data.Path().string() + " --report " + report.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // The report names the mission in the language that was really used, which checks the
        // fallback itself and not only its message.
        EXPECT_EQ(nlohmann::json::parse(ReadFile(report))["levels"][0]["mission"], c.mission);
    }
}

}  // namespace
}  // namespace headless_runner_test
