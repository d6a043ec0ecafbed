/*
 * Spaces haptic pulses over game time. Trigger either plays a request at once or queues it with
 * its time, and UpdateFrame drains the queue as the spacing allows; both record the play time in
 * mostRecentTrigger, which the next check measures against. Setup has to come first, since
 * triggering, draining and playing do nothing until isInitialized is set.
 */
#include "game/services/selective_haptic_trigger.h"

#include "engine/time/time.h"
#include "platform/haptics/haptic_device.h"
#include "platform/settings/stored_settings.h"

float SelectiveHapticTrigger::Now() {
    return static_cast<float>(eng::Time::GameTime());
}

void SelectiveHapticTrigger::Setup(Settings newSettings) {
    settings = newSettings;
    queuedTriggers.clear();
    hapticDisabled = eng::platform::StoredSettings::Instance().GetInt(HAPTIC_DISABLED_KEY, 0) != 0;
    isInitialized = true;
}

void SelectiveHapticTrigger::Trigger(eng::platform::FeedbackType type) {
    if (!isInitialized || hapticDisabled) return;
    const float now = Now();
    // Anything already waiting goes first, so order holds even when enough time has passed.
    if (queuedTriggers.empty() && now - mostRecentTrigger > settings.LeastConsecutiveTimeToTrigger()) {
        Play(type, now);
        mostRecentTrigger = now;
        return;
    }
    queuedTriggers.push_back({type, now});
}

void SelectiveHapticTrigger::UpdateFrame() {
    if (!isInitialized) return;
    HapticContainer next;
    float now = 0.0f;
    while (true) {
        if (queuedTriggers.empty()) return;
        now = Now();
        // Checked before anything is popped, so a request that must still wait keeps its place at
        // the front.
        if (now - mostRecentTrigger <= settings.LeastConsecutiveTimeToTrigger()) return;
        next = queuedTriggers.front();
        queuedTriggers.pop_front();
        // With the default latency of 1 s, a request made at 10.0 still plays at 10.9 but is
        // dropped at 11.0. A dropped request is already off the queue, and the loop goes on to the
        // next.
        if (now - next.time < settings.GreatestLatency()) break;
    }
    mostRecentTrigger = now;
    Play(next.type, now);
}

void SelectiveHapticTrigger::Play(eng::platform::FeedbackType type, float /*time*/) {
    if (!isInitialized) return;
    eng::platform::HapticDevice::Instance().Trigger(type);
}

void SelectiveHapticTrigger::ToggleHaptic() {
    hapticDisabled = !hapticDisabled;
    eng::platform::StoredSettings& stored = eng::platform::StoredSettings::Instance();
    stored.SetInt(HAPTIC_DISABLED_KEY, hapticDisabled ? 1 : 0);
    // Written at once: a phone may end the app without warning.
    stored.Save();
}

void SelectiveHapticTrigger::Kill() {
    // Leaves isInitialized set, so later requests are still accepted.
    queuedTriggers.clear();
}
