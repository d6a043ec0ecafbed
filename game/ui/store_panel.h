#pragma once

#include "engine/events/event.h"

namespace quellon::Vantrel::UI {

// The store screen, as far as other panels hear of it: it announces its opening (true) and its
// closing (false).
class StorePanel {
  public:
    StorePanel() = delete;

    static inline eng::Event<bool> OnStorePanelStateUpdated;
};

}  // namespace quellon::Vantrel::UI
