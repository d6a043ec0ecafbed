#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using testsupport::RunResult;

// Level 1 at 720x1280: the first shooter holds the ball from frame 139; a drag of 25 pixels to the
// right aims at the second shooter, who catches it.
constexpr const char* kScreen = "screen 720x1280 step 0.016666666666666666\n";
constexpr const char* kPassTouches =
    "150 began 360 640\n"
    "151 ended 360 640\n"
    "200 began 360 400\n"
    "205 moved 372 400\n"
    "210 moved 385 400\n"
    "225 ended 385 400\n";
const std::string kPass = std::string(kScreen) + kPassTouches;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool HaveVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Mesa's GL driver leaves memory behind at exit that a sanitizer build cannot attribute (see
// leak_check_off_for_gl.cpp); other builds ignore the option.
constexpr const char* kGlEnvironment = "ASAN_OPTIONS=detect_leaks=0";

// Under a virtual display of its own, bounded in time so a stuck window cannot hang the run.
RunResult RunWindow(const std::string& arguments) {
    return testsupport::RunGameUnder(
        std::string(kGlEnvironment) + " timeout 120 xvfb-run -a -s '-screen 0 1024x1400x24'",
        arguments + " 2>&1");
}

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!HaveVirtualDisplay())
            GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    }
    // A window session played from the mouse script and recorded, then the recording replayed headless
    // with the same seed (and replayFlags); each side's output and event log.
    struct RecordedAndReplayed {
        RunResult window, replay;
        std::string windowEvents, replayEvents;
    };
    RecordedAndReplayed RecordAndReplay(const std::string& mouseScript, const std::string& replayFlags) {
        const auto script = dir_.Write("mouse.input", mouseScript);
        const auto recording = dir_.Path() / "session.input";
        const auto windowEvents = dir_.Path() / "window.jsonl";
        const auto replayEvents = dir_.Path() / "replay.jsonl";
        RecordedAndReplayed result;
        result.window = RunWindow("--level 0 --seed 11 --frames 400 --mouse-script " + script.string() +
                                  " --record " + recording.string() + " --data-dir " +
                                  (dir_.Path() / "a").string() + " --events " + windowEvents.string());
        if (result.window.exitCode != 0) return result;
        result.replay = testsupport::RunGame(
            "--headless " + replayFlags + " --level 0 --seed 11 --frames 400 --screen 720x1280 --script " +
            recording.string() + " --data-dir " + (dir_.Path() / "b").string() + " --events " +
            replayEvents.string() + " 2>&1");
        result.windowEvents = ReadFile(windowEvents);
        result.replayEvents = ReadFile(replayEvents);
        return result;
    }

    testsupport::TempDir dir_;
};

