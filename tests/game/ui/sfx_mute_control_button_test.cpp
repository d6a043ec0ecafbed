/*
 * Drives the shipped sound-effects mute button through a booted game and compares its two pictures
 * with the audio system's mute state. Both tests run the game until a level exists before they
 * touch AudioSystem, because it arrives with the Main scene.
 */
#include "game/ui/sfx_mute_control_button.h"

#include <gtest/gtest.h>

#include "commons/audio/audio_system.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "shipped_game.h"

namespace quellon::ui_testing {
namespace {

using Commons::Audio::AudioSystem;
using ProjectInitializer::UI::SfxMuteControlButton;

TEST(SfxMuteControlButtonTest, EachPressFlipsTheMuteAndShowsItsPicture) {
    ShippedGame game;
    ASSERT_TRUE(game.RunUntilLevelCreated()) << "the audio system comes with Main";
    ASSERT_NE(AudioSystem::Instance(), nullptr);
    ASSERT_FALSE(AudioSystem::GetSfxMuteState());
    eng::SceneObject& made = game.Instantiate("UI/SfxMuteButton");
    const auto& mute = *made.GetComponent<SfxMuteControlButton>();
    auto& button = *made.GetComponent<eng::ui::Button>();

    // The presses build on one another: from unmuted, three clicks give muted, unmuted, muted. The
    // third catches a button that can flip back only once.
    const struct { bool muted; } presses[] = {{true}, {false}, {true}};
    EXPECT_TRUE(mute.onImage->ActiveSelf());
    EXPECT_FALSE(mute.offImage->ActiveSelf());
    for (const auto& p : presses) {
        button.Click();
        EXPECT_EQ(AudioSystem::GetSfxMuteState(), p.muted);
        EXPECT_EQ(mute.offImage->ActiveSelf(), p.muted);
        EXPECT_EQ(mute.onImage->ActiveSelf(), !p.muted);
    }
}

TEST(SfxMuteControlButtonTest, ItShowsAMuteMadeElsewhereWhenItIsShownAgain) {
    ShippedGame game;
    ASSERT_TRUE(game.RunUntilLevelCreated());
    eng::SceneObject& made = game.Instantiate("UI/SfxMuteButton");
    const auto& mute = *made.GetComponent<SfxMuteControlButton>();
    // The toggle happens while the button is inactive, so the new picture has to come from the
    // reactivation rather than from a click.
    made.SetActive(false);
    AudioSystem::ToggleSfxState();
    made.SetActive(true);
    EXPECT_TRUE(mute.offImage->ActiveSelf());
    EXPECT_FALSE(mute.onImage->ActiveSelf());
}

}  // namespace
}  // namespace quellon::ui_testing
