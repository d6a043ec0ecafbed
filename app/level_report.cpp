/*
 * Turns the game's events into one record per level. A level start resets the working record,
 * gameplay events then count passes and overwrite the name of the latest ending, and the player's
 * result closes the record and appends it to the list. The reward comes later, when the level's
 * result is announced, and goes into the record just appended, so the result has to arrive before
 * the announcement. The JSON output works from the finished records alone and sums its totals from
 * them on each call.
 */
#include "app/level_report.h"

#include <nlohmann/json.hpp>

#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/shooter.h"
#include "game/init/game_systems.h"

namespace vantrel::app {

using quellon::Shooter;

LevelReport::LevelReport() {
    using quellon::Commons::Levels::LevelEvents;
    using quellon::Commons::Player::PlayerEntity;
    // The handlers capture this, so the report must stay at one address while they are subscribed.
    // The subscription set is the last member declared and is therefore destroyed first, before
    // the fields the handlers write to.
    subscriptions_.Add(LevelEvents::OnLevelStarted.Subscribe([this](int index) { Start(index); }));
    subscriptions_.Add(LevelEvents::OnLevelResulted.Subscribe([this](int index, bool) {
        // Counted before Paid checks anything, so the count can exceed the number of records when
        // a result is announced for a level that has none.
        ++resultsAnnounced_;
        Paid(index);
    }));
    subscriptions_.Add(Shooter::OnBallReceived.Subscribe([this](Shooter&, bool perfect, bool initial) {
        // The opening possession is skipped even if it is flagged perfect. An initial catch
        // followed by perfect, perfect and plain ones gives 3 passes, 2 of them perfect.
        if (!playing_ || initial) return;
        ++current_.passes;
        if (perfect) ++current_.perfectPasses;
    }));
    // The controller hears each ending after this report does, so the last one heard before the
    // player's result is the one that decided it.
    subscriptions_.Add(Shooter::OnShotTimerExceeded.Subscribe(
        [this](Shooter&) { Candidate("Shooter.OnShotTimerExceeded"); }));
    subscriptions_.Add(
        Shooter::OnDunkFailed.Subscribe([this](Shooter&) { Candidate("Shooter.OnDunkFailed"); }));
    subscriptions_.Add(quellon::Blocker::OnShotReceived.Subscribe(
        [this](quellon::Blocker&) { Candidate("Blocker.OnShotReceived"); }));
    subscriptions_.Add(
        quellon::Obstacle::OnShotBlocked.Subscribe([this] { Candidate("Obstacle.OnShotBlocked"); }));
    subscriptions_.Add(
        quellon::Hoop::OnShotScored.Subscribe([this](bool) { Candidate("Hoop.OnShotScored"); }));
    subscriptions_.Add(quellon::Hoop::OnShotFailed.Subscribe([this] { Candidate("Hoop.OnShotFailed"); }));
    subscriptions_.Add(quellon::Ball::OnShotFailed.Subscribe([this] { Candidate("Ball.OnShotFailed"); }));
    subscriptions_.Add(quellon::LevelController::OnLevelFailedFromMissionNotComplete.Subscribe(
        [this] { Candidate("LevelController.OnLevelFailedFromMissionNotComplete"); }));
    subscriptions_.Add(PlayerEntity::OnPlayerCompletedLevel.Subscribe([this] { Result(true); }));
    subscriptions_.Add(PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { Result(false); }));
}

void LevelReport::Start(int index) {
    // The whole record is replaced, so a level that was started but never reached a result leaves
    // nothing behind. The scene name stays empty if no level controller exists yet.
    current_ = Level{};
    current_.index = index;
    if (const auto* level = eng::FindFirst<quellon::LevelController>())
        current_.scene = level->GetObject().GetScene().Name();
    playing_ = true;
    lastEnding_ = "";
    startGame_ = eng::Time::GameTime();
    startReal_ = eng::Time::RealTimeSinceStartup();
}

// A later ending overwrites an earlier one, and those heard between levels are dropped. Only the
// pointer is kept, so the argument must outlive the level; the callers above pass string literals.
void LevelReport::Candidate(const char* ending) {
    if (playing_) lastEnding_ = ending;
}

