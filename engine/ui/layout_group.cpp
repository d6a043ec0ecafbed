#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene_object.h"
#include "engine/ui/rect_node.h"

namespace eng::ui {

namespace {

const RectNode* ShownNode(const SceneObject& object) {
    if (!object.ActiveSelf()) return nullptr;
    return object.GetComponent<RectNode>();
}

}  // namespace

bool LayoutGroup::Place(const RectNode& child, Vec2 rectMin, Vec2 rectMax, Vec2& pivotAt,
                        Vec2& sizeOut) const {
    const SceneObject& self = GetObject();
    if (child.GetObject().Parent() != &self || !child.GetObject().ActiveSelf()) return false;
    const Vec2 innerMin{rectMin.x + padding.left, rectMin.y + padding.bottom};
    const Vec2 innerMax{rectMax.x - padding.right, rectMax.y - padding.top};
    const Vec2 inner = innerMax - innerMin;

    // One pass for the run's extent and the child's slot, in units from the inner top-left corner
    // (x right, y down).
    int count = 0;
    int index = -1;
    Vec2 run{0.0f, 0.0f};
    Vec2 slot{0.0f, 0.0f};
    Vec2 own = kind == Kind::Grid ? cellSize : child.size;
    const int columns = kind == Kind::Grid
                            ? std::max(1, static_cast<int>(std::floor((inner.x + spacing) /
                                                                      std::max(1e-3f, cellSize.x + spacing))))
                            : 1;
    for (const auto& sibling : self.Children()) {
        const RectNode* node = ShownNode(*sibling);
        if (node == nullptr) continue;
        if (node == &child) index = count;
        switch (kind) {
            case Kind::Vertical:
                if (node == &child) slot = {0.0f, run.y + (count > 0 ? spacing : 0.0f)};
                run.y += (count > 0 ? spacing : 0.0f) + node->size.y;
                run.x = std::max(run.x, node->size.x);
                break;
            case Kind::Horizontal:
                if (node == &child) slot = {run.x + (count > 0 ? spacing : 0.0f), 0.0f};
                run.x += (count > 0 ? spacing : 0.0f) + node->size.x;
                run.y = std::max(run.y, node->size.y);
                break;
            case Kind::Grid:
                break;
        }
        ++count;
    }
    if (index < 0) return false;
    if (kind == Kind::Grid) {
        const int used = std::min(columns, count);
        const int rows = (count + columns - 1) / columns;
        run = {used * cellSize.x + (used - 1) * spacing, rows * cellSize.y + (rows - 1) * spacing};
        slot = {(index % columns) * (cellSize.x + spacing), (index / columns) * (cellSize.y + spacing)};
    }

    // The run shifts inside the free space; across a line's axis each child aligns on its own.
    Vec2 topLeft{innerMin.x + (inner.x - run.x) * childAlignment.x + slot.x,
                 innerMax.y - (inner.y - run.y) * childAlignment.y - slot.y};
    if (kind == Kind::Vertical) topLeft.x = innerMin.x + (inner.x - own.x) * childAlignment.x;
    if (kind == Kind::Horizontal) topLeft.y = innerMax.y - (inner.y - own.y) * childAlignment.y;
    sizeOut = own;
    pivotAt = {topLeft.x + child.pivot.x * own.x, topLeft.y - own.y + child.pivot.y * own.y};
    return true;
}

}  // namespace eng::ui
