/*
 * Checks only the choice of a receiver for an aim, by calling GetReceiverAndNearMisses from the
 * origin with probes placed at known points. Each table row builds a new world, places its
 * receivers in list order and compares the chosen one, the perfect flag and the near misses. The
 * numbers measure how far a receiver lies from the aim line and how far along it, with the
 * receiver's height left out. Priority decides first, then closeness to the line, then the order
 * in the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/object/scene_object.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/shot_controller.h"
#include "probe_receiver.h"
#include "support/test_world.h"

namespace quellon::gameplay_testing {
namespace {

using eng::Vec3;
using ::testing::ElementsAreArray;

// Receivers placed by code around a ball at the origin; only the selection runs, nothing flies.
class Selection {
  public:
    // A lower priority number is preferred, and 0 is the default.
    struct Placed {
        const char* name;
        Vec3 position;
        std::uint8_t priority = 0;
    };

    // A flat drop-off curve: the same share of the tolerance at every distance.
    Selection(const std::vector<Placed>& placed, float dropoff, float maxShotRange = 45.0f) {
        // `receivers` and `probes` are filled in the same order, so probes[i] is the i-th placed
        // receiver. The hoop is handed over separately and is not in the list, so it can never be
        // the chosen one here.
        std::vector<IShotReceiver*> receivers;
        for (const Placed& p : placed) {
            eng::SceneObject& object = eng::CreateObject(p.name);
            object.GetTransform().SetPosition(p.position);
            ProbeReceiver& probe = *object.AddComponent<ProbeReceiver>();
            probe.priority = p.priority;
            receivers.push_back(&probe);
            probes.push_back(&probe);
        }
        Hoop& hoop = *eng::CreateObject("Hoop").AddComponent<Hoop>();
        controller->Initialize(receivers, hoop, maxShotRange, eng::AnimationCurve({{0.0f, dropoff}}));
    }

    static std::string NameOf(const IShotReceiver* receiver) {
        if (receiver == nullptr) return "none";
        // The interface has no name of its own, so this casts across to the component. It works
        // only for receivers that are components, as the cast result is used unchecked.
        return dynamic_cast<const eng::Component*>(receiver)->GetObject().Name();
    }

    // Declared first so that it exists before the objects made in the constructor body and is
    // destroyed after the other members.
    testsupport::TestWorld world;
    std::vector<ProbeReceiver*> probes;
    std::shared_ptr<ShotController> controller = std::make_shared<ShotController>();
};

struct SelectionCase {
    const char* name;
    std::vector<Selection::Placed> receivers;
    float dropoff;
    Vec3 direction;
    const char* chosen;
    bool perfect;
    std::vector<std::string> nearMisses;
};

void ExpectSelection(const SelectionCase& c, float maxShotRange = 45.0f) {
    SCOPED_TRACE(c.name);
    // A new Selection per case, so receivers from an earlier row cannot take part.
    Selection selection(c.receivers, c.dropoff, maxShotRange);
    const ShotReceiverAndNearMisses result =
        selection.controller->GetReceiverAndNearMisses({0, 0, 0}, c.direction);
    EXPECT_EQ(Selection::NameOf(result.Receiver()), c.chosen);
    EXPECT_EQ(result.PerfectShot(), c.perfect);
    std::vector<std::string> nearMisses;
    for (const IShotReceiver* r : result.NearMisses())
        nearMisses.push_back(Selection::NameOf(r));
    // Compares order as well as content: near misses are expected in list order.
    EXPECT_THAT(nearMisses, ElementsAreArray(c.nearMisses));
}

// Default tolerances everywhere: perfect below 1.5, accepted below 3.5 × drop-off, near miss below 6.
TEST(ShotSelection, TheWorkedPassAndTheDropOffThatAcceptsIt) {
    const Vec3 ahead{0, 0, 1};
    // The drop-off scales only the accepted distance. R at 1 off is accepted at 3.5 x 0.3 = 1.05
    // and rejected at 0.98, yet it is perfect whenever it is accepted, because 1.5 stays unscaled.
    // A drop-off of 2 is capped at 1: 3.6 off is then a near miss, where 7 would have accepted it.
    // With the aim (0, 0.28, 0.96) the levelled target (0, 0, 10) lies 10 x 0.28 = 2.8 off, which
    // is accepted but not perfect.
    const SelectionCase cases[] = {
        // T = (1, 0, 10): about 10.05 away, exactly 1 off the aim line.
        {"full tolerance: perfect", {{"R", {1, 5, 10}}}, 1.0f, ahead, "R", true, {}},
        {"3.5 x 0.3 = 1.05 still takes it, perfect on the unscaled 1.5",
         {{"R", {1, 5, 10}}},
         0.3f,
         ahead,
         "R",
         true,
         {}},
        {"3.5 x 0.28 = 0.98 rejects it: a near miss",
         {{"R", {1, 5, 10}}},
         0.28f,
         ahead,
         "none",
         false,
         {"R"}},
        {"1.4 off with half the tolerance (1.75): perfect, though 1.5 x 0.5 would not be",
         {{"R", {1.4f, 0, 20}}},
         0.5f,
         ahead,
         "R",
         true,
         {}},
        {"a drop-off above 1 counts as 1", {{"R", {3.6f, 0, 10}}}, 2.0f, ahead, "none", false, {"R"}},
        {"beyond the near-miss distance: nothing", {{"R", {6.5f, 0, 10}}}, 1.0f, ahead, "none", false, {}},
        {"height is ignored", {{"R", {0, 20, 10}}}, 1.0f, ahead, "R", true, {}},
        {"the aim's own vertical part counts: 2.8 off",
         {{"R", {0, 20, 10}}},
         1.0f,
         {0, 0.28f, 0.96f},
         "R",
         false,
         {}},
    };
    for (const SelectionCase& c : cases)
        ExpectSelection(c);
}

TEST(ShotSelection, PriorityBeforeClosenessAndTiesKeepTheEarlierReceiver) {
    const Vec3 ahead{0, 0, 1};
    // A receiver 3 off is still within 3.5, so its lower priority number beats a hoop exactly on
    // the line. Ties keep the earlier entry, so a later one must be strictly closer to replace it.
    // Priority 255 is the largest the field can hold and must still be able to win alone, so it
    // cannot double as a mark for "nothing found". Loser, 1 off, is within tolerance and therefore
    // no near miss, while Miss1 and Miss2 at 5 and 4 off lie between 3.5 and 6.
    const SelectionCase cases[] = {
        {"a priority-0 shooter 3 off wins over a priority-1 hoop on the line",
         {{"Hoop", {0, 0, 12}, 1}, {"Shooter", {3, 0, 10}, 0}},
         1.0f,
         ahead,
         "Shooter",
         false,
         {}},
        {"the same the other way round in the list",
         {{"Shooter", {3, 0, 10}, 0}, {"Hoop", {0, 0, 12}, 1}},
         1.0f,
         ahead,
         "Shooter",
         false,
         {}},
        {"equal priority: the nearer the line wins",
         {{"Far", {2, 0, 10}}, {"Near", {1, 0, 12}}},
         1.0f,
         ahead,
         "Near",
         true,
         {}},
        {"an exact tie keeps the first",
         {{"Left", {-1, 0, 10}}, {"Right", {1, 0, 10}}},
         1.0f,
         ahead,
         "Left",
         true,
         {}},
        {"the first is the first in the list",
         {{"Right", {1, 0, 10}}, {"Left", {-1, 0, 10}}},
         1.0f,
         ahead,
         "Right",
         true,
         {}},
        {"a priority-255 receiver can win when nothing lower qualifies",
         {{"Last", {2, 0, 10}, 255}},
         1.0f,
         ahead,
         "Last",
         false,
         {}},
        {"but loses to any lower one",
         {{"Last", {0, 0, 10}, 255}, {"Other", {3, 0, 10}, 254}},
         1.0f,
         ahead,
         "Other",
         false,
         {}},
        {"near misses in list order; a loser on priority is none",
         {{"Miss1", {5, 0, 10}}, {"Chosen", {0, 0, 10}}, {"Loser", {1, 0, 10}, 3}, {"Miss2", {-4, 0, 10}}},
         1.0f,
         ahead,
         "Chosen",
         true,
         {"Miss1", "Miss2"}},
    };
    for (const SelectionCase& c : cases)
        ExpectSelection(c);
}

TEST(ShotSelection, BehindOrBesideTheThrowerAndBeyondTheRangeAreNeverTargets) {
    const Vec3 ahead{0, 0, 1};
    // A receiver must lie far enough along the aim: 0.4 is too little even exactly on the line,
    // 0.6 is enough. The range includes 45 itself. Those outside either limit are dropped before
    // the near-miss test, so their lists are empty even when they are close to the line. The aim
    // of length 7 gives the same result as a unit one.
    const SelectionCase cases[] = {
        {"behind, on the line", {{"R", {0, 0, -5}}}, 1.0f, ahead, "none", false, {}},
        {"beside: 0.4 along the aim", {{"R", {0.5f, 0, 0.4f}}}, 1.0f, ahead, "none", false, {}},
        {"on the line 0.4 ahead", {{"R", {0, 0, 0.4f}}}, 1.0f, ahead, "none", false, {}},
        {"on the line 0.6 ahead", {{"R", {0, 0, 0.6f}}}, 1.0f, ahead, "R", true, {}},
        {"at the range of 45", {{"R", {0, 0, 45}}}, 1.0f, ahead, "R", true, {}},
        {"at 46: skipped, not a near miss", {{"R", {0, 0, 46}}}, 1.0f, ahead, "none", false, {}},
        {"the aim is normalised first", {{"R", {1, 5, 10}}}, 1.0f, {0, 0, 7}, "R", true, {}},
    };
    for (const SelectionCase& c : cases)
        ExpectSelection(c, 45.0f);
}

TEST(ShotSelection, AReceiverWhoseObjectIsGoneIsPassedOver) {
    Selection selection({{"Gone", {0, 0, 10}}, {"Kept", {1, 0, 10}}}, 1.0f);
    // Gone lies exactly on the line and would win over Kept, which is 1 off. The controller still
    // has it in its list, so it must notice that the object no longer exists.
    eng::Destroy(selection.probes[0]->GetObject());
    // The step lets the destruction take effect before the selection runs.
    selection.world.Step();

    const ShotReceiverAndNearMisses result =
        selection.controller->GetReceiverAndNearMisses({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Selection::NameOf(result.Receiver()), "Kept");
}

}  // namespace
}  // namespace quellon::gameplay_testing
