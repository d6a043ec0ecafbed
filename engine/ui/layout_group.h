#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng::ui {

class RectNode;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places its shown children's rect nodes one after another (or in a grid of cellSize), in sibling order,
// from the top-left corner inside the padding. A placed child keeps its own size (a grid child takes the
// cell's); its anchors, pivot and anchored position are overridden while it is in the group.
// childAlignment (0..1 on each axis) shifts the whole run inside the free space: 0.5, 0.5 centres it.
class LayoutGroup final : public Component {
  public:
    enum class Kind { Vertical = 0, Horizontal = 1, Grid = 2 };

    bool HasFrameHooks() const override { return false; }

    // Where the group puts one of its shown children, inside the group's rect (rectMin..rectMax, in
    // the group's own units, y up): the child's pivot and its size. False for a node that is not a
    // shown child of this group (it is then placed by its own anchors).
    bool Place(const RectNode& child, Vec2 rectMin, Vec2 rectMax, Vec2& pivotAt, Vec2& sizeOut) const;
    // With fitContent, the size the group's own node takes, given the size its anchors would give:
    // along the run (a grid's rows) it is the run of the shown children plus the padding, so a scroll
    // list's content grows with its items.
    Vec2 Fit(Vec2 own) const;

    Kind kind = Kind::Vertical;
    float spacing = 0.0f;
    Padding padding{};
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 childAlignment{0.5f, 0.5f};
    bool fitContent = false;

  private:
    int Columns(float innerWidth) const;
    // The extent of the whole run of shown children, for an inner width.
    Vec2 Run(float innerWidth) const;
};

}  // namespace eng::ui
