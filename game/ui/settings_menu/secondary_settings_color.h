#pragma once

#include "engine/object/object.h"
#include "game/ui/settings_menu/settings_color.h"

namespace eng::ui {
class Image;
}

namespace Sorrel::Visual::UI {

// The image on this object in the theme's secondary colour.
class SecondarySettingsColor final : public SettingsColor {
  public:
    bool HasFrameHooks() const override { return false; }
    void SetColor() override;

    eng::Ref<eng::ui::Image> m_Image;
};

}  // namespace Sorrel::Visual::UI
