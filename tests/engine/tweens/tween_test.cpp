/*
 * Checks the life of a tween: which clock it runs on, when it starts counting, how it ends and who
 * hears of it. Tests build tweens through handles, step the world in frames of 1/8 s, and compare
 * the animated value and a journal of completions with figures worked out from the frame count. A
 * tween is bound to a target object, which decides what KillAll reaches and when the tween dies.
 * Sequences take over the tweens appended to them and play them in turn once Play is called.
 */
#include "engine/tweens/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/tweens/transform_tweens.h"
#include "support/test_world.h"

namespace {

namespace tween = eng::tween;
using testsupport::TestWorld;
using Journal = std::vector<std::string>;

// Frames of 1/8 s: tween times land exactly on frame boundaries.
constexpr double kDt = 0.125;

// Gives each test a fresh world, one target and an empty journal, so completions noted by one test
// cannot show up in another.
class TweenTest : public ::testing::Test {
  public:
    void Step(int frames = 1) { world.Step(frames, kDt); }

    // A float tween from 0 to 1 over `duration`, bound to `target`.
    tween::Handle Value(float& value, const eng::Object& target, float duration) {
        // The getter supplies the start value and the setter stores each new one. Both capture
        // `value` by reference, so the caller's float has to stay alive while the tween can still
        // update.
        return tween::To<float>(
            target, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, duration);
    }

    // Declared before `target`, because members are initialised in order and CreateObject needs a
    // world to put the object in.
    TestWorld world;
    eng::SceneObject& target = eng::CreateObject("Target");
    Journal journal;
};

TEST_F(TweenTest, RunsOnGameTimeWithTheDefaultEaseOutQuad) {
    float value = 0.0f;
    Value(value, target, 1.0f).OnComplete([&] { journal.push_back("done"); }, eng::CallbackOwner::Unowned());
    // Made outside a frame: the first frame counts.
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.75f);  // OutQuad at one half
    // Seven of the eight frames have passed, so the completion must still be waiting. The eighth
    // runs it, and the four frames after that must not run it again.
    Step(3);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(journal, Journal{"done"});
    Step(4);
    EXPECT_EQ(journal, Journal{"done"});
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
    struct Case {
        float scale;
        bool realTime;
        float afterFourFrames;  // linear, 1 s
    };
    const Case cases[] = {
        {1.0f, false, 0.5f}, {0.1f, false, 0.05f}, {0.0f, false, 0.0f},
        {0.1f, true, 0.5f},  {0.0f, true, 0.5f},
    };
    // Four frames are 0.5 s of real time. At scale 0.1 they give 0.05 s of game time and at scale
    // 0 none, but a real-time tween reaches 0.5 in both cases.
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.realTime ? " real" : " game"));
        eng::Time::SetScale(c.scale);
        Step();  // the scale applies from the next frame
        float value = 0.0f;
        tween::Handle handle =
            Value(value, target, 1.0f).SetEase(tween::Ease::Linear).SetRealTime(c.realTime);
        Step(4);
        EXPECT_NEAR(value, c.afterFourFrames, 1e-5f);
        // The tween writes to a float local to this pass of the loop, so it must stop before that
        // float goes out of scope.
        handle.Kill();
    }
}

