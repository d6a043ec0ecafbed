#include "platform/publisher/logging_publisher_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "support/test_world.h"

namespace eng::platform {
namespace {

TEST(LoggingPublisherSdkTest, IsTheDefaultSdkAndReportsEachGameAtInfoLevel) {
    ScopedLogCapture log;
    PublisherSdk::Instance().GameStarted("1");
    PublisherSdk::Instance().GameFinished(
        false, 0, "1",
        {{"Level_Number", 1}, {"Mission_Type", std::string("Passes")}, {"Mission_Completed", false}});

    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].message, "[PublisherSdk] Game started: level 1");
    EXPECT_EQ(log.Entries()[1].level, LogLevel::Info);
    // The parameters follow as compact JSON in the order they were passed, with JSON's lower-case
    // false beside the False of the log text.
    EXPECT_EQ(log.Entries()[1].message,
              "[PublisherSdk] Game finished: level 1, complete False, score 0, "
              "{\"Level_Number\":1,\"Mission_Type\":\"Passes\",\"Mission_Completed\":false}");
}

}  // namespace
}  // namespace eng::platform

namespace eng::platform {
namespace {

// The stand-in's start-up ends at its delay of game time, at an outside-callback point; whoever
// subscribes after that is not told.
TEST(LoggingPublisherSdkTest, FinishesItsStartUpAfterItsDelayOfGameTimeAndTellsOnlyEarlySubscribers) {
    // Declared first and so destroyed last: the engine handed to Start outlives the sdk.
    testsupport::TestWorld world;
    LoggingPublisherSdk sdk({.initializationDelay = 0.5});
    int early = 0;
    int late = 0;
    auto owner = std::make_shared<int>(0);
    const auto earlySubscription = sdk.SubscribeInitializationFinished([&] { ++early; }, owner);
    sdk.Start(world.Engine());
    // Half speed tells the two clocks apart: a delay of 0.5 s of game time takes 60 steps, whereas
    // one counted in real time would be over after 30.
    Time::SetScale(0.5f);

    world.Step(50);  // 0.83 s of real time, 0.42 s of game time
    EXPECT_EQ(early, 0);
    EXPECT_FALSE(sdk.RemoteConfigInitialized());
    ScopedLogCapture log;
    // Now 70 steps in all, about 0.58 s of game time, which is past the delay.
    world.Step(20);
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(sdk.RemoteConfigInitialized());
    EXPECT_TRUE(log.Contains("[PublisherSdk] Start-up finished", LogLevel::Info));

    const auto lateSubscription = sdk.SubscribeInitializationFinished([&] { ++late; }, owner);
    world.Step(60);
    // The finish is not repeated for a late subscriber, so code that may come late has to ask
    // RemoteConfigInitialized() as well.
    EXPECT_EQ(late, 0);
    EXPECT_EQ(early, 1);
}

// Availability and answer are separate: a skipped video was available, and an unavailable one
// still gets its answer, false.
struct RewardedCase {
    const char* name;
    LoggingPublisherSdk::RewardedOutcome outcome;
    bool available;
    bool watched;
    const char* logLine;
};

const RewardedCase kRewardedCases[] = {
    {"Watched", LoggingPublisherSdk::RewardedOutcome::Watched, true, true,
     "[PublisherSdk] Rewarded video: watched"},
    {"Skipped", LoggingPublisherSdk::RewardedOutcome::Skipped, true, false,
     "[PublisherSdk] Rewarded video: skipped"},
    {"Unavailable", LoggingPublisherSdk::RewardedOutcome::Unavailable, false, false,
     "[PublisherSdk] Rewarded video: unavailable"},
};

class LoggingRewardedVideoTest : public ::testing::TestWithParam<RewardedCase> {};

// The answer comes at the next frame's callback point, once, never inside the call.
TEST_P(LoggingRewardedVideoTest, AnswersByItsSettingAtTheNextOutsideCallbackPoint) {
    const RewardedCase& rewarded = GetParam();
    testsupport::TestWorld world;
    LoggingPublisherSdk sdk({.rewarded = rewarded.outcome});
    std::vector<bool> answers;
    ScopedLogCapture log;

    EXPECT_EQ(sdk.IsRewardedVideoAvailable(), rewarded.available);
    sdk.ShowRewardedVideo([&](bool watched) { answers.push_back(watched); });
    EXPECT_TRUE(answers.empty());
    // More frames than the answer needs, so that a second answer would show up as an extra element
    // below.
    world.Step(3);

    EXPECT_EQ(answers, std::vector<bool>{rewarded.watched});
    EXPECT_TRUE(log.Contains(rewarded.logLine, LogLevel::Info));
}

TEST(LoggingPublisherSdkTest, AlternateAnswersWatchedThenSkippedInTurn) {
    testsupport::TestWorld world;
    LoggingPublisherSdk sdk({.rewarded = LoggingPublisherSdk::RewardedOutcome::Alternate});
    std::vector<bool> answers;
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
    for (int i = 0; i < 3; ++i) {
        sdk.ShowRewardedVideo([&](bool watched) { answers.push_back(watched); });
        // A step after each request delivers its answer before the next one is made. The third
        // round tells true alternation from a video that is watched only the first time.
        world.Step();
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

// The name from the table becomes part of the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Outcomes, LoggingRewardedVideoTest, ::testing::ValuesIn(kRewardedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoggingPublisherSdkTest, AnswersThePrivacyQuestionLaterAndLogsEveryAdAndConsentCall) {
    for (const bool applicable : {false, true}) {
        SCOPED_TRACE(applicable);
        testsupport::TestWorld world;
        LoggingPublisherSdk sdk({.privacyRegulationApplicable = applicable});
        ScopedLogCapture log;
        // The optional tells "not answered yet" from an answer of false, which matters in the
        // round where regulation does not apply; an empty one equals neither value.
        std::optional<bool> answer;
        sdk.IsPrivacyRegulationApplicable([&](bool value) { answer = value; });
        EXPECT_FALSE(answer.has_value());
        world.Step();
        EXPECT_EQ(answer, applicable);

        sdk.ShowBanner();
        sdk.HideBanner();
        sdk.ShowInterstitial();
        sdk.ShowPrivacySettings();
        sdk.ShowConsentDebugger();
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            lines.push_back(entry.message);
        // Compares the whole log, so an extra line, a missing one or a changed order fails as
        // well.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             std::string("[PublisherSdk] Privacy regulation applicable: ") +
                                 (applicable ? "True" : "False"),
                             "[PublisherSdk] Show banner", "[PublisherSdk] Hide banner",
                             "[PublisherSdk] Show interstitial", "[PublisherSdk] Show privacy settings",
                             "[PublisherSdk] Show consent debugger"}));
    }
}

}  // namespace
}  // namespace eng::platform
