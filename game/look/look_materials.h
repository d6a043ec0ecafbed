#pragma once

#include <array>
#include <string_view>

namespace quellon::Vantrel {

// The materials the desktop draws the level's own shapes with (everything a scene does not colour
// itself), by resource name.
struct LookMaterials {
    static constexpr std::string_view kRim = "Look/HoopRim";
    static constexpr std::string_view kBackboard = "Look/Backboard";
    static constexpr std::string_view kNet = "Look/Net";
    static constexpr std::string_view kPost = "Look/Post";
    static constexpr std::string_view kProp = "Look/Prop";
    static constexpr std::string_view kHair = "Look/Hair";
    // Text on the picture and its soft drop shadow.
    static constexpr std::string_view kUiText = "Look/UiText";
    static constexpr std::string_view kUiShadow = "Look/UiShadow";
    // The panels' palette: card, primary button (top colour, bottom as the second), secondary button,
    // coin (face, rim), success, failure and the dimmed backdrop behind a pop-up.
    static constexpr std::array<std::string_view, 7> kUiPalette = {
        "Look/UiCard",    "Look/UiPrimary", "Look/UiSecondary", "Look/UiCoin",
        "Look/UiSuccess", "Look/UiFailure", "Look/UiBackdrop"};
    // The simulated ads' card and the pill of their buttons and progress bar.
    static constexpr std::string_view kUiCardSprite = "UI/Panel";
    static constexpr std::string_view kUiPillSprite = "UI/Pill";
    static constexpr std::string_view kDefaultSky = "Zones/SkyDay";
    // Skin tones, picked per character in the order the characters stand in the level.
    static constexpr std::array<std::string_view, 4> kSkins = {"Look/Skin1", "Look/Skin2", "Look/Skin3",
                                                               "Look/Skin4"};
};

}  // namespace quellon::Vantrel
