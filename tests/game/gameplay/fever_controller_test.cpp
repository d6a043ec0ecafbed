/*
 * Drives the fever meter by hand and compares the events it raises, and their order, with expected
 * text. Make builds an enabled controller, passes fill it, and Update drains it once fever runs.
 * FeverRecorder listens to static events, so it hears only what is raised after it is built; the
 * tests choose where to create it in order to skip or catch the set-up events. With the default
 * settings a perfect pass adds 0.4, a normal one 0.25, and fever lasts 3 seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/events/subscription.h"
#include "game/gameplay/fever_controller.h"
#include "game/gameplay/game_fx_events.h"
#include "game/ui/ui_fx_events.h"

namespace fever_controller_test {

using quellon::FeverController;
using Names = std::vector<std::string>;

// Every event the meter raises, in order, with its argument.
class FeverRecorder {
  public:
    // The handlers capture this, so a recorder has to stay where it was built for as long as it is
    // subscribed.
    FeverRecorder() {
        Add(quellon::UIFxEvents::OnFeverBarStepFill, "step");
        Add(FeverController::OnFeverPercentageUpdated, "percent");
        Add(FeverController::OnFeverActivated, "activated");
        subscriptions.Add(
            quellon::UIFxEvents::OnFeverBarIsFull.Subscribe([this] { events.push_back("full"); }));
        subscriptions.Add(
            quellon::GameFxEvents::OnFeverStarted.Subscribe([this] { events.push_back("started"); }));
        subscriptions.Add(
            quellon::GameFxEvents::OnFeverEnded.Subscribe([this] { events.push_back("hub ended"); }));
        subscriptions.Add(FeverController::OnFeverEnded.Subscribe([this] { events.push_back("ended"); }));
    }

    Names events;

  private:
    // The name is captured by value because the handler outlives this call. A value of 0.5 for
    // "percent" is logged as "percent 0.5".
    void Add(eng::Event<float>& event, std::string name) {
        subscriptions.Add(event.Subscribe(
            [this, name](float value) { events.push_back(name + " " + eng::Text::Shortest(value)); }));
    }
    // Declared after the list, so the subscriptions are destroyed first and no handler can write
    // to a list that is gone.
    eng::SubscriptionSet subscriptions;
};

FeverController Make() {
    FeverController::Settings settings;
    settings.feverModeEnabled = true;
    FeverController fever;
    fever.Initialize(settings);
    return fever;
}

// The recorder must exist before Make, since both events are raised inside Initialize.
TEST(FeverControllerTest, InitialisingShowsAnEmptyMeter) {
    FeverRecorder recorder;
    const FeverController fever = Make();
    EXPECT_EQ(recorder.events, (Names{"step 0", "percent 0"}));
    EXPECT_FALSE(fever.FeverActive());
}

TEST(FeverControllerTest, PassesFillTheMeterUntilFeverStarts) {
    struct Case {
        const char* name;
        std::vector<bool> perfect;  // one pass each
        bool active;
    };
    const Case cases[] = {
        {"three perfect: 0.4, 0.8, 1.2", {true, true, true}, true},
        {"four normal reach exactly 1", {false, false, false, false}, true},
        {"perfect, perfect, normal: 1.05", {true, true, false}, true},
        {"three normal stay below", {false, false, false}, false},
        {"two perfect stay below", {true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeverController fever = Make();
        for (std::size_t i = 0; i < c.perfect.size(); ++i) {
            // Checked ahead of each pass, so fever may start on the last pass of a case but no
            // earlier.
            EXPECT_FALSE(fever.FeverActive()) << "before pass " << i;
            fever.OnPassReceived(c.perfect[i]);
        }
        EXPECT_EQ(fever.FeverActive(), c.active);
        // The fill stops at 1 even when the passes add up to more, as with 0.4 * 3 = 1.2.
        if (c.active) {
            EXPECT_EQ(fever.FeverFillPercent(), 1.0f);
        }
    }
}

TEST(FeverControllerTest, ActivationAndEndRaiseTheirEventsInOrder) {
    FeverController fever = Make();
    fever.OnPassReceived(false);
    fever.OnPassReceived(false);
    fever.OnPassReceived(false);
    // Created after three normal passes (0.75), so the log holds only what the fourth one raises.
    FeverRecorder recorder;
    fever.OnPassReceived(false);
    EXPECT_EQ(recorder.events, (Names{"full", "started", "activated 3", "step 1", "percent 1"}));

    recorder.events.clear();
    // Half of the 3 seconds leaves the meter at 0.5. The next update overshoots the remaining 1.5
    // by half a second and must report 0, not a negative fill.
    fever.Update(1.5f);
    EXPECT_EQ(recorder.events, (Names{"step 0.5", "percent 0.5"}));
    recorder.events.clear();
    fever.Update(2.0f);
    EXPECT_EQ(recorder.events, (Names{"hub ended", "ended", "step 0", "percent 0"}));
    EXPECT_FALSE(fever.FeverActive());
    recorder.events.clear();
    fever.Update(1.0f);
    EXPECT_TRUE(recorder.events.empty()) << "nothing happens while fever is off";
}

// Three perfect passes start fever and 1.5 seconds drain it to 0.5. A further perfect pass, worth
// 0.4 while the meter is filling, must neither move it nor raise anything.
TEST(FeverControllerTest, PassesDuringFeverAddNothing) {
    FeverController fever = Make();
    for (int i = 0; i < 3; ++i)
        fever.OnPassReceived(true);
    fever.Update(1.5f);
    FeverRecorder recorder;
    fever.OnPassReceived(true);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FLOAT_EQ(fever.FeverFillPercent(), 0.5f);
}

TEST(FeverControllerTest, FeverLastsItsDurationInTheFramesItIsGiven) {
    // The ball hands over real frame time, so at a time scale of 0.1 fever still lasts 3 s of frames.
    FeverController fever = Make();
    for (int i = 0; i < 3; ++i)
        fever.OnPassReceived(true);
    int frames = 0;
    // 3 seconds at 60 frames each is 180 updates; one frame either way allows for rounding in the
    // repeated subtraction. The cap of 1000 ends the loop if fever never does.
    while (fever.FeverActive() && frames < 1000) {
        fever.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1);
    // Draining starts from full again on the next fever.
    for (int i = 0; i < 4; ++i)
        fever.OnPassReceived(false);
    EXPECT_TRUE(fever.FeverActive());
}

}  // namespace fever_controller_test
