/*
 * Plays clips through AudioSource components and checks the exact samples and times the mixer
 * produces. The fixture installs a device that stores the interleaved stereo output, and each
 * world step of 1/8 s makes the mixer add 125 frames to it. The tests start sources, step the
 * world, then count the audible frames, read single samples or ask whether a source still plays.
 * Some install a null device instead, to show that the timing does not depend on the sound being
 * kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_mixer.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace sound_mixer_test {

// 1000 frames a second and frames of 1/8 s: every count below is exact.
constexpr int kRate = 1000;
// An eighth is exact in binary, so no rounding builds up over many steps.
constexpr double kFrame = 0.125;

// Keeps everything the mixer queues; the test reads it through a pointer it holds.
class CaptureDevice final : public eng::IAudioDevice {
  public:
    explicit CaptureDevice(std::vector<float>& out) : out_(out) {}
    int SampleRate() const override { return kRate; }
    void Queue(std::span<const float> stereo) override {
        out_.insert(out_.end(), stereo.begin(), stereo.end());
    }

  private:
    // Refers to the test's own vector, so what was captured stays readable after the mixer is
    // given another device.
    std::vector<float>& out_;
};

// One sample per frame, with the length derived from the rate. The value must not be zero where a
// test counts audible frames, as zeros count as silence.
std::shared_ptr<eng::AudioClip> ConstantClip(int frames, float value, int rate = kRate) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<std::size_t>(frames), value);
    clip->length = static_cast<float>(frames) / rate;
    return clip;
}

class SoundMixerTest : public ::testing::Test {
  protected:
    SoundMixerTest() {
        world.Engine().GetAudio().SetDevice(std::make_unique<CaptureDevice>(captured));
        source = eng::CreateObject("Speaker").AddComponent<eng::AudioSource>();
    }

    // Output frames whose left channel is not silent.
    int AudibleFrames() const {
        // Samples alternate left and right, so a step of 2 visits the left channel only.
        int count = 0;
        for (std::size_t i = 0; i < captured.size(); i += 2)
            count += captured[i] != 0.0f ? 1 : 0;
        return count;
    }
    float FirstAudible() const {
        for (std::size_t i = 0; i < captured.size(); i += 2)
            if (captured[i] != 0.0f) return captured[i];
        return 0.0f;
    }

    testsupport::TestWorld world;
    std::vector<float> captured;
    eng::AudioSource* source = nullptr;
};

struct MixCase {
    const char* name;
    float volume;
    float pitch;
    float spatialBlend;
    float distance;     // from the listener at the origin, along x; min 1, max 11, linear
    float masterDb;     // on the source's mixer
    int audibleFrames;  // of a 100-frame clip
    float level;        // of a clip at 0.5
};

TEST_F(SoundMixerTest, VolumePitchDistanceAndMasterShapeTheMix) {
    // At distance 6 the linear rolloff gives (11 - 6) / (11 - 1) = 0.5, so a clip at 0.5 comes out
    // at 0.25. Half 3D averages that gain with 1, and 0.75 * 0.5 = 0.375. -6.0206 dB is a gain of
    // 0.5 and -80 dB one of 0.0001, which is faint but still counts as audible. Sources lie to one
    // side on x, yet the left channel is not panned.
    const MixCase cases[] = {
        {"plain", 1.0f, 1.0f, 0.0f, 6.0f, 0.0f, 100, 0.5f},
        {"half volume", 0.5f, 1.0f, 0.0f, 6.0f, 0.0f, 100, 0.25f},
        {"double pitch ends at half the time", 1.0f, 2.0f, 0.0f, 6.0f, 0.0f, 50, 0.5f},
        {"half pitch lasts twice as long", 1.0f, 0.5f, 0.0f, 6.0f, 0.0f, 200, 0.5f},
        {"negative pitch plays at its size", 1.0f, -2.0f, 0.0f, 6.0f, 0.0f, 50, 0.5f},
        {"flat ignores distance", 1.0f, 1.0f, 0.0f, 100.0f, 0.0f, 100, 0.5f},
        {"3D half way between min and max", 1.0f, 1.0f, 1.0f, 6.0f, 0.0f, 100, 0.25f},
        {"3D inside min distance", 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 100, 0.5f},
        {"half 3D", 1.0f, 1.0f, 0.5f, 6.0f, 0.0f, 100, 0.375f},
        {"master -6 dB", 1.0f, 1.0f, 0.0f, 6.0f, -6.0206f, 100, 0.25f},
        {"master -80 dB", 1.0f, 1.0f, 0.0f, 6.0f, -80.0f, 100, 0.00005f},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is shared by all the cases, so the output of the last one has to go first.
        captured.clear();
        auto mixer = std::make_shared<eng::AudioMixer>();
        ASSERT_TRUE(mixer->SetFloat("MasterVolume", c.masterDb));
        auto group = std::make_shared<eng::AudioMixerGroup>();
        group->mixer = mixer;
        source->clip = ConstantClip(100, 0.5f);
        source->volume = c.volume;
        source->pitch = c.pitch;
        source->spatialBlend = c.spatialBlend;
        source->rolloff = eng::Rolloff::Linear;
        source->minDistance = 1.0f;
        source->maxDistance = 11.0f;
        source->output = group;
        source->GetTransform().SetPosition({c.distance, 0.0f, 0.0f});
        source->Play();
        // 4 steps are 500 frames, more than the longest case of 200, so each voice has ended
        // before the next case starts.
        world.Step(4, kFrame);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(AudibleFrames(), c.audibleFrames);
        EXPECT_NEAR(FirstAudible(), c.level, 1e-5f);
    }
}

TEST_F(SoundMixerTest, UnknownMixerParameterIsRefused) {
    eng::AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("Music", -10.0f));
    // Starts away from 0, so the final check shows that the value was written and that the refused
    // name left the master at its default.
    float dB = 1.0f;
    EXPECT_FALSE(mixer.GetFloat("Music", dB));
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", dB));
    EXPECT_EQ(dB, 0.0f);
    EXPECT_EQ(eng::DecibelsToGain(-INFINITY), 0.0f);
}

TEST_F(SoundMixerTest, DelayedPlayWaitsOnTheAudioClockAndCountsAsPlaying) {
    source->clip = ConstantClip(100, 0.5f);
    // The delay is 200 frames and a step is 125, so after one step the voice is still waiting.
    // After three steps, 375 frames, the sound from 200 to 299 is over.
    source->PlayDelayed(0.2f);
    world.Step(1, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudibleFrames(), 0);
    world.Step(2, kFrame);  // 0.375 s: the delay and 0.1 s of sound are over
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudibleFrames(), 100);
    // The first 200 frames were the delay.
    EXPECT_EQ(captured[2 * 199], 0.0f);
    EXPECT_EQ(captured[2 * 200], 0.5f);
}

TEST_F(SoundMixerTest, PlaybackRunsInRealTimeWhateverTheTimeScale) {
    // The clip lasts 0.3 s: 0.25 s in it still plays, at 0.375 s it is over. On scaled time three
    // steps would be only 0.0375 s and it would still be playing.
    eng::Time::SetScale(0.1f);
    source->clip = ConstantClip(300, 0.5f);
    source->Play();
    world.Step(2, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    world.Step(1, kFrame);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundMixerTest, ClipWithoutSamplesPlaysForItsLength) {
    // With no samples to run through, the end comes from length alone: 0.3 s lies between two and
    // three steps.
    auto clip = std::make_shared<eng::AudioClip>();
    clip->length = 0.3f;
    source->clip = clip;
    source->Play();
    world.Step(2, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    world.Step(1, kFrame);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundMixerTest, LoopPlaysOnUntilStopped) {
    // 30 does not divide 125, so the loop wraps in the middle of a step. All 1000 frames of 8
    // steps being audible shows that it wraps without a gap.
    source->clip = ConstantClip(30, 0.5f);
    source->loop = true;
    source->Play();
    world.Step(8, kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudibleFrames(), 1000);
    source->Stop();
    world.Step(1, kFrame);
    EXPECT_EQ(AudibleFrames(), 1000);
}

TEST_F(SoundMixerTest, ResamplesBetweenNeighbouringFrames) {
    // A clip at half the output rate: every second output frame falls between two clip frames.
    auto clip = ConstantClip(4, 0.0f, kRate / 2);
    // Replaces the four zeros with four values, so the rate and length set by ConstantClip still
    // fit.
    clip->samples = {0.2f, 0.4f, 0.6f, 0.8f};
    source->clip = clip;
    source->Play();
    world.Step(1, kFrame);
    const std::vector<float> left = {captured[0], captured[2], captured[4], captured[6], captured[8]};
    const std::vector<float> expected = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(left[i], expected[i], 1e-6f) << i;
    // Four clip frames at half the rate fill eight output frames; the last one lies past the final
    // clip frame and must still sound.
    EXPECT_EQ(AudibleFrames(), 8);
}

TEST_F(SoundMixerTest, VoicesAddUpAndClipAtFullScale) {
    auto other = eng::CreateObject("Other").AddComponent<eng::AudioSource>();
    source->clip = ConstantClip(100, 0.75f);
    other->clip = ConstantClip(100, 0.75f);
    source->Play();
    other->Play();
    world.Step(1, kFrame);
    // 0.75 + 0.75 = 1.5, which has to be cut to 1.
    EXPECT_EQ(captured[0], 1.0f);
}

TEST_F(SoundMixerTest, DisablingStopsAndInactiveSourcesDoNotStart) {
    source->clip = ConstantClip(1000, 0.5f);
    source->Play();
    // Disabling ends the voice at once, before any step, and Play on the disabled source does
    // nothing. Since no frame was mixed before that, the output must stay silent.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    world.Step(1, kFrame);
    EXPECT_EQ(AudibleFrames(), 0);
}

TEST_F(SoundMixerTest, ClockCountsMixedTimeAndKeepsSecondsAcrossADeviceChange) {
    world.Step(2, kFrame);
    EXPECT_DOUBLE_EQ(world.Engine().GetAudio().DspTime(), 0.25);
    source->clip = ConstantClip(100, 0.5f);
    source->PlayDelayed(0.5f);
    // The new rate is twice the old one. A clock kept as a bare frame count would turn 250 frames
    // into 0.125 s here, and the waiting voice would start at the wrong time.
    world.Engine().GetAudio().SetDevice(std::make_unique<eng::NullAudioDevice>(2000));
    EXPECT_DOUBLE_EQ(world.Engine().GetAudio().DspTime(), 0.25);
    world.Step(5, kFrame);  // 0.875 s: the delay and the clip end at 0.85
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace sound_mixer_test

namespace sound_mixer_test {

// The null device makes no samples, yet every voice keeps the time it would with a real one.
TEST_F(SoundMixerTest, ADeviceThatDropsTheSoundStillEndsEachOneShotOnTime) {
    // Takes the place of the capture device at the same rate, so the frame counts still hold and
    // captured must stay empty.
    world.Engine().GetAudio().SetDevice(std::make_unique<eng::NullAudioDevice>(kRate));
    source->clip = ConstantClip(300, 0.5f);
    source->Play();
    eng::AudioSource& loop = *eng::CreateObject("Loop").AddComponent<eng::AudioSource>();
    loop.clip = ConstantClip(30, 0.5f);
    loop.loop = true;
    loop.Play();
    world.Step(2, kFrame);  // 250 of its 300 frames
    EXPECT_TRUE(source->IsPlaying());
    world.Step(1, kFrame);
    EXPECT_FALSE(source->IsPlaying());
    // Far beyond the loop's 30 frames, so a looping voice must not be ended just because its
    // samples are dropped.
    world.Step(20, kFrame);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_TRUE(captured.empty());
}

}  // namespace sound_mixer_test
