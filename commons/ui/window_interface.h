#pragma once

namespace quellon::Commons::UI {

class Panel;

// What a panel tells the window that tracks open panels.
class IWindow {
  public:
    virtual void PanelClosed(Panel& panel) = 0;
    virtual void PanelOpened(Panel& panel) = 0;

  protected:
    ~IWindow() = default;
};

}  // namespace quellon::Commons::UI
