#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace Sorrel::Visual::UI {

class ListSubElement;

// One entry of the settings pop-up. It initialises once, when created, and refreshes every time it is
// enabled, so it shows the current state whenever the pop-up appears.
class SettingsHandler : public eng::Component {
  public:
    bool IsActive() const { return m_IsActive; }
    // Shows or hides the sub-element's object.
    void SetIsActive(bool value);

    virtual void Initialize() {}
    virtual void Refresh() {}

    // Designer-set.
    eng::Ref<ListSubElement> m_SubElement;

    bool m_IsActive = true;

  protected:
    void OnCreate() override { Initialize(); }
    void OnEnable() override { Refresh(); }
};

}  // namespace Sorrel::Visual::UI
