#pragma once

#include "engine/data/asset.h"
#include "engine/math/color.h"

namespace Sorrel::Visual::UI {

// The settings menu's colours. Every one under the resource folder "ThemeData" is a theme; the first
// by name is used.
class SettingsThemeData final : public eng::Asset {
  public:
    static constexpr const char* kFolder = "ThemeData/";

    eng::Color m_MainColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color m_SecondaryColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Sorrel::Visual::UI
