/*
 * Checks the channel-based audio system: how it builds its pool, lends a channel to each sound and
 * takes it back, and how the mute state reaches the mixer and the saved data. Build sets up a
 * mixer, a library of silent clips and the system, and the tests then play by entry name and step
 * the world. Most checks compare the list of free channels with what is playing, since a channel
 * must return once and only once. The tests at the end deal with the order in which an entry
 * chooses among its clips.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/audio/audio_system.h"
#include "commons/data/persistence.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "platform/data_directory.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace audio_system_test {

using quellon::Commons::Audio::AlternateSoundpack;
using quellon::Commons::Audio::AudioChannel;
using quellon::Commons::Audio::AudioSystem;
using quellon::Commons::Audio::Entry;
using quellon::Commons::Audio::Library;

constexpr double kFrame = 0.05;

// A clip with no samples: it plays, silently, for its length on the audio clock.
std::shared_ptr<eng::AudioClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->SetName(name);
    clip->length = length;
    return clip;
}

// Leaves the output unset and the alternates empty; Build and Draws fill them in where they are
// needed.
Entry MakeEntry(const std::string& name, std::shared_ptr<eng::AudioClip> clip, bool positional = false) {
    Entry entry;
    entry.name = name;
    entry.clip = std::move(clip);
    entry.isPositional = positional;
    return entry;
}

// An audio system of `channels` channels over a library: "Long" 0.3 s, "Short" 0.1 s, "Loop" and the
// positional "Thud"; saves go to a directory of the test's own.
class AudioSystemTest : public ::testing::Test {
  protected:
    // The data directory comes first, because the system takes its mute state from the saved data.
    // Mixer, library and channel count are assigned before Initialize, which builds the pool from
    // them. A test that wants something saved beforehand must write it before calling this.
    void Build(float channels) {
        eng::platform::DataDirectory::Set(data.Path());
        mixer = std::make_shared<eng::AudioMixer>();
        auto group = std::make_shared<eng::AudioMixerGroup>();
        group->mixer = mixer;
        library = std::make_shared<Library>();
        library->entries = {MakeEntry("Long", Clip("long", 0.3f)), MakeEntry("Short", Clip("short", 0.1f)),
                            MakeEntry("Loop", Clip("loop", 0.2f)),
                            MakeEntry("Thud", Clip("thud", 0.1f), true)};
        for (Entry& entry : library->entries)
            entry.output = group;
        eng::SceneObject& object = eng::CreateObject("Audio");
        system = object.AddComponent<AudioSystem>();
        system->masterMixer = mixer;
        system->library = library;
        system->audioChannelCount = channels;
        system->Initialize();
    }

    // Keeps the order of the free list, so a test can see in which order the channels came back.
    std::vector<int> FreeIds() const {
        std::vector<int> ids;
        for (const AudioChannel* channel : system->AvailableChannels())
            ids.push_back(channel->GuId());
        return ids;
    }

    testsupport::TempDir data;
    testsupport::TestWorld world;
    std::shared_ptr<eng::AudioMixer> mixer;
    std::shared_ptr<Library> library;
    // Null until Build has run. The scene object owns the component.
    AudioSystem* system = nullptr;
    std::vector<std::string> done;
};

TEST_F(AudioSystemTest, TheFloatCountMakesThePoolUnderTheSystem) {
    // The count is a float, and 2.5 gives three channels, numbered 0 to 2, not two.
    Build(2.5f);
    ASSERT_EQ(system->AllChannels().size(), 3u);
    for (int nr = 0; nr < 3; ++nr) {
        const AudioChannel& channel = *system->AllChannels()[static_cast<std::size_t>(nr)];
        EXPECT_EQ(channel.GetObject().Name(), "Channel:" + std::to_string(nr));
        EXPECT_EQ(channel.GetTransform().Parent(), &system->GetTransform());
        // A channel's ID is the instance ID of its object. StartLoop returns the same number as
        // the handle for StopLoop.
        EXPECT_EQ(channel.GuId(), channel.GetObject().InstanceId());
    }
    EXPECT_EQ(system->AvailableChannels().size(), 3u);
}

TEST_F(AudioSystemTest, AThirdOverlappingSoundIsDroppedAndChannelsReturnInTheOrderSoundsEnd) {
    Build(2.0f);
    const std::vector<int> ids = FreeIds();
    eng::ScopedLogCapture log;
    // Long takes channel 0 and Short channel 1, so the third sound finds none. It is dropped with
    // a warning, and its callback never runs.
    system->Play("Long", {}, 0.0f, 1.0f, [this] { done.push_back("Long"); });
    system->Play("Short", {}, 0.0f, 1.0f, [this] { done.push_back("Short"); });
    system->Play("Short", {}, 0.0f, 1.0f, [this] { done.push_back("dropped"); });
    EXPECT_TRUE(
        log.Contains("[AudioChannels] Not enough available channels. Please increase audio channel count",
                     eng::LogLevel::Warning));
    // The object's name shows the state, with the name of the clip ("short") and not that of the
    // entry ("Short").
    EXPECT_EQ(system->AllChannels()[1]->GetObject().Name(), "[Busy] Channel:1 playing:short");
    world.Step(20, kFrame);
    EXPECT_EQ(done, (std::vector<std::string>{"Short", "Long"}));
    // Short ends after 0.1 s and Long after 0.3 s, so channel 1 is back in the list before channel
    // 0.
    EXPECT_EQ(FreeIds(), (std::vector<int>{ids[1], ids[0]}));
    EXPECT_EQ(system->AllChannels()[1]->GetObject().Name(), "Channel:1");
}

TEST_F(AudioSystemTest, ADelayedOneShotHoldsItsChannelThroughTheDelay) {
    Build(1.0f);
    // The channel is taken at once, not when the delay is over. It comes free at 0.5 + 0.1 = 0.6
    // s.
    system->Play("Short", {}, 0.5f, 1.0f, [this] { done.push_back("Short"); });
    AudioChannel& channel = *system->AllChannels()[0];
    EXPECT_EQ(channel.GetObject().Name(), "[Busy] Channel:0 playing (delayed):short");
    world.Step(10, kFrame);  // 0.5 s: still waiting or just started
    EXPECT_TRUE(channel.IsBusy());
    EXPECT_TRUE(system->AvailableChannels().empty());
    world.Step(3, kFrame);  // 0.65 s: the sound ended at 0.6
    EXPECT_FALSE(channel.IsBusy());
    EXPECT_EQ(done, (std::vector<std::string>{"Short"}));
    EXPECT_EQ(system->AvailableChannels().size(), 1u);
}

TEST_F(AudioSystemTest, ALoopFollowsItsAttachedRootAndComesBackUnderTheSystem) {
    Build(1.0f);
    eng::SceneObject& root = eng::CreateObject("Ball");
    root.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
    // The channel moves under the given transform, which is why its position follows the ball
    // without further calls.
    const int guid = system->StartLoop("Loop", &root.GetTransform());
    AudioChannel& channel = *system->AllChannels()[0];
    EXPECT_EQ(guid, channel.GuId());
    EXPECT_TRUE(channel.IsLooping());
    EXPECT_EQ(channel.GetTransform().Parent(), &root.GetTransform());
    root.GetTransform().SetPosition({-2.0f, 0.0f, 3.0f});
    EXPECT_EQ(channel.GetTransform().Position(), eng::Vec3(-2.0f, 0.0f, 3.0f));
    // This is 1 s, five times the length of the clip, so a sound that did not loop would have
    // ended.
    world.Step(20, kFrame);
    EXPECT_TRUE(channel.Source().IsPlaying());
    // The only channel is held by the first loop, so the call returns -1 instead of an ID.
    EXPECT_EQ(system->StartLoop("Loop"), -1);

    system->StopLoop(guid);
    // The channel must go back under the system, or it would stay a child of the ball and share
    // its fate.
    EXPECT_EQ(channel.GetTransform().Parent(), &system->GetTransform());
    EXPECT_FALSE(channel.Source().IsPlaying());
    EXPECT_EQ(channel.GetObject().Name(), "Channel:0");
    // Stopping a loop that has already ended, or the -1 of a failed start, does nothing. If it
    // released the channel again, the free list would hold two entries.
    system->StopLoop(guid);
    system->StopLoop(-1);
    EXPECT_EQ(system->AvailableChannels().size(), 1u);
}

TEST_F(AudioSystemTest, ResetFreesEveryChannelOnceWithoutCallbacks) {
    Build(3.0f);
    system->StartLoop("Loop");
    system->Play("Long", {}, 0.0f, 1.0f, [this] { done.push_back("Long"); });
    // With this the three channels are in different states when Reset comes: one loops, one plays
    // and one still waits out its 0.4 s delay.
    system->Play("Short", {}, 0.4f, 1.0f, [this] { done.push_back("Short"); });
    world.Step(1, kFrame);
    system->Reset();
    std::vector<int> ids = FreeIds();
    std::sort(ids.begin(), ids.end());
    // After sorting, equal IDs stand side by side, and unique reaches the end only if there are
    // none. A channel released twice would show up here.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), 3u);
    for (const AudioChannel* channel : system->AllChannels()) {
        EXPECT_FALSE(channel->IsBusy());
        EXPECT_FALSE(channel->Source().IsPlaying());
    }
    // One second is past the time both sounds would have ended, at 0.3 and 0.5 s. No late callback
    // may run, and no channel may be returned a second time.
    world.Step(20, kFrame);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(system->AvailableChannels().size(), 3u);
}

TEST_F(AudioSystemTest, APositionalEntryPlaysIn3DWhereItIsAsked) {
    Build(1.0f);
    // The arguments after the position are delay, volume, callback and pitch, so the source must
    // show a volume of 0.5 and a pitch of 1.5.
    system->Play("Thud", {1.0f, 2.0f, 3.0f}, 0.0f, 0.5f, nullptr, 1.5f);
    const eng::AudioSource& source = system->AllChannels()[0]->Source();
    EXPECT_EQ(system->AllChannels()[0]->GetTransform().Position(), eng::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(source.spatialBlend, 1.0f);
    EXPECT_EQ(source.rolloff, eng::Rolloff::Linear);
    EXPECT_EQ(source.spread, 0.5f);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_FLOAT_EQ(source.pitch, 1.5f);
    EXPECT_EQ(source.output, library->entries[3].output);
}

TEST_F(AudioSystemTest, AMissingNameIsAFaultThatKeepsThePool) {
    Build(1.0f);
    // An unknown name throws before a channel is taken; otherwise the pool would lose one with
    // each failed call.
    EXPECT_THROW(system->Play("Nope"), eng::ApplicationError);
    EXPECT_THROW(system->StartLoop("Nope"), eng::ApplicationError);
    EXPECT_EQ(system->AvailableChannels().size(), 1u);
    // Entries are looked up by name, so Cache refuses a library in which a name occurs twice.
    library->entries.push_back(MakeEntry("Long", Clip("again", 1.0f)));
    EXPECT_THROW(library->Cache(), eng::ArgumentError);
}

TEST_F(AudioSystemTest, MuteTwiceRestoresTheMixerAndTheStoredState) {
    Build(1.0f);
    // A stored mute state is applied on the first frame. That is let pass first, so that it cannot
    // overwrite the toggle below.
    world.Step(1, kFrame);
    // Starts at a value that neither check expects, so it has to be written by GetFloat.
    float dB = 1.0f;
    system->SfxStateToggle();
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", dB));
    EXPECT_EQ(dB, -80.0f);
    EXPECT_TRUE(AudioSystem::GetSfxMuteState());
    // The second argument is the opposite of the expected value, here and at the end of the test,
    // so the check cannot pass just by getting it back.
    EXPECT_TRUE(quellon::Commons::Data::Persistence::Instance().GetData<bool>(2, false));
    // The static call acts on the same system as the member call above, so the two together
    // restore the starting state.
    AudioSystem::ToggleSfxState();
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", dB));
    EXPECT_EQ(dB, 0.0f);
    EXPECT_FALSE(quellon::Commons::Data::Persistence::Instance().GetData<bool>(2, true));
}

TEST_F(AudioSystemTest, AStoredMuteIsAppliedOnTheFirstFrame) {
    // Build sets this directory too, but the mute has to be saved there before the system exists.
    eng::platform::DataDirectory::Set(data.Path());
    quellon::Commons::Data::Persistence::Instance().SetData<bool>(2, true);
    Build(1.0f);
    // The system knows its state right after Build, while the mixer is checked only after the
    // first frame.
    EXPECT_TRUE(system->IsSfxMuted());
    world.Step(1, kFrame);
    float dB = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", dB));
    EXPECT_EQ(dB, -80.0f);
}

TEST_F(AudioSystemTest, ASecondSystemWarnsAndRemovesItself) {
    Build(1.0f);
    eng::ScopedLogCapture log;
    eng::SceneObject& second = eng::CreateObject("Second");
    second.AddComponent<AudioSystem>();
    EXPECT_TRUE(log.Contains("Multiple Audio Systems detected. Removing the latter", eng::LogLevel::Warning));
    // A weak handle, because the object is gone after the step and the reference must not be used
    // then.
    const eng::WeakObject handle(&second);
    world.Step(1, kFrame);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(AudioSystem::Instance(), system);
}

// The clips an entry plays in turn: base "B", alternates "X" and "Y".
std::vector<std::string> Draws(AlternateSoundpack::Type type, bool withAlternates, int count) {
    // Each call makes a new entry, so every sequence starts from its first turn.
    Entry entry = MakeEntry("E", Clip("B", 1.0f));
    entry.alternates.type = type;
    if (withAlternates) entry.alternates.clips = {Clip("X", 1.0f), Clip("Y", 1.0f)};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(entry.GetNext()->Name());
    return names;
}

TEST(AlternateSoundpackTest, EachTypeChoosesItsTurns) {
    using Type = AlternateSoundpack::Type;
    using Names = std::vector<std::string>;
    // The base clip counts as the first slot, followed by the alternates in order. The cycle is
    // three long, and the seventh turn is "B" again.
    EXPECT_EQ(Draws(Type::Sequential, true, 7), (Names{"B", "X", "Y", "B", "X", "Y", "B"}));
    EXPECT_EQ(Draws(Type::Random, false, 3), (Names{"B", "B", "B"}));
    EXPECT_EQ(Draws(Type::Sequential, false, 2), (Names{"B", "B"}));

    // Shuffle: one fixed order of the three choices, over and over.
    eng::Random::Seed(7);
    // Six turns are two rounds of three. The second must repeat the first, whatever order the
    // shuffle gave.
    const Names shuffled = Draws(Type::Shuffle, true, 6);
    Names firstRound(shuffled.begin(), shuffled.begin() + 3);
    EXPECT_EQ(Names(shuffled.begin() + 3, shuffled.end()), firstRound);
    // The order depends on the seed, so the round is sorted to check only that each clip occurs
    // once.
    std::sort(firstRound.begin(), firstRound.end());
    EXPECT_EQ(firstRound, (Names{"B", "X", "Y"}));

    // Random: each turn a draw over the three slots from the seeded source.
    eng::Random::Seed(11);
    // The expected names come from the same random source with the same seed: 0 is the base clip,
    // 1 and 2 are the alternates, and the upper bound 3 is not drawn.
    Names expected;
    const char* const slots[] = {"B", "X", "Y"};
    for (int i = 0; i < 12; ++i)
        expected.push_back(slots[eng::Random::Range(0, 3)]);
    // Seeding again replays the same numbers. This holds only if the entry draws exactly once a
    // turn; an extra draw would shift all that follow.
    eng::Random::Seed(11);
    EXPECT_EQ(Draws(Type::Random, true, 12), expected);
}

}  // namespace audio_system_test
