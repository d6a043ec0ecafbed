#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace eng::ui {

class Canvas;
class RectNode;

// What lies top-most under a screen point.
struct Hit {
    SceneObject* target = nullptr;
    const Canvas* canvas = nullptr;
};

// Finds the top-most raycast target under a point: a shown Image or Text with raycastTarget (its
// component enabled) whose rect contains the point, outside any canvas group that does not block
// raycasts. Canvases in draw order (sortOrder, ties in load order), inside a canvas depth-first in
// sibling order; what is drawn later is on top. Keeps its buffers between calls.
class HitTester {
  public:
    Hit TopTarget(const World& world, Vec2 point);
    // The canvases of the loaded scenes in draw order (a canvas inside another one is part of it).
    const std::vector<const Canvas*>& CanvasesInDrawOrder(const World& world);

  private:
    void Visit(const SceneObject& object, Vec2 point, Hit& hit, const Canvas& canvas) const;

    std::vector<const Canvas*> canvases_;
};

// True when something in a rect contains the point.
bool Contains(const RectNode& node, Vec2 point);
// The centre of a node's rect in screen pixels: where the bot touches a button.
Vec2 ScreenCentre(const RectNode& node);
// The top-most target under the point lies in `object`'s subtree (tests and the bot).
bool TopTargetIsWithin(Vec2 point, const SceneObject& object);

}  // namespace eng::ui
