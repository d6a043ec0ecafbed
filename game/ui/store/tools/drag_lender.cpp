/*
 * Forwards the drag events of one node to two handlers, picking one per movement event by its
 * larger axis. Because a single drag can change handlers midway, both receive the begin and the
 * end.
 */
#include "game/ui/store/tools/drag_lender.h"

#include <cmath>

#include "engine/ui/scroll_view.h"
#include "game/ui/store/store_tab_glider.h"

namespace quellon::Vantrel::UI::Store::Tools {

void DragLender::OnBeginDrag(const eng::ui::PointerData& data) {
    if (StoreTabGlider* glider = toLendTheDrag.Get()) glider->OnBeginDrag(data);
    if (eng::ui::ScrollView* scroll = toScrollRect.Get()) scroll->OnBeginDrag(data);
}

void DragLender::OnDrag(const eng::ui::PointerData& data) {
    // A tie goes to the list: a delta of (3, -3) scrolls it, (4, -3) moves the carousel.
    if (std::abs(data.delta.x) > std::abs(data.delta.y)) {
        if (StoreTabGlider* glider = toLendTheDrag.Get()) glider->OnDrag(data);
    } else if (eng::ui::ScrollView* scroll = toScrollRect.Get()) {
        scroll->OnDrag(data);
    }
}

void DragLender::OnEndDrag(const eng::ui::PointerData& data) {
    if (StoreTabGlider* glider = toLendTheDrag.Get()) glider->OnEndDrag(data);
    if (eng::ui::ScrollView* scroll = toScrollRect.Get()) scroll->OnEndDrag(data);
}

}  // namespace quellon::Vantrel::UI::Store::Tools
