#pragma once

#include <string>
#include <string_view>

namespace quellon::Vantrel::Gameplay::Skins::Tools {

// Attachment paths as the catalogue stores them ("Assets/Art/Resources/Skins/Hats/Cap.asset") and the
// resource names the game loads them by ("Skins/Hats/Cap").
struct SkinTools {
    // What follows the last "Resources" and the separator after it.
    static std::string ConvertToDisplayablePath(std::string_view path);
    // The displayable path without its extension.
    static std::string ConvertToResourcePathFormat(std::string_view path);
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Tools