TEST_F(TweenTest, MadeDuringAFrameStartsCountingOnTheNext) {
    // Makes its tween from inside a frame callback, on the first frame alone, so the test can tell
    // whether that frame's delta is counted.
    struct Maker final : eng::Component {
        float* value = nullptr;
        TweenTest* test = nullptr;
        void OnFrame() override {
            if (eng::Time::FrameCount() == 1) test->Value(*value, *this, 0.5f).SetEase(tween::Ease::Linear);
        }
    };
    float value = 0.0f;
    Maker* maker = target.AddComponent<Maker>();
    maker->value = &value;
    maker->test = this;
    Step();
    // Counting the frame in which it was made would already give 0.125 / 0.5 = 0.25 here. That
    // value is due one frame later.
    EXPECT_EQ(value, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    float value = 0.0f;
    Value(value, target, 1.0f).SetEase(tween::Ease::Linear).SetDelay(0.5f);
    // The delay of 0.5 s is four frames. Three have passed, so the value can still be changed from
    // outside before the tween reads its start.
    Step(3);
    EXPECT_EQ(value, 0.0f);
    value = -1.0f;  // moved by someone else while the tween waits
    Step();         // the delay ends: it starts from there
    EXPECT_EQ(value, -1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.0f);  // half way from -1 to 1
    Step(4);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdateEvenWhenTimeStands) {
    eng::Time::SetScale(0.0f);
    Step();
    float value = 0.0f;
    // With the scale at 0 the frame's game delta is 0, so progress cannot come from elapsed time.
    // A tween of no length has to finish on its first update regardless.
    Value(value, target, 0.0f).OnComplete([&] { journal.push_back("done"); }, eng::CallbackOwner::Unowned());
    Step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, Journal{"done"});
}

TEST_F(TweenTest, SequencePlaysItsStepsInTurnWithTheirCompletions) {
    eng::Transform& transform = target.GetTransform();
    transform.SetLocalScale(eng::kZero3);
    tween::Sequence sequence;
    // The first step takes two frames from 0 to 1, giving 0.5 and 1. The second takes four frames
    // from 1 to 3, giving 1.5, 2, 2.5 and 3. The whole sequence therefore ends on frame six.
    sequence
        .Append(tween::Scale(transform, eng::kOne3, 0.25f)
                    .SetEase(tween::Ease::Linear)
                    .OnComplete([&] { journal.push_back("grown"); }, eng::CallbackOwner::Unowned()))
        .Append(tween::Scale(transform, {3, 3, 3}, 0.5f).SetEase(tween::Ease::Linear));
    tween::Handle played =
        sequence.Play().OnComplete([&] { journal.push_back("sequence"); }, eng::CallbackOwner::Unowned());

    Step();
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_EQ(journal, Journal{"grown"});
    // The second step starts from where the first ended.
    Step();
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.5f);
    Step(2);
    // Five of the six frames are done, so the sequence's own handle must still count as active.
    EXPECT_TRUE(played.IsActive());
    Step();
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 3.0f);
    EXPECT_EQ(journal, (Journal{"grown", "sequence"}));
    EXPECT_FALSE(played.IsActive());
}

TEST_F(TweenTest, ARunningTweenAppendedToASequenceStopsRunningOnItsOwn) {
    float value = 0.0f;
    tween::Handle alone = Value(value, target, 1.0f);
    tween::Sequence sequence;
    // Append takes the tween out of independent play and its old handle goes inactive. As Play is
    // never called on the sequence, the value must stay at 0.
    sequence.Append(alone);
    EXPECT_FALSE(alone.IsActive());
    Step(2);
    EXPECT_EQ(value, 0.0f);  // never played
    // The handle no longer stands for a running tween, so appending it a second time is an error.
    EXPECT_THROW(sequence.Append(alone), eng::InvalidOperationError);
}

