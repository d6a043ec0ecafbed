#pragma once

#include <memory>
#include <vector>

#include "engine/object/component.h"

namespace Sorrel::Visual::UI {

class SettingsThemeData;

// Colours a piece of the settings menu from the theme, once, when created. With no theme in the
// resources the piece keeps its own colour.
class SettingsColor : public eng::Component {
  public:
    // Loads every theme of the "ThemeData" folder; the first becomes the one in use.
    virtual void Initialize();
    virtual void SetColor() {}

    std::vector<std::shared_ptr<SettingsThemeData>> m_ThemesData;
    std::shared_ptr<SettingsThemeData> m_ThemeData;

  protected:
    void OnCreate() override;
};

}  // namespace Sorrel::Visual::UI