TEST_F(WindowTest, PlaysAPassWithMouseEventsAndSavesWhenClosed) {
    const auto script = dir_.Write("pass.input", kPass);
    const auto data = dir_.Path() / "data";
    const auto events = dir_.Path() / "events.jsonl";
    const RunResult run = RunWindow("--level 0 --seed 7 --frames 430 --mouse-script " + script.string() +
                                    " --data-dir " + data.string() + " --events " + events.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[Window]"), std::string::npos) << run.output;
    const std::string log = ReadFile(events);
    EXPECT_NE(log.find(R"("event":"Shooter.OnBallReceived","args":{"shooter":"Shooter_2")"),
              std::string::npos)
        << "the drag through the window passed the ball\n"
        << log;
    EXPECT_TRUE(std::filesystem::exists(data / "playerData.dat")) << "closing the window saved";
}

TEST_F(WindowTest, ASessionRecordedInTheWindowReplaysHeadlessToTheSameEvents) {
    const RecordedAndReplayed run = RecordAndReplay(kPass, "");
    ASSERT_EQ(run.window.exitCode, 0) << run.window.output;
    ASSERT_EQ(run.replay.exitCode, 0) << run.replay.output;
    EXPECT_NE(run.windowEvents.find("Shooter.OnBallReceived"), std::string::npos);
    EXPECT_EQ(run.replayEvents, run.windowEvents);
}

// The window shows the ads, and a press on one is the ad's, not the game's: the replay sees the same
// only with the ads shown too. Here the banner is pressed while the home panel, which starts the level
// at any press, lies under it.
TEST_F(WindowTest, ASessionThatPressedAnAdReplaysHeadlessWithTheAdsShown) {
    const RecordedAndReplayed run = RecordAndReplay(
        std::string(kScreen) + "135 began 360 40\n136 ended 360 40\n" + kPassTouches, "--show-ads");
    ASSERT_EQ(run.window.exitCode, 0) << run.window.output;
    EXPECT_NE(run.window.output.find("[PublisherSdk] Banner pressed"), std::string::npos)
        << run.window.output;
    ASSERT_EQ(run.replay.exitCode, 0) << run.replay.output;
    EXPECT_NE(run.replay.output.find("[PublisherSdk] Banner pressed"), std::string::npos)
        << run.replay.output;
    EXPECT_EQ(run.replayEvents, run.windowEvents);
}

// The picture of a level in play: the sky's top is the default sky's, and the ball (in its default skin)
// is in it.
// The rows of a 320-pixel-tall picture below the level panel's coin and zone strip, where only
// the level shows (the panel's coin and gold level number would count as a gold ball).
constexpr int kPlayTop = 100;
constexpr int kPlayBottom = 300;

TEST(ScreenshotTest, DrawsALevelInPlayWithTheDefaultSkyAndTheBall) {
    testsupport::TempDir dir;
    const auto picture = dir.Path() / "level.png";
    const RunResult run = testsupport::RunGameUnder(
        kGlEnvironment, "--screenshot " + picture.string() +
                            " --level 0 --frames 186 --autoplay --screen 180x320 --data-dir " +
                            (dir.Path() / "data").string() + " 2>&1");
    if (run.exitCode == 4) GTEST_SKIP() << "no OpenGL context can be made here at all:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 180);
    EXPECT_EQ(height, 320);
    // Near the top the sky is between Zones/SkyDay's top (#5DB8F5) and horizon (#D8F1FF), nearer the top.
    const unsigned char* sky = pixels + (2 * width + width / 2) * 3;
    EXPECT_GE(sky[0], 0x5D - 3);
    EXPECT_LE(sky[0], 0xD8 - 30);
    EXPECT_GE(sky[1], 0xB8 - 3);
    EXPECT_LE(sky[1], 0xF1);
    EXPECT_GE(sky[2], 0xF5 - 3);
    int ballPixels = 0;  // the default ball skin's basketball orange: strong red, some green, little blue
    for (int i = kPlayTop * width; i < kPlayBottom * width; ++i) {
        const int r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
        if (r > 200 && g > 90 && g < 150 && b < 80) ++ballPixels;
    }
    stbi_image_free(pixels);
    EXPECT_GT(ballPixels, 20);
}

// The skins a save wears are what the picture shows: the first level at frame 186, just after the first pass
// left the hand with the default skins, then with the saves the fixture tool wrote (Gold ball, Royal shooter,
// Sunset pool), once with a valid digest and once with a name appended to the list (the list is emptied at
// the first unlock test, the worn skins are unlocked again at start-up, and the save ends with just those
// three).
TEST(ScreenshotTest, ShowsTheSkinsTheSaveWearsEvenWhenItsUnlockListWasTamperedWith) {
    struct Case {
        const char* fixture;  // under tests/platform/save/fixtures, or none
        bool skinned;
        const char* unlocked;  // the list --print-save shows after the run
    };
    const Case cases[] = {
        {nullptr, false, R"(["Default Ball Skin","Default Shooter Skin","Default Pool Skin"])"},
        {"skins_equipped.dat", true, R"(["Gold","Royal","Sunset"])"},
        {"skins_tampered.dat", true, R"(["Gold","Royal","Sunset"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture != nullptr ? c.fixture : "no save");
        testsupport::TempDir dir;
        const auto data = dir.Path() / "data";
        std::filesystem::create_directories(data);
        if (c.fixture != nullptr) {
            std::filesystem::copy_file(
                std::filesystem::path(VANTREL_SOURCE_DIR) / "tests/platform/save/fixtures" / c.fixture,
                data / "playerData.dat");
        }
        const auto picture = dir.Path() / "level.png";
        const RunResult run = testsupport::RunGameUnder(
            kGlEnvironment, "--screenshot " + picture.string() +
                                " --level 0 --frames 186 --autoplay --screen 180x320 --data-dir " +
                                data.string() + " 2>&1");
        if (run.exitCode == 4) GTEST_SKIP() << "no OpenGL context can be made here at all:\n" << run.output;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        int gold = 0, basketball = 0, royal = 0, coral = 0;
        for (int i = kPlayTop * width; i < kPlayBottom * width; ++i) {
            const int r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
            if (r > 200 && g > 160 && g < 220 && b < 110) ++gold;
            if (r > 200 && g > 90 && g < 150 && b < 80) ++basketball;
            if (b > 200 && r < 160 && g < 130) ++royal;
            if (r > 220 && g < 110 && b > 90 && b < 170) ++coral;
        }
        // Open water left of the first shooter: the default blue, or Sunset's violet.
        const unsigned char* water = pixels + (180 * width + 40) * 3;
        const bool violet = water[0] > water[1] && water[2] > water[0];
        const bool blue = water[2] > water[1] && water[1] > water[0];
        stbi_image_free(pixels);
        EXPECT_EQ(gold > 20, c.skinned) << gold << " gold pixels";
        EXPECT_EQ(basketball > 20, !c.skinned) << basketball << " basketball pixels";
        EXPECT_EQ(royal > 200, c.skinned) << royal << " royal swimwear pixels";
        EXPECT_EQ(coral > 200, !c.skinned) << coral << " coral swimwear pixels";
        EXPECT_EQ(violet, c.skinned);
        EXPECT_EQ(blue, !c.skinned);

        const RunResult save = testsupport::RunGame("--print-save " + (data / "playerData.dat").string());
        ASSERT_EQ(save.exitCode, 0) << save.output;
        EXPECT_EQ(nlohmann::json::parse(save.output)["30"]["unlockedSkins"],
                  nlohmann::json::parse(c.unlocked));
    }
}

// A panel alone, opened with sample data: the loading screen's backdrop (0.07, 0.09, 0.2) covers the level,
// and the sample save is left nowhere, not even in the data directory of the user's environment.
TEST(ScreenshotTest, APanelPictureShowsThatPanelAndKeepsNoSave) {
    testsupport::TempDir dir;
    const auto picture = dir.Path() / "loading.png";
    const auto home = dir.Path() / "xdg";
    const RunResult run = testsupport::RunGameUnder(
        std::string(kGlEnvironment) + " XDG_DATA_HOME=" + home.string(),
        "--screenshot " + picture.string() + " --panel LevelLoadingPanel --screen 180x320 2>&1");
    if (run.exitCode == 4) GTEST_SKIP() << "no OpenGL context can be made here at all:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width, 180);
    ASSERT_EQ(height, 320);
    for (const int y : {5, 160, 310}) {
        SCOPED_TRACE(y);
        const unsigned char* pixel = pixels + (y * width + 5) * 3;
        EXPECT_NEAR(pixel[0], 18, 2);
        EXPECT_NEAR(pixel[1], 23, 2);
        EXPECT_NEAR(pixel[2], 51, 2);
    }
    stbi_image_free(pixels);
    EXPECT_FALSE(std::filesystem::exists(home / "vantrel" / "playerData.dat"));
}

}  // namespace
