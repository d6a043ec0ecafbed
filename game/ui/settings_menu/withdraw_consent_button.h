#pragma once

#include "game/ui/settings_menu/button_handler.h"

namespace Sorrel::Visual::UI {

// Opens the publisher's privacy settings; shown only where privacy regulation applies. The SDK answers
// later: an answer that finds this entry gone is dropped.
class WithdrawConsentButton final : public ButtonHandler {
  public:
    bool HasFrameHooks() const override { return false; }
    void Refresh() override;
    void OnButtonClicked() override;
};

}  // namespace Sorrel::Visual::UI
