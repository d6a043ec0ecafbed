#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {
class ScrollView;
}
namespace quellon::Vantrel::UI::Store {
class StoreTabGlider;
}

namespace quellon::Vantrel::UI::Store::Tools {

// Lets one drag over a list serve two handlers: a frame's mostly sideways movement goes to the
// carousel, anything else scrolls the list; both see the drag begin and end. It sits between the
// list's content and its scroll view, so it takes every drag that starts over the list.
class DragLender final : public eng::Component,
                         public eng::ui::IBeginDragHandler,
                         public eng::ui::IDragHandler,
                         public eng::ui::IEndDragHandler {
  public:
    bool HasFrameHooks() const override { return false; }

    void OnBeginDrag(const eng::ui::PointerData& data) override;
    void OnDrag(const eng::ui::PointerData& data) override;
    void OnEndDrag(const eng::ui::PointerData& data) override;

    eng::Ref<StoreTabGlider> toLendTheDrag;
    eng::Ref<eng::ui::ScrollView> toScrollRect;
};

}  // namespace quellon::Vantrel::UI::Store::Tools
