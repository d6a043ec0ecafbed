#pragma once

#include "commons/ui/panel.h"
#include "engine/events/subscription.h"

namespace quellon::ProjectInitializer::UI {

// Covers the screen from a level's teardown until the next level has been created.
class LevelLoadingPanel final : public Commons::UI::Panel {
  public:
    bool HasFrameHooks() const override { return false; }

    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    // Also drawn over every other panel.
    void Open() override;

  protected:
    void OnDestroy() override;

  private:
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::ProjectInitializer::UI
