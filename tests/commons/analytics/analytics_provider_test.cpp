/*
 * Checks how analytics events find their way from a distributor to its providers and, inside a
 * provider, to the right hook. The distributor offers each event to its registered providers in
 * order, and each provider then decides by its event class, its activity and its tracking flag. A
 * journal shared by the fake providers records the hooks reached, so one list shows both the
 * routing and the order. The first tests use a provider alone, the later ones place providers in a
 * scene, where creating one also registers it.
 */
#include "commons/analytics/analytics_provider_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "commons/analytics/general_analytics_distributor.h"
#include "engine/core/errors.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes every hook as "<label>:<hook> <event>[/<parameter count>]".
class JournalProvider : public AnalyticsProviderBase {
  public:
    // The flags are set in the constructor because creating the component already depends on them:
    // they decide whether it registers and whether InitializeOnAwake runs.
    JournalProvider(std::vector<std::string>* journal, std::string label, bool active, bool tracking,
                    std::uint16_t ownClass)
        : journal_(journal), label_(std::move(label)) {
        isActive = active;
        isTrackingCustomAnalyticsEvents = tracking;
        eventClass = ownClass;
    }

  protected:
    void LogSpecialEvent(std::string_view eventID) override { Note("Special", eventID); }
    void LogSpecialEvent(std::string_view eventID, std::span<const AnalyticsParameter> parameters) override {
        Note("Special", eventID, parameters.size());
    }
    void LogEventInternal(std::string_view eventID) override { Note("Internal", eventID); }
    void LogEventInternal(std::string_view eventID, std::span<const AnalyticsParameter> parameters) override {
        Note("Internal", eventID, parameters.size());
    }
    void InitializeOnAwake() override { journal_->push_back(label_ + ":Awake"); }

  private:
    // The count is left out for the overload without parameters, so the entry names the overload
    // too: "p:Special e" against "p:Special e/2".
    void Note(const char* hook, std::string_view eventID, std::optional<std::size_t> count = {}) {
        std::string entry = label_ + ":" + hook + " " + std::string(eventID);
        if (count) entry += "/" + std::to_string(*count);
        journal_->push_back(entry);
    }

    std::vector<std::string>* journal_;
    std::string label_;
};

const std::vector<AnalyticsParameter> kTwoParameters{{"a", 1}, {"b", std::string("x")}};

struct RouteCase {
    const char* label;
    bool active;
    bool tracking;
    std::uint16_t ownClass;
    std::uint16_t eventClass;
    // The hook each overload reaches, or nothing.
    std::vector<std::string> expected;
};

TEST(AnalyticsProviderTest, RoutesByEventClassActivityAndTracking) {
    // Class 99 is the special one. An inactive provider takes nothing. Tracking matters only for
    // events of the provider's own class, so an untracked provider still gets special events.
    const std::vector<RouteCase> cases{
        {"own class", true, true, 3, 3, {"p:Internal e", "p:Internal e/2"}},
        {"own class, not tracking", true, false, 3, 3, {}},
        {"own class, inactive", false, true, 3, 3, {}},
        {"other class", true, true, 3, 4, {}},
        {"special class", true, true, 3, 99, {"p:Special e", "p:Special e/2"}},
        {"special class, not tracking", true, false, 3, 99, {"p:Special e", "p:Special e/2"}},
        {"special class, inactive", false, true, 3, 99, {}},
        // The provider's own class is looked at first, even when it is the special one.
        {"special as own class", true, true, 99, 99, {"p:Internal e", "p:Internal e/2"}},
    };
    for (const RouteCase& c : cases) {
        std::vector<std::string> journal;
        // This provider is built outside a scene and never goes through OnCreate, so it needs no
        // distributor and the journal holds only the logged events.
        JournalProvider provider(&journal, "p", c.active, c.tracking, c.ownClass);
        provider.LogEvent("e", c.eventClass);
        provider.LogEvent("e", c.eventClass, kTwoParameters);
        EXPECT_EQ(journal, c.expected) << c.label;
    }
}

TEST(AnalyticsProviderTest, ConvertsPresentParametersOnly) {
    std::vector<std::string> journal;
    JournalProvider provider(&journal, "p", true, true, 0);
    const std::vector<AnalyticsParameter> parameters{
        {"level", 4}, {"ratio", 3.14159f}, {"empty", std::string()}, {"skin", std::string("Ball_Red")}};

    // The float keeps its digits here, 3.14159, where ToString of a parameter would round it to
    // 3.14. The empty text is left out rather than stored as an empty entry.
    EXPECT_EQ(
        provider.ToStringDict(parameters),
        (AnalyticsProviderBase::StringDict{{"level", "4"}, {"ratio", "3.14159"}, {"skin", "Ball_Red"}}));
    // The caller chooses the map type. With Value as the mapped type, each value keeps its own
    // type instead of becoming text.
    const auto converted =
        provider.ConvertParameters<std::unordered_map<std::string, AnalyticsParameter::Value>>(parameters);
    EXPECT_EQ(converted.size(), 3u);
    EXPECT_EQ(converted.at("level"), AnalyticsParameter::Value(4));
    EXPECT_EQ(converted.at("ratio"), AnalyticsParameter::Value(3.14159f));
    EXPECT_FALSE(converted.contains("empty"));
}

