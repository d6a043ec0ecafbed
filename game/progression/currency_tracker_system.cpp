/*
 * Turns what the player does in one level into coins. Gameplay calls raise a pass counter and set
 * scoring flags, while level events drive the rest: creation clears the tracker, the resulting
 * event stores whether the level was won, and the resulted event pays. Payment therefore relies on
 * resulting being raised before resulted. The amount paid and the Total line come from the same
 * calculation, so they match while the tracker and the mission status stay unchanged.
 */
#include "game/progression/currency_tracker_system.h"

#include <cmath>

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "engine/core/format.h"
#include "game/init/game_systems.h"

namespace quellon {

using Commons::Levels::LevelEvents;
using Vantrel::Init::GameSystems;

void CurrencyTrackerSystem::Initialize(const Settings& settings) {
    this->settings = settings;
    ResetTracker();
    // The registry keeps one tracker for the process: a later start-up replaces its subscriptions, as a
    // re-created system's would be.
    subscriptions_.ReleaseAll();
    // The handlers capture this, so the tracker must stay at the same address while they are
    // subscribed.
    subscriptions_.Add(LevelEvents::OnLevelCreated.Subscribe([this](int index) { LevelCreated(index); }));
    subscriptions_.Add(LevelEvents::OnLevelResulting.Subscribe(
        [this](int index, bool success) { LevelResulting(index, success); }));
    subscriptions_.Add(LevelEvents::OnLevelResulted.Subscribe(
        [this](int index, bool success) { LevelResulted(index, success); }));
}

void CurrencyTrackerSystem::PassReceived(bool perfectPass) {
    if (perfectPass) ++perfectPassCount;
}

void CurrencyTrackerSystem::DunkScored(bool isAmazingDunk, bool isBackBoardBreaker) {
    // The flags remember that a kind of dunk happened, not how often: two cool dunks pay once. A
    // dunk that is both amazing and a backboard breaker sets only the breaker flag, so by default
    // it pays 50, not 80.
    if (isBackBoardBreaker)
        scoredBackboardBreaker = true;
    else if (isAmazingDunk)
        scoredAmazingDunk = true;
    else
        scoredCoolDunk = true;
}

void CurrencyTrackerSystem::ShotScored(bool isLongRange) {
    if (isLongRange) scoredLongShot = true;
}

bool CurrencyTrackerSystem::MissionComplete() const {
    // Asked afresh on each call rather than stored, so the answer belongs to whichever mission the
    // mission system holds at that moment.
    return GameSystems::MissionSystem()->MissionStatusAtLevelEnd();
}

// With the default settings, three perfect passes, a cool dunk and a won level give 30 + 15 + 50 =
// 95, or 190 with the mission complete. A lost level drops only the level gain.
int CurrencyTrackerSystem::CalculateTrackedCurrency() const {
    int base = perfectPassCount * settings.perfectPassCurrencyGain;
    if (levelCompleted) base += settings.levelPassCurrencyGain;
    if (scoredBackboardBreaker) base += settings.backboardBreakerDunkCurrencyGain;
    if (scoredAmazingDunk) base += settings.amazingDunkCurrencyGain;
    if (scoredCoolDunk) base += settings.coolDunkCurrencyGain;
    if (scoredLongShot) base += settings.longShotCurrencyGain;
    const float factor = MissionComplete() ? settings.missionCompleteMultiplier : 1.0f;
    // Single precision on purpose: 1.15 × 20 rounds to 23 in float, where a double would floor to 22.
    const float reward = factor * static_cast<float>(base);
    return static_cast<int>(std::floor(reward));
}

std::vector<CurrencyTrackerSystem::TrackedDatum> CurrencyTrackerSystem::GetTrackedCurrencyData() const {
    using eng::Text;
    std::vector<TrackedDatum> lines;
    const auto coins = [&lines](std::string description, int value) {
        lines.push_back({DataType::Currency, std::move(description), Text::Int(value)});
    };
    if (levelCompleted) coins("Level Completed", settings.levelPassCurrencyGain);
    if (perfectPassCount > 0) {
        coins("Perfect Pass ( " + Text::Int(perfectPassCount) + " )",
              perfectPassCount * settings.perfectPassCurrencyGain);
    }
    if (scoredBackboardBreaker) coins("Backboard Breaker", settings.backboardBreakerDunkCurrencyGain);
    if (scoredAmazingDunk) coins("Amazing Dunk", settings.amazingDunkCurrencyGain);
    if (scoredCoolDunk) coins("Cool Dunk", settings.coolDunkCurrencyGain);
    if (scoredLongShot) coins("Long Shot", settings.longShotCurrencyGain);
    // With no coin line the base is 0 and doubling it changes nothing, so the multiplier line is
    // left out.
    if (!lines.empty() && MissionComplete()) {
        lines.push_back({DataType::MissionMultiplier, "Mission Clear",
                         "x" + Text::Shortest(settings.missionCompleteMultiplier)});
    }
    // These two lines close the list even when nothing was earned; the total then reads 0.
    lines.push_back({DataType::Dummy, "", ""});
    lines.push_back({DataType::Total, "Total", Text::Int(CalculateTrackedCurrency())});
    return lines;
}

void CurrencyTrackerSystem::ResetTracker() {
    levelCompleted = false;
    perfectPassCount = 0;
    scoredBackboardBreaker = false;
    scoredAmazingDunk = false;
    scoredCoolDunk = false;
    scoredLongShot = false;
}

void CurrencyTrackerSystem::LevelCreated(int /*levelIndex*/) {
    ResetTracker();
}

void CurrencyTrackerSystem::LevelResulting(int /*levelIndex*/, bool success) {
    levelCompleted = success;
}

// The success argument is ignored here because the win already counts through levelCompleted.
void CurrencyTrackerSystem::LevelResulted(int /*levelIndex*/, bool /*success*/) {
    Commons::Init::BaseGameSystems::CurrencySystem()->AddSoftCurrency(CalculateTrackedCurrency(), false);
}

}  // namespace quellon
