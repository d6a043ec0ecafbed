/*
 * Computes where a group's shown children go, in a line or a grid, storing no result: each query
 * walks the children again. RectNode calls Place for a child's pivot and size, and Fit for the
 * size of the group's own node. Run and Place measure the same extent separately, so a change to
 * spacing or grid counting in one must be made in the other, or the fitted size and the slots
 * disagree.
 */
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

int LayoutGroup::Columns(float innerWidth) const {
    if (kind != Kind::Grid) return 1;
    // Columns n take n cells and n - 1 gaps, so one extra spacing makes the division come out:
    // width 320, cells of 100 and spacing 10 give 330 / 110 = 3. The lower bounds prevent a
    // division by zero here and in the callers, which divide by the result.
    return std::max(
        1, static_cast<int>(std::floor((innerWidth + spacing) / std::max(1e-3f, cellSize.x + spacing))));
}

Vec2 LayoutGroup::Run(float innerWidth) const {
    int count = 0;
    Vec2 run{0.0f, 0.0f};
    for (const auto& sibling : GetObject().Children()) {
        const RectNode* node = ShownNode(*sibling);
        if (node == nullptr) continue;
        const float gap = count > 0 ? spacing : 0.0f;
        if (kind == Kind::Vertical) {
            run.y += gap + node->size.y;
            run.x = std::max(run.x, node->size.x);
        } else if (kind == Kind::Horizontal) {
            run.x += gap + node->size.x;
            run.y = std::max(run.y, node->size.y);
        }
        ++count;
    }
    if (kind == Kind::Grid && count > 0) {
        const int columns = Columns(innerWidth);
        const int used = std::min(columns, count);
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        const int rows = (count + columns - 1) / columns;
        run = {used * cellSize.x + (used - 1) * spacing, rows * cellSize.y + (rows - 1) * spacing};
    }
    return run;
}

Vec2 LayoutGroup::Fit(Vec2 own) const {
    if (!fitContent) return own;
    const Vec2 run = Run(own.x - padding.left - padding.right);
    // The other axis keeps the size from the anchors; a grid's columns are counted from that
    // width. With no shown children the fitted axis shrinks to its padding.
    if (kind == Kind::Horizontal) return {run.x + padding.left + padding.right, own.y};
    return {own.x, run.y + padding.top + padding.bottom};
}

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
    const int columns = Columns(inner.x);
    for (const auto& sibling : self.Children()) {
        const RectNode* node = ShownNode(*sibling);
        if (node == nullptr) continue;
        // The index counts shown siblings, so a hidden one leaves no hole.
        if (node == &child) index = count;
        switch (kind) {
            case Kind::Vertical:
                // The slot has to be read before the run grows by this child's own size.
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
        // Index 4 in 3 columns is column 1, row 1; cells of 100 with spacing 10 put it at (110,
        // 110).
        slot = {(index % columns) * (cellSize.x + spacing), (index / columns) * (cellSize.y + spacing)};
    }

    // The run shifts inside the free space; across a line's axis each child aligns on its own.
    Vec2 topLeft{innerMin.x + (inner.x - run.x) * childAlignment.x + slot.x,
                 innerMax.y - (inner.y - run.y) * childAlignment.y - slot.y};
    // Aligning by the child's own width, not the run's, lets a narrow child centre itself beside
    // wider ones.
    if (kind == Kind::Vertical) topLeft.x = innerMin.x + (inner.x - own.x) * childAlignment.x;
    if (kind == Kind::Horizontal) topLeft.y = innerMax.y - (inner.y - own.y) * childAlignment.y;
    sizeOut = own;
    // The pivot is measured up from the bottom edge: top 100, height 40 and pivot 0.5 give 100 -
    // 40 + 20 = 80.
    pivotAt = {topLeft.x + child.pivot.x * own.x, topLeft.y - own.y + child.pivot.y * own.y};
    return true;
}

}  // namespace eng::ui
