#pragma once

#include "commons/ui/panel.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"

namespace eng {
class EventLog;
}
namespace eng::ui {
class Button;
}

namespace quellon::Vantrel::UI {

// The store screen, for now only its frame: it opens when the store is opened, tells the home panel
// while it is open, and its close button (or the back key) closes the store.
class StorePanel final : public Commons::UI::Panel {
  public:
    bool HasFrameHooks() const override { return false; }

    // True once the panel has opened, false when it closes.
    static inline eng::Event<bool> OnStorePanelStateUpdated;
    static void RegisterEvents(eng::EventLog& log);

    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    void OnOpened() override;
    void OnBackButtonPressed() override;
    void OnCloseButtonClicked();

    // Designer-set.
    eng::Ref<eng::ui::Button> closeButton;

  protected:
    void OnDestroy() override;

  private:
    void OnStoreClicked();

    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::Vantrel::UI
