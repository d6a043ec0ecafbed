/*
 * Shows and hides a panel's scene object and keeps its open flag, its window and its listeners in
 * step. Opening and closing both go in the order object, window, event. Initialize has to come
 * first: until it has set go and window, Open and Close reach neither the object nor a window.
 */
#include "commons/ui/panel.h"

#include <utility>

#include "commons/ui/window_interface.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/routines/routine.h"
#include "engine/ui/rect_node.h"

namespace quellon::Commons::UI {

namespace {

// The callback is taken by value so the suspended routine holds its own copy through the wait.
eng::Routine RunAfter(std::function<void()> callback, float delay) {
    co_await eng::WaitSeconds{delay};
    if (callback) callback();
}

}  // namespace

void Panel::RegisterEvents(eng::EventLog& log) {
    log.Register("Panel.OnPanelOpened", OnPanelOpened, "panel");
    log.Register("Panel.OnPanelClosed", OnPanelClosed, "panel");
}

void Panel::Initialize(Panel* previousPanel, IWindow* owningWindow) {
    go = &GetObject();
    rectTM = GetObject().GetComponent<eng::ui::RectNode>();
    window = owningWindow;
    previous = previousPanel;
    GetObject().SetActive(false);
    isOpen = false;
}

void Panel::Open() {
    isOpen = true;
    if (eng::SceneObject* own = go.Get()) own->SetActive(true);
    OnOpened();
    OnPanelOpened.Raise(*this);
}

void Panel::Close() {
    if (eng::SceneObject* own = go.Get()) own->SetActive(false);
    OnClosed();
    OnPanelClosed.Raise(*this);
}

void Panel::OnOpened() {
    if (window != nullptr) window->PanelOpened(*this);
}

void Panel::OnClosed() {
    if (window != nullptr) window->PanelClosed(*this);
    // Cleared last, so IsOpen() still returns true while the window handles PanelClosed. An
    // OnClosed override that skips this base version leaves the flag set.
    isOpen = false;
}

void Panel::OnSubPanelClosed(Panel& /*panel*/) {}

void Panel::OnBackButtonPressed() {}

void Panel::ReturnToRootPanel() {
    Close();
    OnReturnToRootPanel.Raise();
}

void Panel::SetHidden(bool hidden) {
    if (eng::SceneObject* own = go.Get()) own->SetActive(!hidden);
}

void Panel::DoAfter(std::function<void()> callback, float delay) {
    StartRoutine(RunAfter(std::move(callback), delay));
}

}  // namespace quellon::Commons::UI
