#pragma once

#include "commons/ui/panel.h"
#include "engine/object/object.h"
#include "engine/routines/routine.h"

namespace eng::ui {
class Image;
}

namespace quellon::Vantrel::UI {

// The first thing on screen: a bar that follows the loading controller's progress. It stays on top of
// every other panel while loading (presses land on it, so nothing below starts) and destroys its own
// object once the progress reaches 1.
class StartPanel : public Commons::UI::Panel {
  public:
    void OnOpened() override;

    // Designer-set: an image whose fill amount shows the progress.
    eng::Ref<eng::ui::Image> progressBar;

  private:
    eng::Routine FollowLoading();
};

}  // namespace quellon::Vantrel::UI