// Providers placed beside a distributor, as in a scene.
class AnalyticsDistributionTest : public ::testing::Test {
  protected:
    // Adds a provider that writes to the fixture's journal; the other arguments are its label,
    // active flag, tracking flag and event class. The scene object owns the component, so the
    // pointer is only borrowed.
    template <class... Args>
    JournalProvider* AddProvider(eng::SceneObject& object, Args&&... args) {
        return object.AddComponent<JournalProvider>(&journal, std::forward<Args>(args)...);
    }

    // Must stay above the two members at the end, whose initialisers already create objects in
    // this world.
    testsupport::TestWorld world;
    std::vector<std::string> journal;
    eng::SceneObject& analytics = eng::CreateObject("Analytics");
    GeneralAnalyticsDistributor* distributor = analytics.AddComponent<GeneralAnalyticsDistributor>();
};

TEST_F(AnalyticsDistributionTest, OnlyActiveTrackingProvidersRegisterButEveryActiveOneInitialises) {
    // The three differ in their flags: "quiet" is woken but never registered, and "off" is neither
    // woken nor registered.
    AddProvider(analytics, "tracking", true, true, 1);
    AddProvider(analytics, "quiet", true, false, 1);
    AddProvider(analytics, "off", false, true, 1);
    EXPECT_THAT(journal, ElementsAre("tracking:Awake", "quiet:Awake"));

    journal.clear();
    distributor->LogEvent("e", 1);
    EXPECT_THAT(journal, ElementsAre("tracking:Internal e"));
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST_F(AnalyticsDistributionTest, PassesEachEventToEveryTrackerInRegistrationOrder) {
    JournalProvider* first = AddProvider(analytics, "first", true, true, 1);
    AddProvider(analytics, "second", true, true, 2);
    distributor->Register(*first);
    journal.clear();

    // Class 99 reaches both providers through their special hook, while classes 1 and 2 reach only
    // the provider that has that class as its own.
    distributor->LogEvent("boot", 99);
    distributor->LogEvent("pass", 1, kTwoParameters);
    distributor->LogEvent("dunk", 2);
    // Registered twice, still told once.
    EXPECT_THAT(journal, ElementsAre("first:Special boot", "second:Special boot", "first:Internal pass/2",
                                     "second:Internal dunk"));
}

TEST_F(AnalyticsDistributionTest, SpecialEventsReachOnlyProvidersThatAreStillActive) {
    JournalProvider* switchedOff = AddProvider(analytics, "switchedOff", true, true, 1);
    AddProvider(analytics, "on", true, true, 2);
    // Switched off only after it registered, so what keeps it out is a check made when the event
    // is logged, not the one at creation.
    switchedOff->isActive = false;
    journal.clear();

    distributor->LogEvent("boot", 99, kTwoParameters);
    EXPECT_THAT(journal, ElementsAre("on:Special boot/2"));
}

TEST_F(AnalyticsDistributionTest, SkipsATrackerThatWasDestroyed) {
    JournalProvider* gone = AddProvider(analytics, "gone", true, true, 1);
    AddProvider(analytics, "kept", true, true, 1);
    eng::Destroy(*gone);
    // The step carries out the destruction. The distributor must then get past the provider it had
    // registered and still reach the one behind it.
    world.Step();
    journal.clear();

    distributor->LogEvent("e", 1);
    EXPECT_THAT(journal, ElementsAre("kept:Internal e"));
}

TEST_F(AnalyticsDistributionTest, GetFindsTheFirstDistributorInTheLoadedScenes) {
    // This distributor is created after the fixture's own, so Get must return the earlier one.
    eng::CreateObject("Other").AddComponent<GeneralAnalyticsDistributor>();
    EXPECT_EQ(GeneralAnalyticsDistributor::Get(), distributor);
}

TEST(AnalyticsProviderCreationTest, ATrackingProviderWithoutADistributorIsAnInvalidCast) {
    testsupport::TestWorld world;
    std::vector<std::string> journal;
    eng::SceneObject& lonely = eng::CreateObject("Lonely");
    // AttachComponent adds the component without running OnCreate, so the test can call it
    // directly and catch what it throws.
    auto& provider = static_cast<JournalProvider&>(
        lonely.AttachComponent(std::make_unique<JournalProvider>(&journal, "p", true, true, 0)));

    EXPECT_THROW(provider.OnCreate(), eng::InvalidCastError);
    // The empty journal shows the order inside OnCreate: registration fails before
    // InitializeOnAwake is reached.
    EXPECT_THAT(journal, IsEmpty());

    // Without tracking it needs no distributor.
    auto& quiet = static_cast<JournalProvider&>(
        lonely.AttachComponent(std::make_unique<JournalProvider>(&journal, "quiet", true, false, 0)));
    quiet.OnCreate();
    EXPECT_THAT(journal, ElementsAre("quiet:Awake"));
}

}  // namespace
}  // namespace quellon::Commons::Analytics
