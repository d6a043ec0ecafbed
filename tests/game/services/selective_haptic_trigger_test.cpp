/*
 * Exercises the haptic trigger through game time that the tests step by hand, with a recorder
 * standing where the device would be. A request plays at once when nothing waits and the last
 * pulse is far enough back; otherwise it queues, and UpdateFrame releases it later. Requests that
 * wait too long are dropped. The on/off choice lives in the stored settings and is read by Setup,
 * which has to run before any request is honoured.
 */
#include "game/services/selective_haptic_trigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/data_directory.h"
#include "platform/settings/stored_settings.h"
#include "support/recording_haptics.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

using eng::platform::FeedbackType;
using eng::platform::StoredSettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The trigger set up with default settings a frame into the game, pulses going to a recording device.
class SelectiveHapticTriggerTest : public ::testing::Test {
  protected:
    SelectiveHapticTriggerTest() {
        // Before the stored settings are first read.
        eng::platform::DataDirectory::Set(temp.Path());
        world.Step();
        trigger.Setup({});
    }

    // Advances game time by `seconds` in frames of at most 0.1 s, without draining the queue.
    void Wait(double seconds) {
        // The tolerance absorbs rounding: five subtractions of 0.1 from 0.5 leave about 3e-17,
        // which would otherwise cost an extra, almost empty frame.
        while (seconds > 1e-9) {
            const double step = std::min(seconds, 0.1);
            world.Step(1, step);
            seconds -= step;
        }
    }
    // One frame as the level controller runs it.
    void Frame(double dt = testsupport::TestWorld::kFrame) {
        // Time moves first, so UpdateFrame judges spacing and age against the new frame.
        world.Step(1, dt);
        trigger.UpdateFrame();
    }

    // Declaration order matters: the directory and the world exist before the trigger instance is
    // fetched and before the constructor body uses them.
    testsupport::TempDir temp;
    testsupport::TestWorld world;
    testsupport::RecordingHaptics haptics;
    SelectiveHapticTrigger& trigger = *SelectiveHapticTrigger::Instance();
};

TEST_F(SelectiveHapticTriggerTest, ASecondRequestInTheSameFrameWaitsForTheSpacing) {
    trigger.Trigger(FeedbackType::ImpactHeavy);
    trigger.Trigger(FeedbackType::ImpactMedium);
    trigger.UpdateFrame();
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy));

    // 4 ms after the first pulse is still too close; the next frame brings the gap to 24 ms, which
    // is enough.
    Frame(0.004);
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy));
    Frame(0.02);
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy, FeedbackType::ImpactMedium));
}

TEST_F(SelectiveHapticTriggerTest, AStaleRequestIsDroppedAndTheNextOnePlaysInTheSameFrame) {
    trigger.Trigger(FeedbackType::ImpactHeavy);
    trigger.Trigger(FeedbackType::ImpactLight);
    Wait(0.5);
    trigger.Trigger(FeedbackType::ImpactMedium);
    Wait(0.7);

    // By now ImpactLight has waited 1.2 s and ImpactMedium 0.7 s, and the age limit lies between
    // the two. Dropping the stale one does not use up the frame's pulse, so ImpactMedium plays in
    // the same call.
    trigger.UpdateFrame();
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy, FeedbackType::ImpactMedium));
    // A further frame confirms that the dropped request is gone, not merely postponed.
    Frame();
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy, FeedbackType::ImpactMedium));
}

TEST_F(SelectiveHapticTriggerTest, KeepsRequestOrderAndPlaysOnePulsePerFrame) {
    trigger.Trigger(FeedbackType::ImpactHeavy);
    trigger.Trigger(FeedbackType::ImpactLight);
    Wait(0.1);
    // Long enough since the last pulse, yet something is waiting: this one queues behind it.
    trigger.Trigger(FeedbackType::ImpactMedium);
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy));

    // Both calls fall at the same game time: the first plays ImpactLight, and the second must hold
    // ImpactMedium back until time has moved on.
    trigger.UpdateFrame();
    trigger.UpdateFrame();
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy, FeedbackType::ImpactLight));
    Frame();
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy, FeedbackType::ImpactLight,
                                              FeedbackType::ImpactMedium));
}