TEST_F(TweenTest, RelativeRotationTurnsBeyondAFullCircle) {
    struct Case {
        float turn;       // degrees about the local depth axis
        int frames;       // of the 1 s tween
        float expectedZ;  // total angle from the start, degrees
    };
    // The angle is the turn times the elapsed fraction: 720 degrees after 3 of 8 frames is 270.
    // Interpolating between start and end orientations would fail here, because a full circle ends
    // in the orientation it began with and would show no motion.
    const Case cases[] = {{360.0f, 2, 90.0f},
                          {360.0f, 4, 180.0f},
                          {360.0f, 8, 360.0f},
                          {720.0f, 3, 270.0f},
                          {-360.0f, 2, -90.0f}};
    eng::Transform& transform = target.GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + " after " + std::to_string(c.frames));
        const eng::Quat start = eng::Euler({0, 0, 30});
        transform.SetLocalRotation(start);
        tween::Handle handle = tween::RotateBy(transform, {0, 0, c.turn}, 1.0f).SetEase(tween::Ease::Linear);
        Step(c.frames);
        // Compares a rotated direction and not the quaternions themselves, since q and -q describe
        // the same rotation and a full turn may change the sign.
        const eng::Vec3 right = eng::Rotate(transform.LocalRotation(), eng::kRight);
        const eng::Vec3 expected = eng::Rotate(eng::Euler({0, 0, 30 + c.expectedZ}), eng::kRight);
        EXPECT_NEAR(right.x, expected.x, 1e-5f);
        EXPECT_NEAR(right.y, expected.y, 1e-5f);
        handle.Kill();
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletionKillRunsNothing) {
    float completed = 0.0f;
    float killed = 0.0f;
    tween::Handle toComplete =
        Value(completed, target, 1.0f)
            .OnComplete([&] { journal.push_back("completed"); }, eng::CallbackOwner::Unowned());
    tween::Handle toKill =
        Value(killed, target, 1.0f)
            .OnComplete([&] { journal.push_back("killed"); }, eng::CallbackOwner::Unowned());
    Step(2);
    // Two of eight frames with OutQuad give 0.25 * 1.75 = 0.4375. Kill must leave the value there,
    // neither going on to 1 nor back to 0.
    const float killedAt = killed;
    // No frame is stepped before the checks below, so Complete has to write the end value and run
    // the completion during the call itself.
    toComplete.Complete();
    toKill.Kill();
    EXPECT_EQ(completed, 1.0f);
    EXPECT_EQ(killed, killedAt);
    EXPECT_EQ(journal, Journal{"completed"});
    EXPECT_FALSE(toComplete.IsActive());
    EXPECT_FALSE(toKill.IsActive());
    // Nothing more happens, however often it is asked.
    toComplete.Complete();
    toKill.Complete();
    Step(10);
    EXPECT_EQ(journal, Journal{"completed"});
    EXPECT_EQ(killed, killedAt);
}

TEST_F(TweenTest, CompleteOnASequenceRunsEveryRemainingStep) {
    float first = 0.0f;
    float second = 0.0f;
    tween::Sequence sequence;
    sequence
        .Append(Value(first, target, 1.0f)
                    .OnComplete([&] { journal.push_back("first"); }, eng::CallbackOwner::Unowned()))
        .Append(Value(second, target, 1.0f)
                    .OnComplete([&] { journal.push_back("second"); }, eng::CallbackOwner::Unowned()));
    tween::Handle played = sequence.Play();
    Step();
    // The first step is one eighth through and the second has not begun. Completing has to finish
    // both in order, each with its own completion.
    played.Complete();
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 1.0f);
    EXPECT_EQ(journal, (Journal{"first", "second"}));
}

