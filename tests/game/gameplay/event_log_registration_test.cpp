/*
 * Checks that registering the game's events with an event log turns a raise into one JSON line
 * holding the event's name and its arguments keyed by parameter name. RecordedCourt joins a
 * playable court to a log that writes into a string stream; the tests raise events by hand or play
 * a pass, then read the stream back as text or as parsed JSON. The events are static and outlive
 * each court, so a log must let go of its listeners when it ends, which the last test counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "court_fixture.h"
#include "engine/core/format.h"
#include "engine/data/type_registry.h"
#include "engine/events/event_log.h"
#include "engine/time/time.h"
#include "game/game_types.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/fever_controller.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/trampoline.h"

namespace quellon::gameplay_testing {
namespace {

using ::testing::ElementsAre;

// A court whose run records every registered event, as --events does.
class RecordedCourt : public Court {
  public:
    // The Court base is built before this body runs, so whatever is raised during its set-up goes
    // unrecorded and a new court starts with an empty log.
    RecordedCourt() {
        Vantrel::RegisterAllTypes(types);
        Vantrel::RegisterAllEvents(log);
    }

    // Splits everything written so far at the newlines. The final newline adds no empty entry, and
    // an empty stream gives an empty list.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // ordered_json keeps keys in the order they were written, which lets a test check key order. A
    // line that isn't valid JSON throws out of parse and fails the test.
    std::vector<nlohmann::ordered_json> Parsed() const {
        std::vector<nlohmann::ordered_json> parsed;
        for (const std::string& line : Lines())
            parsed.push_back(nlohmann::ordered_json::parse(line));
        return parsed;
    }
    // What every line written now starts with.
    static std::string Prefix() {
        // Reads the clocks at the moment of the call, so it only fits events raised in the same
        // frame. The text stops right after the "event" key; the caller appends the quoted name,
        // the arguments and both closing braces.
        return "{\"frame\":" + std::to_string(eng::Time::FrameCount()) +
               ",\"time\":" + eng::Text::Shortest(eng::Time::GameTime()) +
               ",\"realTime\":" + eng::Text::Shortest(eng::Time::RealTimeSinceStartup()) + ",\"event\":";
    }

    // The order of these three matters: the log is built from the other two, so it must come after
    // them, and it is then destroyed before them.
    eng::TypeRegistry types;
    std::ostringstream out;
    eng::EventLog log{out, types};
};

// Thirteen raises give twelve lines, because the per-frame bar update is left out. ElementsAre
// compares the whole list in order, so an extra, missing or misplaced line fails.
TEST(EventLogRegistration, EachLayersEventsReadWithTheirCallbackParameterNames) {
    RecordedCourt court;
    court.Step(2);
    // No step follows until the check, so one prefix fits all the lines.
    const std::string prefix = RecordedCourt::Prefix();
    GameFxEvents::TriggerBallHitGround({1.0f, 2.5f, -3.0f}, GroundMaterial::Concrete, 0.75f);
    GameFxEvents::TriggerBallBlocked(GameFxEvents::BlockerType::StaticBlocker);
    GameFxEvents::TriggerZoneLoaded(ZoneSystem::ZoneType::Beach);
    GameFxEvents::TriggerOnDunkEventStateUpdated(0.5f);  // a bar fill, every frame: not recorded
    Shooter::OnDunkSucceeded.Raise(court.A(), true, false);
    Ball::OnShotFailed.Raise();
    Obstacle::OnShotBlocked.Raise();
    Hoop::OnShotScored.Raise(true);
    FeverController::OnFeverActivated.Raise(3.0f);
    PlayerControls::OnTapInputReceived.Raise();
    PlayerControls::OnShootInputReceived.Raise({0.0f, 0.0f, 1.0f});
    Commons::Levels::LevelEvents::TriggerLevelResulted(4, true);
    Commons::Player::PlayerEntity::OnPlayerFailedLevel.Raise();

    // Whole floats lose their decimals (3.0f reads 3), vectors become arrays, enums read as their
    // names and a shooter as the name of its object.
    EXPECT_THAT(
        court.Lines(),
        ElementsAre(
            prefix +
                R"("GameFxEvents.OnBallHitGround","args":{"ballPos":[1,2.5,-3],"groundMaterial":"Concrete","hitImpulse":0.75}})",
            prefix + R"("GameFxEvents.OnBallBlocked","args":{"type":"StaticBlocker"}})",
            prefix + R"("GameFxEvents.OnZoneLoaded","args":{"zoneType":"Beach"}})",
            prefix +
                R"("Shooter.OnDunkSucceeded","args":{"shooter":"Shooter_A","isAmazingDunk":true,"backboardBreak":false}})",
            prefix + R"("Ball.OnShotFailed","args":{}})", prefix + R"("Obstacle.OnShotBlocked","args":{}})",
            prefix + R"("Hoop.OnShotScored","args":{"isLongRange":true}})",
            prefix + R"("FeverController.OnFeverActivated","args":{"duration":3}})",
            prefix + R"("PlayerControls.OnTapInputReceived","args":{}})",
            prefix + R"("PlayerControls.OnShootInputReceived","args":{"direction":[0,0,1]}})",
            prefix + R"("LevelEvents.OnLevelResulted","args":{"level":4,"success":true}})",
            prefix + R"("PlayerEntity.OnPlayerFailedLevel","args":{}})"));
}

// A component passed as an argument is written as the name of the object it sits on, so the names
// given here, "Tower" and "Bouncy", are what must come back. The ball's name is looked up instead,
// as this test doesn't choose it.
TEST(EventLogRegistration, BlockersAndTrampolinesReadAsTheirObjects) {
    RecordedCourt court;
    court.Step(2);
    const std::string prefix = RecordedCourt::Prefix();
    eng::SceneObject& blocker = eng::CreateObject("Tower");
    eng::SceneObject& trampoline = eng::CreateObject("Bouncy");
    Blocker::OnShotReceived.Raise(*blocker.AddComponent<Blocker>());
    Trampoline::OnBallBouncedOffTrampoline.Raise(*trampoline.AddComponent<Trampoline>(), court.GetBall(),
                                                 {1.0f, 0.0f, 0.0f});

    EXPECT_THAT(
        court.Lines(),
        ElementsAre(prefix + R"("Blocker.OnShotReceived","args":{"blocker":"Tower"}})",
                    prefix + R"("Trampoline.OnBallBouncedOffTrampoline","args":{"trampoline":"Bouncy",)" +
                        R"("ball":")" + court.GetBall().GetObject().Name() +
                        R"(","bounceOutVector":[1,0,0]}})"));
}

// Plays a real pass from A to B, then checks the shape of each line, that the clocks never run
// backwards, and the exact sequence of events.
TEST(EventLogRegistration, APassIsRecordedInTheOrderItIsRaised) {
    RecordedCourt court;
    court.Step();
    court.A().ShootBall(court.B(), false, true);
    // The wait watches the log's own text. OnBallReceivedByPerson comes after the event waited
    // for, so it has to be in the log by the time the wait ends.
    ASSERT_TRUE(court.RunUntil(
        [&] { return court.out.str().find("Shooter.OnBallReceived") != std::string::npos; }, 60 * 5));

    std::vector<std::string> names;
    std::int64_t lastFrame = 0;
    double lastTime = 0.0;
    nlohmann::ordered_json received;
    for (const auto& line : court.Parsed()) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : line.items())
            keys.push_back(key);
        EXPECT_THAT(keys, ElementsAre("frame", "time", "realTime", "event", "args"));
        // Equal values are allowed, since several events can fall in one frame.
        EXPECT_GE(line["frame"].get<std::int64_t>(), lastFrame);
        EXPECT_GE(line["time"].get<double>(), lastTime);
        lastFrame = line["frame"];
        lastTime = line["time"];
        names.push_back(line["event"]);
        // The name check below allows this event just once, so these are the arguments of the one
        // reception.
        if (line["event"] == "Shooter.OnBallReceived") received = line["args"];
    }
    EXPECT_THAT(names, ElementsAre("Shooter.OnShotStartedTowardsShooter", "GameFxEvents.OnBallLeftHand",
                                   "Shooter.OnBallLeftHand", "GameFxEvents.OnPersonJump",
                                   "Shooter.OnBallReceived", "GameFxEvents.OnBallReceivedByPerson"));
    // The court's ball has counted no pass yet, so this is the first possession.
    EXPECT_EQ(received.dump(), R"({"shooter":"Shooter_B","perfectShot":false,"initialReceiver":true})");
}

// Compares listener counts before, during and after a log's life. The counts are taken as
// differences because the court may have listeners of its own on the same events.
TEST(EventLogRegistration, TheLogAddsOneListenerPerEventAndTakesItAwayAgain) {
    Court court;
    const auto counts = [] {
        return std::vector<std::size_t>{Shooter::OnBallReceived.Count(), GameFxEvents::OnBallLeftHand.Count(),
                                        Commons::Levels::LevelEvents::OnLevelStarted.Count(),
                                        Ball::OnShotFailed.Count(),
                                        GameFxEvents::OnDunkEventStateUpdated.Count()};
    };
    const std::vector<std::size_t> before = counts();
    {
        // The inner scope ends the log before the last count, and declaring the registry and the
        // stream first keeps them alive until the log is gone.
        eng::TypeRegistry types;
        Vantrel::RegisterAllTypes(types);
        std::ostringstream out;
        eng::EventLog log(out, types);
        Vantrel::RegisterAllEvents(log);
        // The fifth count, for the per-frame bar update, must not grow: that event gets no
        // listener from the log.
        EXPECT_THAT(counts(),
                    ElementsAre(before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1, before[4]));
    }
    EXPECT_EQ(counts(), before);
}

}  // namespace
}  // namespace quellon::gameplay_testing
