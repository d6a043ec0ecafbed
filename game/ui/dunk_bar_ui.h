#pragma once

#include "engine/object/component.h"
#include "game/gameplay/dunk_controller.h"

namespace quellon {

// The bar shown while a dunk event runs. Shown by activating its object, so it sits on an object
// of its own below the panel that drives it.
class DunkBarUI : public eng::Component {
  public:
    // settings is null when no dunk controller answered the panel's request; the bar then keeps
    // its designed look.
    virtual void Setup(const DunkController::Settings* settings) = 0;
    virtual void DunkBarFillUpdated(float percentage) = 0;
    virtual void Enable();
    virtual void Disable();

    bool IsEnabled() const { return isEnabled; }

  protected:
    bool isEnabled = false;
};

}  // namespace quellon
