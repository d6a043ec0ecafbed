/*
 * Runs the 2D audio producer against a small content directory written by the fixture, with real
 * loading but a hand-stepped clock. A test makes a producer, plays sounds through it, steps the
 * world and then looks at the channels, the callbacks and the log. The stored parameters decide
 * the size of the channel pool and the length of the music fade, and the registry decides which
 * clips exist, at which level and how loud.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commons/audio/audio_producer_2d.h"
#include "commons/commons_types.h"
#include "commons/timer/timer_utility.h"
#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "platform/data_directory.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace audio_producer_2d_test {

using quellon::Commons::Audio::AudioProducer2D;
using quellon::Commons::Audio::LiveAudioParameters;

// Seconds per step. The step counts below follow from it: 0.3 s is 6 steps.
constexpr double kFrame = 0.05;

// Content with a registry of two load-0 clips ("beep" 0.2 s, "song" 3 s) and one of level 1; the
// data directory and the catalogue are the test's own.
class AudioProducer2DTest : public ::testing::Test {
  protected:
    // The order matters. The data directory is set before any producer looks for its parameters
    // there, and the assets are written and the types registered before the catalogue is built
    // from them. The catalogue is then bound for global use.
    AudioProducer2DTest() {
        eng::platform::DataDirectory::Set(data.Path());
        content.Write("audio/Beep.asset.json", R"({ "type": "eng.AudioClip", "fields": { "length": 0.2 } })");
        content.Write("audio/Song.asset.json", R"({ "type": "eng.AudioClip", "fields": { "length": 3 } })");
        content.Write("assets/Data/AudioRegistry.asset.json",
                      R"({ "type": "quellon.Commons.Audio.AudioRegistry",
          "fields": { "items": [
            { "id": "beep", "entry": { "path": "Beep", "loadLevel": 0, "inherentVolume": 0.5 } },
            { "id": "song", "entry": { "path": "Song", "loadLevel": 0, "type": "MUSIC" } },
            { "id": "later", "entry": { "path": "Beep", "loadLevel": 1 } } ] } })");
        eng::RegisterEngineTypes(types);
        quellon::Commons::RegisterTypes(types);
        catalogue = std::make_unique<eng::Catalogue>(content.Path(), types);
        eng::Assets::Bind(catalogue.get());
        eng::CreateObject("Timers").AddComponent<quellon::Commons::Utility::Timer::TimerUtility>();
    }
    // The binding is global and would outlive the fixture, so it is cleared before the catalogue
    // it points to is destroyed.
    ~AudioProducer2DTest() override { eng::Assets::Bind(nullptr); }

    // Each call makes a new producer, which reads the stored parameters afresh in Initialize. A
    // test that needs other parameters must write them before calling this.
    AudioProducer2D& Producer() {
        AudioProducer2D* producer = eng::CreateObject("Producer").AddComponent<AudioProducer2D>();
        producer->Initialize();
        return *producer;
    }

    testsupport::TempDir data;
    testsupport::TempDir content;
    eng::TypeRegistry types;
    std::unique_ptr<eng::Catalogue> catalogue;
    testsupport::TestWorld world;
};

TEST_F(AudioProducer2DTest, FirstStartWritesTheDefaultLiveParametersAsOneLine) {
    AudioProducer2D& producer = Producer();
    EXPECT_EQ(producer.ChannelManager().SfxChannels().size(), 24u);
    EXPECT_EQ(producer.ChannelManager().BgmChannels().size(), 1u);
    std::ifstream in(data.Path() / "AudioParameters.json");
    std::string first, second;
    std::getline(in, first);
    // A newline at the end of the file is accepted: the second read may fail or give an empty
    // line, but may not find more text.
    EXPECT_FALSE(std::getline(in, second) && !second.empty());
    const nlohmann::json json = nlohmann::json::parse(first);
    EXPECT_EQ(json["sfxChannelCount"], 24);
    EXPECT_EQ(json["musicChannelCount"], 1);
    EXPECT_EQ(json["bgmFadeTime"], 1.0);
    // Two plain strings in braces become a JSON array, not an object, so this expects a pair of
    // empty strings.
    EXPECT_EQ(json["lastBGMPlayed"], (nlohmann::json{"", ""}));
    EXPECT_TRUE(json.contains("sfxVolumeMultiplier"));
    EXPECT_TRUE(json.contains("musicVolumeMultiplier"));
}

TEST_F(AudioProducer2DTest, StoredLiveParametersSizeThePoolAndAnUnreadableFileGivesDefaults) {
    // The volume multipliers are missing from this file, and it is still accepted.
    data.Write("AudioParameters.json", R"({"sfxChannelCount":2,"musicChannelCount":0,"bgmFadeTime":0.5})");
    EXPECT_EQ(Producer().ChannelManager().SfxChannels().size(), 2u);
    data.Write("AudioParameters.json", "not json");
    EXPECT_EQ(Producer().ChannelManager().SfxChannels().size(), 24u);
}

TEST_F(AudioProducer2DTest, ADelayedSoundCompletesAfterItsDelayAndLengthOnTheAudioClock) {
    AudioProducer2D& producer = Producer();
    const auto clip = catalogue->Load<eng::AudioClip>("Beep");
    std::vector<std::string> done;
    // The clip lasts 0.2 s, so this one is due at 0.5 + 0.2 = 0.7 s and the undelayed one at 0.2
    // s. The checks at 0.3, 0.65 and 0.75 s fall on either side of those times.
    producer.ChannelManager().PlaySfxDelayed(0.5f, clip, 1.0f, [&] { done.push_back("delayed"); });
    producer.ChannelManager().PlaySfxDelayed(0.0f, clip, 1.0f, [&] { done.push_back("now"); });
    world.Step(6, kFrame);  // 0.3 s
    EXPECT_EQ(done, (std::vector<std::string>{"now"}));
    world.Step(7, kFrame);  // 0.65 s: the delayed one still plays
    EXPECT_EQ(done, (std::vector<std::string>{"now"}));
    world.Step(2, kFrame);  // 0.75 s
    EXPECT_EQ(done, (std::vector<std::string>{"now", "delayed"}));
}

TEST_F(AudioProducer2DTest, LoadingLevelZeroTwiceWarnsAndLoadsNothing) {
    AudioProducer2D& producer = Producer();
    eng::ScopedLogCapture log;
    // Initialize has already loaded level 0, so this is the second load. It must warn and leave
    // the loaded clips usable.
    producer.DataManager().LoadClipsLoadLevel(0);
    EXPECT_TRUE(
        log.Contains("[AudioDataManager] You are loading LoadingLevel(0) AudioClips more then once. "
                     "Check your design!\nInterrupted load process...",
                     eng::LogLevel::Warning));
    float volume = 0.0f;
    EXPECT_NE(producer.DataManager().GetClip("beep", volume), nullptr);
    EXPECT_EQ(volume, 0.5f);
    // This id names the same clip file as "beep", so the null result comes from its load level and
    // not from a missing asset.
    EXPECT_EQ(producer.DataManager().GetClip("later", volume), nullptr) << "level 1 is not loaded";
    EXPECT_TRUE(
        log.Contains("[AudioSystem] Sound id:later is invalid or you are trying to play it in a wrong "
                     "load level",
                     eng::LogLevel::Error));
}

TEST_F(AudioProducer2DTest, The25thSoundIsDroppedNamingSfx) {
    AudioProducer2D& producer = Producer();
    eng::ScopedLogCapture log;
    // The 24 sounds fill the default pool exactly. The clock stands still meanwhile, so no channel
    // comes free before the 25th.
    for (int i = 0; i < 24; ++i)
        producer.PlaySfx("beep");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    producer.PlaySfx("beep");
    EXPECT_TRUE(
        log.Contains("[AudioSystem] No free channels. Sound is being dropped for SFX increase channel "
                     "count!",
                     eng::LogLevel::Error));
    // The pool is still full here, yet an unknown id is reported as a missing clip.
    producer.PlaySfx("nothing");
    EXPECT_TRUE(
        log.Contains("[AudioProducer] Audio Clip \"nothing\" is not found in the database. (maybe you "
                     "forgot to include?) "));
    // The 0.3 s are enough for every 0.2 s sound to end.
    world.Step(6, kFrame);
    int active = 0;
    for (const eng::AudioSource* source : producer.ChannelManager().SfxChannels())
        active += source->GetObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 0) << "every channel is released once its sound ends";
}

TEST_F(AudioProducer2DTest, LoopsStopByClipAndMuteSilencesWhatPlays) {
    AudioProducer2D& producer = Producer();
    producer.StartSfxLoop("beep");
    // The first sound takes the last channel of the list, so that is where the loop must be found.
    const eng::AudioSource& top = *producer.ChannelManager().SfxChannels().back();
    EXPECT_TRUE(top.IsPlaying());
    EXPECT_TRUE(top.loop);
    // The argument means sound on, not muted: false silences and true brings the sound back. The
    // volume is looked at after a step.
    producer.SfxMute(false);
    world.Step(1, kFrame);
    EXPECT_EQ(top.volume, 0.0f);
    producer.SfxMute(true);
    world.Step(1, kFrame);
    EXPECT_EQ(top.volume, 0.5f) << "the registry's inherent volume";
    producer.EndSfxLoop("beep");
    EXPECT_FALSE(top.IsPlaying());
    // The two failures have their own results: -1 for a clip that is not looping, here because the
    // loop has just been ended, and -2 for no clip at all.
    EXPECT_EQ(producer.ChannelManager().StopSfxLoop(catalogue->Load<eng::AudioClip>("Beep")), -1);
    EXPECT_EQ(producer.ChannelManager().StopSfxLoop(nullptr), -2);
}

TEST_F(AudioProducer2DTest, ANewTrackWaitsForTheOldOneToFadeOut) {
    AudioProducer2D& producer = Producer();
    std::vector<std::string> done;
    producer.PlayBGM("song", [&] { done.push_back("first"); });
    // By default there is one music channel, so the second track has to wait for it. Both calls
    // use the same song, and only the callbacks tell them apart.
    const eng::AudioSource& channel = *producer.ChannelManager().BgmChannels()[0];
    EXPECT_TRUE(channel.IsPlaying());
    world.Step(2, kFrame);
    producer.PlayBGM("song", [&] { done.push_back("second"); });
    // The default fade lasts 1 s, or 20 steps. Ten steps leave the volume between 0 and 1, and the
    // next twelve end at 1.1 s, when the new track is already playing at full volume.
    world.Step(10, kFrame);  // half the fade
    EXPECT_LT(channel.volume, 1.0f);
    EXPECT_GT(channel.volume, 0.0f);
    EXPECT_TRUE(done.empty());
    world.Step(12, kFrame);  // faded out, the second track plays from the start
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_EQ(channel.volume, 1.0f);
    EXPECT_TRUE(done.empty()) << "a faded track never completes";
    // The song lasts 3 s and these steps cover 3.1 s, so the second track ends in any case. The
    // first callback must still be missing then.
    world.Step(62, kFrame);
    EXPECT_EQ(done, (std::vector<std::string>{"second"}));
}

}  // namespace audio_producer_2d_test
