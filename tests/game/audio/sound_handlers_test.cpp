/*
 * Pins down which player calls each sound handler makes for each game or UI event. A handler is
 * built over a RecordingPlayer, which turns each call into a line of text, and is subscribed to
 * the static events. A test then raises events and compares the recorded lines with the expected
 * ones, including their order. Most tests are tables run by RunTable, which gives each case its
 * own world, player and handler. Tests that need to move the clock, catch an error or unsubscribe
 * use HandlerFixture directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/audio/ball_sounds.h"
#include "game/audio/dunk_sounds.h"
#include "game/audio/environment_sounds.h"
#include "game/audio/fever_sounds.h"
#include "game/audio/person_sounds.h"
#include "game/audio/ui_sounds.h"
#include "game/gameplay/game_fx_events.h"
#include "game/ui/ui_fx_events.h"
#include "support/test_world.h"

namespace sound_handlers_test {

using namespace quellon::Vantrel::Audio;
using Fx = quellon::GameFxEvents;
using Ui = quellon::UIFxEvents;
using Zone = quellon::ZoneSystem::ZoneType;
using Calls = std::vector<std::string>;

// Shortest drops needless decimals, so kAt prints as (1,2,3). The expected strings in the tables
// depend on this exact form.
std::string Where(eng::Vec3 at) {
    return "(" + eng::Text::Shortest(at.x) + "," + eng::Text::Shortest(at.y) + "," +
           eng::Text::Shortest(at.z) + ")";
}

// Writes every call down; loops get identities 1, 2, 3, ...
class RecordingPlayer final : public ISfxPlayer {
  public:
    // Delay and pitch are always written, even at 0 and 1, so a handler that passes an unexpected
    // value fails its case.
    void Play(std::string_view name, eng::Vec3 at, float delay, float pitch) override {
        calls.push_back("Play " + std::string(name) + " " + Where(at) + " delay " +
                        eng::Text::Shortest(delay) + " pitch " + eng::Text::Shortest(pitch));
    }
    int StartLoop(std::string_view name, eng::Vec3 at) override {
        // The identity is raised before it is written and returned, so the first loop reads "-> 1"
        // and its end reads "Stop 1".
        calls.push_back("Loop " + std::string(name) + " " + Where(at) + " -> " + std::to_string(++lastId));
        return lastId;
    }
    void StopLoop(int guid) override { calls.push_back("Stop " + std::to_string(guid)); }
    // Reset leaves lastId alone, so loops started after a reset carry on the numbering and cannot
    // be confused with earlier ones.
    void Reset() override { calls.push_back("Reset"); }

    Calls calls;
    int lastId = 0;
};

// Sets up one handler ready to hear events. The member order matters: the world exists before the
// owner is created in it, and the player exists before the handler that is given a reference to
// it. Destruction runs the other way, so the handler goes before its player, owner and world.
template <class Handler>
class HandlerFixture {
  public:
    // The subscription is tied to the owner through a weak reference, so the owner has to be
    // created before this body runs, which its place above the handler ensures.
    HandlerFixture() : handler(player) { handler.Subscribe(eng::WeakObject(&owner)); }

    testsupport::TestWorld world;
    eng::SceneObject& owner = eng::CreateObject("Sfx");
    RecordingPlayer player;
    Handler handler;
};

// One table row: the events to raise and the full list of calls they must cause. An empty list
// means the handler must stay silent.
struct Case {
    const char* name;
    std::function<void()> raise;
    Calls expected;
};

// Builds a new fixture for every row, so loop identities start again from 1 and state a handler
// remembers, such as the place of the last jump, does not leak into the next row.
template <class Handler>
void RunTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerFixture<Handler> fixture;
        // The events are static, so the row needs no reference to the handler: the fixture has
        // already subscribed it.
        c.raise();
        EXPECT_EQ(fixture.player.calls, c.expected);
    }
}

// Three different coordinates make a swapped or dropped one visible. A recorded (0,0,0) therefore
// means the handler did not use the position of the event.
const eng::Vec3 kAt{1.0f, 2.0f, 3.0f};

TEST(SoundHandlersTest, BallSoundsTable) {
    // The ground rows fix the threshold: a strength of 0.29 is silent and 0.3 plays. The three
    // audible or silent materials share the one Hit sound, and a strength of 90 leaves the pitch
    // at 1.
    RunTable<BallSounds>({
        {"left hand", [] { Fx::TriggerBallLeftHand(kAt); }, {"Play Pass (1,2,3) delay 0 pitch 1"}},
        {"caught",
         [] { Fx::TriggerBallReceivedByPerson(kAt, false, 2, 1); },
         {"Play Hold (1,2,3) delay 0 pitch 1"}},
        {"caught perfectly",
         [] { Fx::TriggerBallReceivedByPerson(kAt, true, 0, 0); },
         {"Play Perfect Pass (0,0,0) delay 0 pitch 1", "Play Hold (1,2,3) delay 0 pitch 1"}},
        {"ground 0.29 is silent",
         [] { Fx::TriggerBallHitGround(kAt, quellon::GroundMaterial::Wood, 0.29f); },
         {}},
        {"ground 0.3 plays",
         [] { Fx::TriggerBallHitGround(kAt, quellon::GroundMaterial::Concrete, 0.3f); },
         {"Play Hit (1,2,3) delay 0 pitch 1"}},
        {"ground beyond the hardest",
         [] { Fx::TriggerBallHitGround(kAt, quellon::GroundMaterial::Plastic, 90.0f); },
         {"Play Hit (1,2,3) delay 0 pitch 1"}},
        {"splash", [] { Fx::TriggerBallSplashedDown(kAt); }, {"Play Splash (1,2,3) delay 0 pitch 1"}},
        {"hoop scored",
         [] {
             // Entering plays the hit and starts loop 1. A scoring exit stops the loop and plays
             // Net and Success at the origin. The last Net, at (1,2,3), comes from the separate
             // net event, so the two Net lines have different causes.
             Fx::TriggerBallEnteredHoop(kAt);
             Fx::TriggerBallExitedHoop(kAt, true);
             Fx::TriggerBallHitNet(kAt);
         },
         {"Play Hoop Hit (1,2,3) delay 0 pitch 1", "Loop HoopLoop (1,2,3) -> 1", "Stop 1",
          "Play Net (0,0,0) delay 0 pitch 1", "Play Success (0,0,0) delay 0 pitch 1",
          "Play Net (1,2,3) delay 0 pitch 1"}},
        {"hoop missed",
         [] {
             // The same pair of events without a score: the exit stops the loop and adds no Net or
             // Success.
             Fx::TriggerBallEnteredHoop(kAt);
             Fx::TriggerBallExitedHoop(kAt, false);
         },
         {"Play Hoop Hit (1,2,3) delay 0 pitch 1", "Loop HoopLoop (1,2,3) -> 1", "Stop 1"}},
        {"human tower",
         [] { Fx::TriggerBallBlocked(Fx::BlockerType::HumanTower); },
         {"Play Ball Blocked (0,0,0) delay 0 pitch 1", "Play Blocker Laughing (0,0,0) delay 1.25 pitch 1"}},
        {"static blocker",
         [] { Fx::TriggerBallBlocked(Fx::BlockerType::StaticBlocker); },
         {"Play Ball Blocked (0,0,0) delay 0 pitch 1"}},
        {"trampoline",
         [] { Fx::TriggerBallBouncedOffTrampoline(kAt); },
         {"Play Hoop Hit (1,2,3) delay 0 pitch 1"}},
        {"slide",
         [] {
             // The entry sound is Fever Start at the origin, while the loop that follows sits
             // where the ball entered. The exit must stop that loop by its identity.
             Fx::TriggerBallEnteredSlide(kAt);
             Fx::TriggerBallExitedSlide(kAt);
         },
         {"Play Fever Start (0,0,0) delay 0 pitch 1", "Loop Slide Loop (1,2,3) -> 1", "Stop 1"}},
    });
}

TEST(SoundHandlersTest, DunkSoundsTable) {
    RunTable<DunkSounds>({
        {"bar opens and closes",
         [] {
             // Starting the event begins two loops with a one-shot between them, so the tick loop
             // is 1 and the dunk loop is 2. The end must stop both, in the order they were
             // started.
             Fx::TriggerOnDunkEventStarted(0.0f, 0.5f);
             Fx::TriggerOnDunkEventEnded();
         },
         {"Loop Tick Loop (0,0,0) -> 1", "Play Dunk Start (0,0,0) delay 0 pitch 1",
          "Loop Dunk Loop (0,0,0) -> 2", "Stop 1", "Stop 2"}},
        {"dunk fails",
         [] {
             Fx::TriggerOnDunkEventStarted(0.0f, 0.5f);
             Fx::TriggerDunkFailed();
         },
         {"Loop Tick Loop (0,0,0) -> 1", "Play Dunk Start (0,0,0) delay 0 pitch 1",
          "Loop Dunk Loop (0,0,0) -> 2", "Stop 2"}},
        {"dunk completed", [] { Fx::TriggerDunkCompleted(); }, {"Play Dunk (0,0,0) delay 0 pitch 1"}},
        {"hoop breaks", [] { Fx::TriggerHoopBreak(kAt); }, {"Play HoopBreak (1,2,3) delay 0 pitch 1"}},
        {"dunk end at scale 1",
         [] { Fx::TriggerDunkSucceeded(2.85f); },
         {"Play Dunk End (0,0,0) delay 0 pitch 1", "Play Crowd Dunk Excitement (0,0,0) delay 0 pitch 1"}},
        {"dunk end at scale 0.5",
         [] {
             // Dunk End takes the time scale as its pitch, so half speed gives 0.5, while the
             // crowd sound stays at 1.
             eng::Time::SetScale(0.5f);
             Fx::TriggerDunkSucceeded(2.85f);
         },
         {"Play Dunk End (0,0,0) delay 0 pitch 0.5", "Play Crowd Dunk Excitement (0,0,0) delay 0 pitch 1"}},
        {"dunk end at scale 0",
         [] {
             // A scale of 0 is not passed on as the pitch: Dunk End plays at 1, as it does at
             // normal speed.
             eng::Time::SetScale(0.0f);
             Fx::TriggerDunkSucceeded(2.85f);
         },
         {"Play Dunk End (0,0,0) delay 0 pitch 1", "Play Crowd Dunk Excitement (0,0,0) delay 0 pitch 1"}},
    });
}

// Checks that taps arriving too close together are dropped, and that the waiting time runs from
// the last tap that made a sound.
TEST(SoundHandlersTest, DunkTapsWithinTheSafeguardMakeOneSound) {
    HandlerFixture<DunkSounds> fixture;
    // Moves the clock on by 0.1 s, so the first tap does not fall at the very start of the world's
    // time.
    fixture.world.Step(1, 0.1);
    Fx::TriggerOnDunkEventStateUpdated(0.5f);
    fixture.world.Step(1, 0.01);
    // Only 0.01 s after the first tap, so it is dropped. Its value 0.9 must leave no trace in the
    // recorded pitches.
    Fx::TriggerOnDunkEventStateUpdated(0.9f);
    fixture.world.Step(1, 0.01);  // 0.02 s after the first tap
    // This tap is 0.02 s after the first but 0.01 s after the dropped one. It plays, so a dropped
    // tap must not restart the wait.
    Fx::TriggerOnDunkEventStateUpdated(0.25f);
    // The pitch follows the reported state: 0.5 gives 2 and 0.25 gives 1.25.
    EXPECT_EQ(fixture.player.calls,
              (Calls{"Play Dunk Tap (0,0,0) delay 0 pitch 2", "Play Dunk Tap (0,0,0) delay 0 pitch 1.25"}));
}

TEST(SoundHandlersTest, EnvironmentSoundsTable) {
    // Each zone first resets the player and then starts its own loops. The order matters, because
    // a reset after the loops would silence the new zone.
    RunTable<EnvironmentSounds>({
        {"city",
         [] { Fx::TriggerZoneLoaded(Zone::City); },
         {"Reset", "Loop Birds Loop (0,0,0) -> 1", "Loop City Loop (0,0,0) -> 2",
          "Loop Pool Loop (0,0,0) -> 3"}},
        {"forest",
         [] { Fx::TriggerZoneLoaded(Zone::Forest); },
         {"Reset", "Loop Birds Loop (0,0,0) -> 1", "Loop Morning Song (0,0,0) -> 2",
          "Loop Pool Loop (0,0,0) -> 3"}},
        {"beach",
         [] { Fx::TriggerZoneLoaded(Zone::Beach); },
         {"Reset", "Loop Ocean Loop (0,0,0) -> 1", "Loop Waves Loop (0,0,0) -> 2",
          "Loop Pool Loop (0,0,0) -> 3"}},
        {"indoor keeps the old pool loop",
         [] {
             // City takes loops 1 to 3, the last being the pool. Indoor starts loops 4 and 5 and
             // no ordinary pool loop, so the handler still remembers 3. The unload then stops 4, 5
             // and 3, which shows that the remembered identity outlives the reset.
             Fx::TriggerZoneLoaded(Zone::City);
             Fx::TriggerZoneLoaded(Zone::Indoor);
             Fx::TriggerLevelUnloading();
         },
         {"Reset", "Loop Birds Loop (0,0,0) -> 1", "Loop City Loop (0,0,0) -> 2",
          "Loop Pool Loop (0,0,0) -> 3", "Reset", "Loop Indoor Pool Loop (0,0,0) -> 4",
          "Loop City Loop (0,0,0) -> 5", "Stop 4", "Stop 5", "Stop 3"}},
        {"lost", [] { Fx::TriggerLevelFailed(); }, {"Play Crowd Disappointed (0,0,0) delay 0 pitch 1"}},
        {"won", [] { Fx::TriggerLevelWon(); }, {}},
    });
}

// Shows that an error thrown in a handler travels through the event to whoever raised it.
TEST(SoundHandlersTest, AnUnknownZoneFailsAfterTheReset) {
    HandlerFixture<EnvironmentSounds> fixture;
    try {
        // The value 4 matches no zone the handler knows, so it must throw.
        Fx::TriggerZoneLoaded(static_cast<Zone>(4));
        // Reached if nothing was thrown. FAIL returns from the test, so the check on the recorded
        // calls is then skipped.
        FAIL() << "no error";
    } catch (const eng::ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "zoneType");
    }
    // The reset was recorded before the throw and no loop follows it: an unknown zone ends the old
    // sounds and starts none.
    EXPECT_EQ(fixture.player.calls, (Calls{"Reset"}));
}

TEST(SoundHandlersTest, FeverSoundsTable) {
    // The start and the end of the fever are one-shots, so this handler has no loop to stop.
    RunTable<FeverSounds>({
        {"starts", [] { Fx::TriggerFeverStarted(); }, {"Play Fever Start (0,0,0) delay 0 pitch 1"}},
        {"ends", [] { Fx::TriggerFeverEnded(); }, {"Play Fever End (0,0,0) delay 0 pitch 1"}},
        {"state update is only logged", [] { Fx::TriggerFeverStateUpdated(); }, {}},
    });
}

TEST(SoundHandlersTest, PersonSoundsTable) {
    RunTable<PersonSounds>({
        {"female jump",
         [] { Fx::TriggerPersonJump(kAt, true); },
         {"Play Jump Female (1,2,3) delay 0 pitch 1"}},
        {"shot from the last jump, applause until it fails",
         [] {
             // The shoot event carries no position, so the handler reuses that of the last jump
             // and Shoot sounds at (1,2,3). The failure with 1 leaves the applause running; the
             // one with 0 stops it.
             Fx::TriggerPersonJump(kAt, false);
             Fx::TriggerPersonShoot();
             Fx::TriggerShotFailed(1);
             Fx::TriggerShotFailed(0);
         },
         {"Play Jump Male (1,2,3) delay 0 pitch 1", "Play Shoot (1,2,3) delay 0 pitch 1",
          "Loop Crowd Applause Loop (0,0,0) -> 1", "Stop 1"}},
        {"a second shot replaces the applause, the unload stops it",
         [] {
             // With no jump before it, the shot sounds at the origin. The second unload must add
             // no call, so the handler has to forget the applause loop once the first unload has
             // stopped it.
             Fx::TriggerPersonShoot();
             Fx::TriggerPersonShoot();
             Fx::TriggerLevelUnloading();
             Fx::TriggerLevelUnloading();
         },
         {"Play Shoot (0,0,0) delay 0 pitch 1", "Loop Crowd Applause Loop (0,0,0) -> 1",
          "Play Shoot (0,0,0) delay 0 pitch 1", "Loop Crowd Applause Loop (0,0,0) -> 2", "Stop 2"}},
        {"splash", [] { Fx::TriggerPersonSplashedDown(kAt); }, {"Play Splash (1,2,3) delay 0 pitch 1"}},
        {"dunk", [] { Fx::TriggerPersonDunk(kAt); }, {}},
    });
}

TEST(SoundHandlersTest, UISoundsTable) {
    // Builds the line RecordingPlayer writes for a one-shot at the origin, where all the sounds in
    // this table play. Pitch comes before delay in the parameters, though the text has them the
    // other way round.
    const auto one = [](const char* name, float pitch = 1.0f, float delay = 0.0f) {
        // The wording has to match RecordingPlayer::Play character for character, since the rows
        // compare whole strings.
        return "Play " + std::string(name) + " (0,0,0) delay " + eng::Text::Shortest(delay) + " pitch " +
               eng::Text::Shortest(pitch);
    };
    // Some pitches depend on the argument: star 2 gives 2, tab 3 gives 1.5, and a fill of 0.25
    // gives 0.75. A full fill gives 1.5 and also plays the unlock sound. Paint is the one row with
    // a delay, 0.4.
    RunTable<UISounds>({
        {"button", [] { Ui::TriggerButtonClicked(); }, {one("Button")}},
        {"fail panel", [] { Ui::TriggerFailPanelShown(); }, {one("Fail")}},
        {"success panel", [] { Ui::TriggerSuccessPanelShown(); }, {one("Crowd Success")}},
        {"fever full", [] { Ui::TriggerFeverBarIsFull(); }, {one("UI Fever Start")}},
        {"fever step", [] { Ui::TriggerFeverBarStepFill(0.5f); }, {}},
        {"star 2 achieved",
         [] { Ui::TriggerCurrencySlotCollected(2, true); },
         {one("UI Tick Achieved", 2.0f)}},
        {"star 2 missed", [] { Ui::TriggerCurrencySlotCollected(2, false); }, {one("UI Tick Failed")}},
        {"confirm", [] { Ui::TriggerConfirmClick(); }, {one("UI_Keypad")}},
        {"close", [] { Ui::TriggerCloseWindow(); }, {one("UI_CloseWindow")}},
        {"popup", [] { Ui::TriggerOpenPopup(); }, {one("UI_Popup")}},
        {"new skin", [] { Ui::TriggerNewSkinUnlocked(); }, {one("UI_NewSkinUnlocked")}},
        {"random step", [] { Ui::TriggerRandomSelectionStep(); }, {one("UI_RandomSelection")}},
        {"random button", [] { Ui::TriggerRandomUnlockButtonClicked(); }, {one("UI_RandomUnlockButton")}},
        {"tab 3 snaps", [] { Ui::TriggerUIScrollSnap(3); }, {one("UI_ScrollSnap", 1.5f)}},
        {"select skin", [] { Ui::TriggerUISelectSkin(); }, {one("UI_SelectSkin")}},
        {"paint", [] { Ui::TriggerUISkinPaint(); }, {one("UI_SkinPaint", 1.0f, 0.4f)}},
        {"zone unlock", [] { Ui::TriggerNewZoneUnlocked(); }, {one("UI_ZoneUnlock")}},
        {"mission complete", [] { Ui::TriggerMissionCompleted(); }, {one("UI_MissionComplete")}},
        {"mission failed", [] { Ui::TriggerMissionFailed(); }, {one("UI Tick Failed")}},
        {"partial fill",
         [] { Ui::TriggerPartialSkinFillRate(0.25f); },
         {one("UI_PartialSkinUnlockFill", 0.75f)}},
        {"partial fill full",
         [] { Ui::TriggerPartialSkinFillRate(1.0f); },
         {one("UI_PartialSkinUnlockFill", 1.5f), one("UI_UnlockPartialSkin")}},
    });
}

TEST(SoundHandlersTest, AnUnsubscribedHandlerHearsNothing) {
    HandlerFixture<BallSounds> fixture;
    // While subscribed, the ball event below would record a Pass, so an empty list shows that the
    // handler was really disconnected.
    fixture.handler.Unsubscribe();
    Fx::TriggerBallLeftHand(kAt);
    Ui::TriggerButtonClicked();
    EXPECT_TRUE(fixture.player.calls.empty());
}

}  // namespace sound_handlers_test