TEST_F(TweenTest, KillAllStopsEveryTweenOnItsTargetOnly) {
    eng::SceneObject& other = eng::CreateObject("Other");
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    // The returned callback holds its own copy of the name, so it stays valid after this helper
    // has returned.
    const auto note = [this](std::string name) { return [this, name] { journal.push_back(name); }; };
    Value(a, target, 1.0f).OnComplete(note("a"), eng::CallbackOwner::Unowned());
    Value(b, target, 1.0f).SetDelay(5.0f).OnComplete(note("b"), eng::CallbackOwner::Unowned());
    tween::Sequence sequence;
    // The sequence's current step is on the other object and just a later step is on the target.
    // That is enough for KillAll to stop the whole sequence.
    sequence.Append(Value(c, other, 1.0f)).Append(Value(c, target, 1.0f));
    tween::Handle mixed = sequence.Play();
    tween::Handle untouched = Value(d, other, 1.0f);
    Step();

    tween::KillAll(target);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(mixed.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    const float aAt = a;
    // Twenty frames are 2.5 s, enough for the untouched 1 s tween to reach its end while the
    // killed one stays where it was.
    Step(20);
    EXPECT_EQ(a, aAt);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(d, 1.0f);
}

TEST_F(TweenTest, KillAllCanCompleteInstead) {
    float a = 0.0f;
    float b = 0.0f;
    Value(a, target, 1.0f).OnComplete([&] { journal.push_back("a"); }, eng::CallbackOwner::Unowned());
    Value(b, target, 1.0f)
        .SetDelay(1.0f)
        .OnComplete([&] { journal.push_back("b"); }, eng::CallbackOwner::Unowned());
    // Nothing has been stepped: one tween has not begun and the other is still in its delay.
    // Passing true jumps both to their ends, and the completions run in the order the tweens were
    // made.
    tween::KillAll(target, true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(journal, (Journal{"a", "b"}));
}

TEST_F(TweenTest, ATweenStartedByACompletionDuringKillAllLivesOn) {
    float value = 0.0f;
    tween::Handle next;
    // Each completion starting another would never end if KillAll took in what it starts.
    Value(value, target, 1.0f)
        .OnComplete([&] { next = Value(value, target, 1.0f); }, eng::CallbackOwner::Unowned());
    tween::KillAll(target, true);
    EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsFreedStopsSilently) {
    eng::SceneObject& doomed = eng::CreateObject("Doomed");
    eng::Transform& transform = doomed.GetTransform();
    tween::Handle move = tween::MoveLocal(transform, {10, 0, 0}, 1.0f)
                             .OnComplete([&] { journal.push_back("move"); }, eng::CallbackOwner::Unowned());
    tween::Handle completeLater = tween::Scale(transform, {2, 2, 2}, 1.0f);
    Step(2);
    eng::Destroy(doomed);
    // Destroy does not free the object at once, so the tweens may still run during this frame.
    Step();  // freed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    // The transform is gone by now. Completing must neither write the end value to it nor run the
    // completion.
    completeLater.Complete();
    move.Complete();
    Step(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ACompletionWhoseOwnerIsGoneIsSkipped) {
    auto owner = std::make_shared<int>(0);
    float value = 0.0f;
    Value(value, target, 0.25f).OnComplete([&] { journal.push_back("done"); }, owner);
    // Drops the last reference. Handing the owner to OnComplete must therefore not keep it alive,
    // or the completion would still run.
    owner.reset();
    Step(2);
    EXPECT_EQ(value, 1.0f);  // the tween itself belongs to its target
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOnTheSameTarget) {
    eng::Transform& transform = target.GetTransform();
    tween::Scale(transform, {2, 2, 2}, 0.25f)
        .OnComplete([&] { tween::Scale(transform, eng::kOne3, 0.25f).SetEase(tween::Ease::Linear); },
                    eng::CallbackOwner::Unowned());
    // The first tween ends on the second frame, and its completion makes the next one during that
    // frame. The new tween counts from the third frame, half way from 2 to 1, which is 1.5.
    Step(2);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 2.0f);
    Step();
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.5f);
    Step();
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 1.0f);
}

TEST_F(TweenTest, AThrowingCompletionIsReportedAndOthersGoOn) {
    float value = 0.0f;
    Value(value, target, 0.125f)
        .OnComplete([] { throw std::runtime_error("boom"); }, eng::CallbackOwner::Unowned());
    float other = 0.0f;
    // Made after the throwing tween and on the same target, so its progress shows that the
    // exception did not stop the rest of the frame's updates.
    tween::Handle next = Value(other, target, 1.0f);
    Step();
    EXPECT_EQ(world.World().EscapedCount(), 1);
    EXPECT_NE(world.World().FirstEscaped().find("boom"), std::string::npos);
    EXPECT_TRUE(next.IsActive());
    EXPECT_GT(other, 0.0f);
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveObject) {
    float value = 0.0f;
    // Deactivating the target is not the same as freeing it: the tween must still run for its two
    // frames and complete.
    target.SetActive(false);
    Value(value, target, 0.25f).OnComplete([&] { journal.push_back("done"); }, eng::CallbackOwner::Unowned());
    Step(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, Journal{"done"});
}

}  // namespace
