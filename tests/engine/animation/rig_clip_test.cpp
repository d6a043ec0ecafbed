/*
 * Samples short keyed clips and checks the poses they give. Clip builds a fresh two-key clip for
 * each case, and the tests read it by seconds, by normalised time and through Validate. Sample
 * holds the end keys outside their range, SampleNormalized first turns the played share into a
 * time within the clip, and Validate names the first key that breaks the order or leaves the
 * length.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/data/asset.h"

namespace eng {
namespace {

// Objects are not copied: each case gets a clip of its own.
std::unique_ptr<AnimationClip> Clip(bool loop) {
    auto clip = std::make_unique<AnimationClip>();
    clip->length = 2.0f;
    clip->loop = loop;
    RigPose up;
    up.armPitchLeft = 180.0f;
    up.lift = 1.0f;
    // Neither key sits at an end of the 2 s clip, which leaves half a second on each side where
    // the pose must be held.
    clip->keys = {{0.5f, RigPose{}}, {1.5f, up}};
    return clip;
}

TEST(RigClipTest, SamplesLinearlyBetweenKeysAndHoldsOutsideThem) {
    const auto clip = Clip(false);
    struct Case {
        float seconds;
        float armPitchLeft;
        float lift;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},    // before the first key: held
        {0.5f, 0.0f, 0.0f},    // on a key
        {1.0f, 90.0f, 0.5f},   // half way
        {1.5f, 180.0f, 1.0f},  // on the last key
        {2.0f, 180.0f, 1.0f},  // after it: held
    };
    for (const Case& c : cases) {
        const RigPose pose = clip->Sample(c.seconds);
        EXPECT_FLOAT_EQ(pose.armPitchLeft, c.armPitchLeft) << c.seconds;
        EXPECT_FLOAT_EQ(pose.lift, c.lift) << c.seconds;
        EXPECT_FLOAT_EQ(pose.armSpreadLeft, RigPose{}.armSpreadLeft) << "untouched joints stay at rest";
    }
    EXPECT_FLOAT_EQ(std::make_unique<AnimationClip>()->Sample(1.0f).armPitchLeft, RigPose{}.armPitchLeft)
        << "no keys: rest";
}

// The animator's normalised time runs on past 1 while a state plays: a looping clip wraps, another holds.
TEST(RigClipTest, NormalisedTimeWrapsALoopingClipAndHoldsTheOthersAtTheirEnd) {
    struct Case {
        bool loop;
        float normalized;
        float lift;
    };
    // With a length of 2 s, 0.5 means 1 s, half way between the keys. Looping, 3.5 keeps only its
    // fraction and lands there too, while 1.0 wraps to the start, where the lift is 0. Without
    // looping, 3.5 stays at the end and -1 at the start. Not a number counts as the start.
    const Case cases[] = {
        {false, 0.5f, 0.5f},
        {false, 3.5f, 1.0f},
        {false, -1.0f, 0.0f},
        {true, 0.5f, 0.5f},
        {true, 3.5f, 0.5f},
        {true, 1.0f, 0.0f},
        {true, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Clip(c.loop)->SampleNormalized(c.normalized).lift, c.lift)
            << (c.loop ? "looping " : "") << c.normalized;
    }
}

TEST(RigClipTest, KeysMustBeInOrderWithinTheLength) {
    struct Case {
        float first, second;
        const char* path;  // empty: fine
    };
    // Both ends of the clip are allowed, so 0 and 2 pass, but equal times do not. Where two keys
    // clash, the fault lies with the later one.
    const Case cases[] = {
        {0.0f, 2.0f, ""},
        {1.0f, 1.0f, "/keys/1/time"},
        {1.0f, 0.5f, "/keys/1/time"},
        {-0.1f, 1.0f, "/keys/0/time"},
        {0.0f, 2.1f, "/keys/1/time"},
    };
    for (const Case& c : cases) {
        const auto clip = Clip(false);
        clip->keys[0].time = c.first;
        clip->keys[1].time = c.second;
        const auto fault = clip->Validate();
        if (*c.path == '\0') {
            EXPECT_FALSE(fault) << c.first << ", " << c.second;
        } else {
            // ASSERT ends the test here if there is no fault, because the next line reads through
            // it.
            ASSERT_TRUE(fault) << c.first << ", " << c.second;
            EXPECT_EQ(fault->field, c.path);
        }
    }
}

}  // namespace
}  // namespace eng
