/*
 * Checks the shipped sound content against the names the sound handlers use, then drives the real
 * sound root with game events. The first test loads the library and the master mixer from the
 * shipped catalogue and examines the clips behind each listed name. The fixture builds an
 * AudioSystem and a VantrelSfx on one object, and its tests raise static game and UI events and
 * count occupied channels. Events reach the handlers through VantrelSfx, which turns them into
 * channels of the AudioSystem. No test calls a handler directly, so the counts cover the whole
 * path from event to channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commons/audio/audio_system.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/audio/vantrel_sfx.h"
#include "game/gameplay/game_fx_events.h"
#include "game/ui/ui_fx_events.h"
#include "platform/data_directory.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace shipped_sounds_test {

using quellon::Commons::Audio::AudioSystem;
using quellon::Commons::Audio::Library;

// Every name a sound handler plays or loops.
const char* const kHandlerEntries[] = {"Pass",
                                       "Perfect Pass",
                                       "Hold",
                                       "Hit",
                                       "Splash",
                                       "Hoop Hit",
                                       "HoopLoop",
                                       "Net",
                                       "Success",
                                       "Ball Blocked",
                                       "Blocker Laughing",
                                       "Fever Start",
                                       "Slide Loop",
                                       "Tick Loop",
                                       "Dunk Start",
                                       "Dunk Loop",
                                       "Dunk Tap",
                                       "Dunk",
                                       "Dunk End",
                                       "Crowd Dunk Excitement",
                                       "HoopBreak",
                                       "Birds Loop",
                                       "City Loop",
                                       "Morning Song",
                                       "Ocean Loop",
                                       "Waves Loop",
                                       "Indoor Pool Loop",
                                       "Pool Loop",
                                       "Crowd Disappointed",
                                       "Fever End",
                                       "Jump Female",
                                       "Jump Male",
                                       "Shoot",
                                       "Crowd Applause Loop",
                                       "Button",
                                       "Fail",
                                       "Crowd Success",
                                       "UI Fever Start",
                                       "UI Tick Achieved",
                                       "UI Tick Failed",
                                       "UI_Keypad",
                                       "UI_CloseWindow",
                                       "UI_Popup",
                                       "UI_NewSkinUnlocked",
                                       "UI_RandomSelection",
                                       "UI_RandomUnlockButton",
                                       "UI_ScrollSnap",
                                       "UI_SelectSkin",
                                       "UI_SkinPaint",
                                       "UI_ZoneUnlock",
                                       "UI_MissionComplete",
                                       "UI_PartialSkinUnlockFill",
                                       "UI_UnlockPartialSkin"};

TEST(ShippedSoundsTest, EveryHandlerEntryResolvesToASmallMonoClipThatTheMuteReaches) {
    testsupport::ShippedContent content;
    // Both assets come from the same catalogue, because the mixer check below compares pointers:
    // an entry passes if its output belongs to this very mixer object, not to an equal copy.
    const std::shared_ptr<Library> library = content.Catalogue().Load<Library>("Library");
    const std::shared_ptr<eng::AudioMixer> master = content.Catalogue().Load<eng::AudioMixer>("MasterMixer");
    // Cache runs before the first lookup by name.
    library->Cache();
    for (const char* name : kHandlerEntries) {
        // The trace adds the entry name to a failure, since the checks below are the same for
        // every name.
        SCOPED_TRACE(name);
        quellon::Commons::Audio::Entry& entry = (*library)[name];
        // A null output or clip ends the test at once because the next lines dereference it. The
        // other checks let the loop go on, so one run can report several bad entries.
        ASSERT_NE(entry.output, nullptr);
        EXPECT_EQ(entry.output->mixer, master);
        // GetNext may hand out a different clip each time, so three draws are checked rather than
        // one.
        for (int draw = 0; draw < 3; ++draw) {
            const std::shared_ptr<eng::AudioClip> clip = entry.GetNext();
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->channels, 1);
            // Rates from 22050 to 44100 Hz pass, both ends included. With one channel and at most
            // 4 seconds, a clip holds no more than about 176400 samples.
            EXPECT_GE(clip->sampleRate, 22050);
            EXPECT_LE(clip->sampleRate, 44100);
            EXPECT_GT(clip->length, 0.0f);
            EXPECT_LE(clip->length, 4.0f);
            // Looks at the highest positive sample, so a clip whose peak is exactly 0.1 still
            // counts as silent.
            EXPECT_GT(*std::max_element(clip->samples.begin(), clip->samples.end()), 0.1f) << "not silent";
        }
    }
}

// The sound root over the shipped library, as "Main" holds it.
class SoundRootTest : public ::testing::Test {
  protected:
    // The data directory is pointed at the temporary folder before any component exists. The
    // mixer, the library and the channel count are assigned before VantrelSfx joins the same
    // object.
    SoundRootTest() {
        eng::platform::DataDirectory::Set(data.Path());
        eng::SceneObject& object = eng::CreateObject("Audio");
        system = object.AddComponent<AudioSystem>();
        system->masterMixer = content.Catalogue().Load<eng::AudioMixer>("MasterMixer");
        system->library = content.Catalogue().Load<Library>("Library");
        system->audioChannelCount = 24.0f;
        sfx = object.AddComponent<quellon::Vantrel::Audio::VantrelSfx>();
    }

    // Channels in use are those not listed as available. The subtraction is unsigned, so it relies
    // on the available channels being a subset of all channels.
    std::size_t Busy() const { return system->AllChannels().size() - system->AvailableChannels().size(); }

    // Members are built in this order and destroyed in reverse, so the world goes first, then the
    // content, then the temporary directory. The two raw pointers below refer to components owned
    // by the scene object.
    testsupport::TempDir data;
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    AudioSystem* system = nullptr;
    quellon::Vantrel::Audio::VantrelSfx* sfx = nullptr;
};

TEST_F(SoundRootTest, ZoneLoopsRunUntilTheLevelUnloadsAndOneShotsEndByThemselves) {
    using quellon::GameFxEvents;
    ASSERT_EQ(system->AllChannels().size(), 24u);
    // Beach starts three loops: ocean, waves and pool.
    GameFxEvents::TriggerZoneLoaded(quellon::ZoneSystem::ZoneType::Beach);
    EXPECT_EQ(Busy(), 3u);
    // Indoor starts two loops. Without the reset the three beach loops would still be running and
    // the count would be 5.
    GameFxEvents::TriggerZoneLoaded(quellon::ZoneSystem::ZoneType::Indoor);
    EXPECT_EQ(Busy(), 2u) << "the reset came first";
    // One gameplay event and one UI event each add a one-shot to the two loops, which makes 4 and
    // shows that both event sources reach the root.
    GameFxEvents::TriggerBallLeftHand({0.0f, 1.0f, 0.0f});
    quellon::UIFxEvents::TriggerButtonClicked();
    EXPECT_EQ(Busy(), 4u);
    // Sixty steps outlast both one-shots, whose channels must become available again without any
    // stop call, while the two loops keep theirs.
    world.Step(60);
    EXPECT_EQ(Busy(), 2u);
    GameFxEvents::TriggerLevelUnloading();
    EXPECT_EQ(Busy(), 0u);
}

TEST_F(SoundRootTest, ADisabledRootHearsNothing) {
    // Disabling must cut the root off from the events, so the zone starts nothing. Enabling must
    // connect it again, and the same event then starts the three city loops.
    sfx->SetEnabled(false);
    quellon::GameFxEvents::TriggerZoneLoaded(quellon::ZoneSystem::ZoneType::City);
    EXPECT_EQ(Busy(), 0u);
    sfx->SetEnabled(true);
    quellon::GameFxEvents::TriggerZoneLoaded(quellon::ZoneSystem::ZoneType::City);
    EXPECT_EQ(Busy(), 3u);
}

}  // namespace shipped_sounds_test