void LevelReport::Result(bool won) {
    // Only the first result after a start counts. Clearing the flag also stops passes and endings
    // from changing anything until the next start.
    if (!playing_) return;
    playing_ = false;
    current_.won = won;
    current_.ending = lastEnding_;
    current_.gameSeconds = eng::Time::GameTime() - startGame_;
    current_.realSeconds = eng::Time::RealTimeSinceStartup() - startReal_;
    auto* missions = quellon::Vantrel::Init::GameSystems::MissionSystem();
    current_.mission = missions->MissionName();
    current_.missionComplete = missions->MissionStatusAtLevelEnd();
    // Appended with reward 0 and no breakdown; Paid fills both in on this stored copy, not on
    // current_.
    levels_.push_back(current_);
    // The index is zero-based and the log counts from one: index 7 is logged as level 8, while the
    // JSON keeps 7.
    eng::Log::Info("[Report] Level " + std::to_string(current_.index + 1) + " (" + current_.scene + ") " +
                   (won ? "won" : "lost") + " by " + current_.ending + ": " +
                   std::to_string(current_.passes) + " passes, " + std::to_string(current_.perfectPasses) +
                   " perfect, " + eng::Text::Fixed(current_.gameSeconds, 2) + " game s; mission \"" +
                   current_.mission + "\" " + (current_.missionComplete ? "complete" : "not complete"));
}

// The tracker keeps the level's values until the next level is created, so they can be read here.
void LevelReport::Paid(int index) {
    // Only the newest record can be paid. With no record yet, or one for another index, the
    // announcement changes nothing here.
    if (levels_.empty() || levels_.back().index != index) return;
    const quellon::CurrencyTrackerSystem& tracker =
        *quellon::Vantrel::Init::GameSystems::CurrencyTrackerSystem();
    Level& level = levels_.back();
    level.reward = tracker.CalculateTrackedCurrency();
    // Cleared first, so a repeated announcement replaces the lines instead of doubling them.
    level.breakdown.clear();
    for (const quellon::CurrencyTrackerSystem::TrackedDatum& line : tracker.GetTrackedCurrencyData()) {
        if (line.dataType != quellon::CurrencyTrackerSystem::DataType::Dummy)
            level.breakdown.push_back(line.description + " " + line.value);
    }
}

void LevelReport::WriteJson(std::ostream& out) const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    int won = 0;
    int passes = 0;
    int perfect = 0;
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    int missionsComplete = 0;
    long long reward = 0;
    for (const Level& level : levels_) {
        // Each inner pair begins with a string, which makes the JSON library build an object from
        // the list; the ordered type keeps the keys in the order written here.
        levels.push_back({{"index", level.index},
                          {"scene", level.scene},
                          {"outcome", level.won ? "won" : "lost"},
                          {"ending", level.ending},
                          {"passes", level.passes},
                          {"perfectPasses", level.perfectPasses},
                          {"gameSeconds", level.gameSeconds},
                          {"realSeconds", level.realSeconds},
                          {"mission", level.mission},
                          {"missionComplete", level.missionComplete},
                          {"reward", level.reward},
                          {"breakdown", level.breakdown}});
        won += level.won ? 1 : 0;
        passes += level.passes;
        perfect += level.perfectPasses;
        gameSeconds += level.gameSeconds;
        realSeconds += level.realSeconds;
        missionsComplete += level.missionComplete ? 1 : 0;
        reward += level.reward;
    }
    // Losses are derived: 3 records with 2 won give 1 lost. With no records, the array is empty
    // and every total is 0.
    const nlohmann::ordered_json report{{"levels", levels},
                                        {"totals",
                                         {{"levels", levels_.size()},
                                          {"won", won},
                                          {"lost", static_cast<int>(levels_.size()) - won},
                                          {"passes", passes},
                                          {"perfectPasses", perfect},
                                          {"gameSeconds", gameSeconds},
                                          {"realSeconds", realSeconds},
                                          {"missionsComplete", missionsComplete},
                                          {"reward", reward}}}};
    // The dump throws if a string is not valid UTF-8, and does so before anything reaches the
    // stream.
    out << report.dump(2) << '\n';
}

}  // namespace vantrel::app
