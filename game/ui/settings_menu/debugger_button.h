#pragma once

#include "engine/events/subscription.h"
#include "engine/object/component.h"

namespace Sorrel::Visual::UI {

// A hidden way to the publisher's consent debugger: the button on this object opens it once it has been
// clicked ClicksNeeded times, so from the (ClicksNeeded + 1)-th click on. The count is never reset.
class DebuggerButton final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }
    void OnButtonClicked();

    // Designer-set.
    int ClicksNeeded = 5;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    eng::Subscription click_;
};

}  // namespace Sorrel::Visual::UI
