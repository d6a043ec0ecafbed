#pragma once

#include <array>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng::ui {

class Canvas;

// A rectangle in the widget tree, placed in its parent rect node (or its canvas) by anchors, pivot,
// size and anchored position, all in reference units. Layout is computed when asked, from the data
// alone, so it is the same headless and on the desktop. A shown child of a LayoutGroup is placed by
// the group instead of its anchors and anchored position. The object's Transform supplies the local
// scale only; its position and rotation are not read.
class RectNode final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels (y up).
    std::array<Vec2, 4> WorldCorners() const;
    // The pivot in screen pixels.
    Vec2 WorldPosition() const;
    // Moves the pivot there by changing the anchored position.
    void SetWorldPosition(Vec2 position);
    // The pivot in reference units of the node's canvas, from the screen's bottom-left corner: the
    // same on every screen size for a canvas that matches the width. Gameplay-like widget logic
    // (distances, speeds, stops) reads these so its constants do not depend on the screen.
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 position);
    // Screen pixels per one of the node's own units, on each axis.
    Vec2 PixelsPerUnit() const;
    // Width and height in the node's own units: the anchors' span of the parent plus size.
    Vec2 RectSize() const;
    Vec2 LocalScale() const;
    void SetLocalScale(Vec2 scale);
    // Drawn and hit only while its object is active in the hierarchy.
    bool IsShown() const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    // Added to the anchors' span; with both anchors at one point it is the node's size.
    Vec2 size{100.0f, 100.0f};

  private:
    float CanvasScale() const;
    // A node's local units mapped to screen pixels: screen = origin + scale × local, local measured
    // from the node's pivot; rectMin and rectMax bound the node in those units.
    struct Frame {
        Vec2 origin{0.0f, 0.0f};
        Vec2 scale{1.0f, 1.0f};
        Vec2 rectMin{0.0f, 0.0f};
        Vec2 rectMax{0.0f, 0.0f};
    };
    static Frame CanvasFrame(const Canvas& canvas);
    Frame WorldFrame() const;
    // The frame this node is placed in: the parent rect node's, the canvas's on this object or a
    // parent's, or a zero-size frame at the screen's origin for a node outside any canvas.
    Frame ParentFrame() const;
    // Where the anchors put this node's pivot in the parent's units, before the anchored position.
    Vec2 ReferencePoint(const Frame& parent) const;
    Vec2 SizeIn(const Frame& parent) const;
    // A shown child of a layout group is placed by it: its pivot in the parent's units and its size.
    bool PlacedByGroup(const Frame& parent, Vec2& pivotInParent, Vec2& own) const;
};

}  // namespace eng::ui
