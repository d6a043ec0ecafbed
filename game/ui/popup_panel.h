#pragma once

#include "engine/events/event.h"
#include "engine/object/component.h"

namespace eng {
class EventLog;
}

namespace quellon {

// The base of pop-ups: Open(delay) opens after `delay` seconds of real time with a scale-up, Close
// scales down and hides. A second Open while one is pending opens once, when the first timer fires.
//
// Contract for subclasses: Open and Close overrides call the base's; OnOpened runs when the scale-up
// has finished.
class PopupPanel : public eng::Component {
  public:
    bool IsOpen() const { return isOpen; }

    virtual void Open(float delay);
    // Raises OnPanelClosed and UIFxEvents::OnButtonClicked; the object hides once scaled down.
    virtual void Close();
    // Closed and hidden at once, without animation or events.
    virtual void CleanUp();
    virtual void OnOpened() {}

    // Every pop-up as it opens (its scale-up begins), for the event log.
    static inline eng::Event<PopupPanel&> OnPopupOpened;
    static void RegisterEvents(eng::EventLog& log);

    float openAnimDuration = 0.6f;
    float closeAnimDuration = 0.25f;
    eng::Event<> OnPanelClosed;

  protected:
    bool isOpen = false;

  private:
    void OnOpenTimerEnded();
};

}  // namespace quellon
