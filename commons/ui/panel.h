#pragma once

#include <functional>

#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/rect_node.h"

namespace eng {
class SceneObject;
}

namespace quellon::Commons::UI {

class IWindow;

// The base of every full-screen panel. Panels are built once and shown and hidden, never destroyed by
// the framework. A panel with a window reports its openings and closings to it (the back-key stack).
//
// Contract for subclasses: Initialize first calls Panel::Initialize; an Open or Close override calls the
// base's to show or hide the object and report to the window.
class Panel : public eng::Component {
  public:
    // Remembers the object, its rect node, the window and the previous panel, and hides the object.
    virtual void Initialize(Panel* previous, IWindow* window);
    // Marks it open, shows the object, then OnOpened.
    virtual void Open();
    // Hides the object, then OnClosed.
    virtual void Close();
    // Tells the window the panel opened.
    virtual void OnOpened();
    // Tells the window the panel closed, then clears the open flag.
    virtual void OnClosed();
    // A panel opened from this one closed while this one is on top of the window's stack.
    virtual void OnSubPanelClosed(Panel& panel);
    virtual void OnBackButtonPressed();

    // Close, then OnReturnToRootPanel.
    void ReturnToRootPanel();
    // Hides or shows the object without touching the open flag or the window.
    void SetHidden(bool hidden);
    // Runs the callback after delay seconds of game time (nothing when it is empty), unless the panel is
    // disabled first.
    void DoAfter(std::function<void()> callback, float delay);

    bool IsOpen() const { return isOpen; }
    eng::ui::RectNode* RectTM() const { return rectTM.Get(); }
    void SetRectTM(eng::ui::RectNode* node) { rectTM = node; }
    Panel* Previous() const { return previous.Get(); }
    void SetPrevious(Panel* panel) { previous = panel; }
    IWindow* Window() const { return window; }

    eng::Event<> OnReturnToRootPanel;

  protected:
    eng::Ref<eng::ui::RectNode> rectTM;
    eng::Ref<Panel> previous;
    eng::Ref<eng::SceneObject> go;
    // Not owned: the window component outlives the panels it builds.
    IWindow* window = nullptr;
    bool isOpen = false;
};

}  // namespace quellon::Commons::UI
