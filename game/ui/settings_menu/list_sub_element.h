#pragma once

#include "engine/object/component.h"

namespace Sorrel::Visual::UI {

// Marks the part of a settings entry that the entry shows or hides.
class ListSubElement final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }
};

}  // namespace Sorrel::Visual::UI