TEST_F(SelectiveHapticTriggerTest, SwitchedOffNothingPlaysOrQueuesAndSwitchingBackReplaysNothing) {
    trigger.ToggleHaptic();
    EXPECT_TRUE(trigger.HapticDisable());
    // Written through to the file, so the choice outlives the run.
    EXPECT_EQ(StoredSettings(temp.Path()).GetInt(SelectiveHapticTrigger::HAPTIC_DISABLED_KEY, -1), 1);

    trigger.Trigger(FeedbackType::ImpactHeavy);
    Frame();
    // Requested while off and switched on before the next frame: had it been queued, the two
    // frames below would play it.
    trigger.Trigger(FeedbackType::ImpactMedium);
    trigger.ToggleHaptic();
    EXPECT_FALSE(trigger.HapticDisable());
    EXPECT_EQ(StoredSettings(temp.Path()).GetInt(SelectiveHapticTrigger::HAPTIC_DISABLED_KEY, -1), 0);
    Frame();
    Frame();
    EXPECT_THAT(haptics.Pulses(), IsEmpty());

    trigger.Trigger(FeedbackType::ImpactLight);
    EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactLight));
}

TEST_F(SelectiveHapticTriggerTest, SetupReadsTheStoredChoice) {
    struct Case {
        std::optional<int> stored;
        bool disabled;
    };
    // No stored value means enabled, and 2 shows that disabling is not tied to the value 1.
    const std::vector<Case> cases{{std::nullopt, false}, {0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        StoredSettings& stored = StoredSettings::Instance();
        if (c.stored) {
            stored.SetInt(SelectiveHapticTrigger::HAPTIC_DISABLED_KEY, *c.stored);
        } else {
            stored.DeleteKey(SelectiveHapticTrigger::HAPTIC_DISABLED_KEY);
        }
        // The stored value was changed behind the trigger's back, so Setup has to run again to
        // pick it up.
        trigger.Setup({});
        EXPECT_EQ(trigger.HapticDisable(), c.disabled) << (c.stored ? *c.stored : -1);

        haptics.Clear();
        // Puts enough distance to the preceding case's pulse; otherwise the request could queue
        // and the count would be 0 for the wrong reason.
        Wait(0.1);
        trigger.Trigger(FeedbackType::ImpactHeavy);
        EXPECT_EQ(haptics.Pulses().size(), c.disabled ? 0u : 1u) << (c.stored ? *c.stored : -1);
    }
}

TEST_F(SelectiveHapticTriggerTest, KillAndANewSetupDropWhatIsWaiting) {
    // Kill goes first, and no Setup follows it before the second pass, so that pass also shows
    // that a killed trigger still plays new requests.
    for (const bool bySetup : {false, true}) {
        Wait(0.1);
        haptics.Clear();
        trigger.Trigger(FeedbackType::ImpactHeavy);
        trigger.Trigger(FeedbackType::ImpactMedium);
        if (bySetup) {
            trigger.Setup({});
        } else {
            trigger.Kill();
        }
        // One default frame is enough spacing for a waiting pulse, so ImpactMedium would play here
        // if it had survived.
        Frame();
        EXPECT_THAT(haptics.Pulses(), ElementsAre(FeedbackType::ImpactHeavy)) << (bySetup ? "Setup" : "Kill");
    }
}

// Uses no fixture, because the fixture's constructor already calls Setup. Both entry points,
// Trigger and Play, are tried, and the later UpdateFrame shows that nothing was queued either.
TEST(SelectiveHapticTriggerBeforeSetupTest, IgnoresEveryRequest) {
    testsupport::TestWorld world;
    testsupport::RecordingHaptics haptics;
    SelectiveHapticTrigger& trigger = *SelectiveHapticTrigger::Instance();
    world.Step();
    trigger.Trigger(FeedbackType::ImpactHeavy);
    trigger.Play(FeedbackType::ImpactHeavy, 0.0f);
    world.Step();
    trigger.UpdateFrame();
    EXPECT_THAT(haptics.Pulses(), IsEmpty());
}

}  // namespace
