#pragma once

#include <vector>

#include "commons/ui/panel.h"
#include "commons/ui/window_interface.h"
#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace quellon::ProjectInitializer::UI {

// Builds every panel of the game, tracks the window-linked ones that are open for the back key, and
// quits the game on a back key with none open. Panels are held by their base: the window only calls
// the base's operations.
//
// The back key goes to the settings pop-up when it shows, then to an open pop-up (each closes), then
// to the top of the stack.
class Window : public eng::Component, public Commons::UI::IWindow {
  public:
    using Panel = Commons::UI::Panel;

    // Makes, initialises and opens "HomePanel"; makes and initialises the others, closed.
    void LoadUI();

    void PanelClosed(Panel& panel) override;
    void PanelOpened(Panel& panel) override;

    // Designer-set.
    bool loadUIOnStart = false;

    // Open window-linked panels, the latest opening last.
    std::vector<eng::Ref<Panel>> panelStack;
    eng::Ref<Panel> homePanel;
    eng::Ref<Panel> startPanel;
    eng::Ref<Panel> levelSuccessPanel;
    eng::Ref<Panel> levelFailurePanel;
    eng::Ref<Panel> levelLoadingPanel;
    eng::Ref<Panel> levelPanel;
    eng::Ref<Panel> tutorialPanel;
    eng::Ref<Panel> storePanel;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    // Made from the template of that resource name under the factory's canvas, then initialised.
    Panel& MakePanel(const char* resourceName, Panel* previous, Commons::UI::IWindow* window);
    void OnBackKey();
    // The open pop-up drawn on top closes; false when none is open.
    bool CloseTopPopup();

    eng::Subscription sceneLoaded_;
};

}  // namespace quellon::ProjectInitializer::UI
