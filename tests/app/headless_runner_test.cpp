#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using testsupport::RunResult;

// These runs read what the game says on either stream.
RunResult RunGame(const std::string& arguments) {
    return testsupport::RunGame(arguments + " 2>&1");
}

const std::filesystem::path kContent = std::filesystem::path(VANTREL_SOURCE_DIR) / "content";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessRunnerTest, BootsTheShippedContentAndExitsCleanly) {
    testsupport::TempDir data;
    const RunResult run = RunGame("--headless --frames 120 --seed 7 --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
#ifdef VANTREL_DEVELOPMENT
    EXPECT_NE(run.output.find("120 frames, seed 7"), std::string::npos)
        << "development builds show DebugWrapper lines";
#else
    EXPECT_EQ(run.output.find("120 frames, seed 7"), std::string::npos)
        << "release builds hide DebugWrapper lines";
#endif
}

TEST(HeadlessRunnerTest, BadContentFailsWithTheLoadersMessage) {
    testsupport::TempDir content;
    content.Write("scenes/Init.scene.json",
                  R"({ "objects": [ { "name": "A", "components": [ { "type": "nope" } ] } ] })");
    const RunResult run = RunGame("--headless --frames 1 --content " + content.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Init.scene.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("/objects/0/components/0/type"), std::string::npos) << run.output;
}

TEST(HeadlessRunnerTest, AnExceptionEscapingAHookFailsTheRun) {
    // The shipped content with a level type name left blank: the initializer's check throws.
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    const auto asset = content.Path() / "assets" / "LevelSystemParameters.asset.json";
    std::string text = ReadFile(asset);
    const std::string from = "\"quellon.Commons.Levels.Level\"";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "\"   \"");
    std::ofstream(asset) << text;

    testsupport::TempDir data;
    const RunResult run = RunGame("--headless --frames 5 --content " + content.Path().string() +
                                  " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Parameter null or empty"), std::string::npos) << run.output;
}

TEST(HeadlessRunnerTest, ABadSceneLoadedDuringPlayFailsAsBadContent) {
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "scenes" / "Level_01.scene.json")
        << R"({ "objects": [ { "name": "A", "componentz": [] } ] })";

    testsupport::TempDir data;
    const RunResult run = RunGame("--headless --frames 400 --content " + content.Path().string() +
                                  " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("Level_01.scene.json"), std::string::npos) << run.output;
}

TEST(HeadlessRunnerTest, AVeryDeepSceneFailsAsBadContentWithoutCrashing) {
    testsupport::TempDir content;
    std::string init = R"({ "objects": [ )";
    for (int i = 1; i < 20000; ++i)
        init += R"({ "children": [ )";
    init += "{}";
    for (int i = 1; i < 20000; ++i)
        init += " ] }";
    content.Write("scenes/Init.scene.json", init + " ] }");

    const RunResult run = RunGame("--headless --frames 1 --content " + content.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("scenes/Init.scene.json: /objects/0/children/0"), std::string::npos);
    EXPECT_NE(run.output.find("nest deeper than"), std::string::npos);
}

TEST(HeadlessRunnerTest, AMissingSceneNamesTheFileAndFieldThatAskedForIt) {
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    const auto init = content.Path() / "scenes" / "Init.scene.json";
    std::string text = ReadFile(init);
    const std::string from = R"("mainSceneName": "Main")";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("mainSceneName": "Mian")");
    std::ofstream(init) << text;

    testsupport::TempDir data;
    const RunResult run = RunGame("--headless --frames 400 --content " + content.Path().string() +
                                  " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(
        run.output.find("scenes/Init.scene.json: /objects/0/children/2/components/0/fields/mainSceneName: "
                        "no scene named 'Mian'"),
        std::string::npos)
        << run.output;
}

TEST(HeadlessRunnerTest, BadCommandLineIsAUsageError) {
    for (const char* arguments : {"--frames", "--frames -3", "--seed x", "--bogus"}) {
        SCOPED_TRACE(arguments);
        const RunResult run = RunGame(std::string("--headless ") + arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage:"), std::string::npos);
    }
}

}  // namespace
