#pragma once

#include <memory>

#include "engine/object/object.h"
#include "game/ui/settings_menu/button_handler.h"

namespace eng {
class Template;
}

namespace Sorrel::Visual::UI {

class PopUpSettings;

// Opens the settings pop-up. On its first frame it takes the pop-up there is, or makes one hidden from
// the canvas template; the canvas is kept across scene loads, so one pop-up serves every level.
class SettingsButton final : public ButtonHandler {
  public:
    void OnButtonClicked() override;

    // Designer-set.
    std::shared_ptr<eng::Template> m_SettingsCanvasPrefab;

    eng::Ref<PopUpSettings> m_PopUpSettings;

  protected:
    void OnFirstFrame() override;
};

}  // namespace Sorrel::Visual::UI
