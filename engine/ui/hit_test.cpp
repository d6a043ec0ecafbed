/*
 * Finds what a screen point lands on by replaying the draw order. TopTarget gathers the outermost
 * enabled canvases, sorts them and walks each one's subtree; a later match overwrites an earlier
 * one, so the last one left is the top-most. Rects are asked from RectNode at each test rather
 * than kept. The canvas list is a member refilled by each call, so the reference
 * CanvasesInDrawOrder returns shows new contents after the next call.
 */
#include "engine/ui/hit_test.h"

#include <algorithm>
#include <cstddef>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"

namespace eng::ui {

namespace {

void CollectCanvases(const SceneObject& object, std::vector<const Canvas*>& out) {
    if (!object.ActiveSelf()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
        out.push_back(canvas);
        // Stopping here keeps a nested canvas out of the list: Visit reaches it through the outer
        // one, and listing it too would walk its subtree twice. A disabled canvas does not stop
        // the search of its children.
        return;
    }
    for (const auto& child : object.Children())
        CollectCanvases(*child, out);
}

bool IsRaycastTarget(const SceneObject& object) {
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->Enabled())
        if (image->raycastTarget) return true;
    if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->Enabled())
        if (text->raycastTarget) return true;
    return false;
}

}  // namespace

bool Contains(const RectNode& node, Vec2 point) {
    // Corners 0 and 2 are opposite ends of an axis-aligned box, so they describe it fully.
    const auto corners = node.WorldCorners();
    // A negative scale mirrors the corners; the rect is the same.
    const Vec2 low{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
    const Vec2 high{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

Vec2 ScreenCentre(const RectNode& node) {
    const auto corners = node.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

const std::vector<const Canvas*>& HitTester::CanvasesInDrawOrder(const World& world) {
    canvases_.clear();
    for (const auto& scene : world.Scenes()) {
        if (scene->IsUnloading()) continue;
        for (const auto& root : scene->Roots())
            CollectCanvases(*root, canvases_);
    }
    // An insertion sort keeps load order among equals without stable_sort's scratch buffer (a steady
    // frame must not allocate); there are a handful of canvases.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        const Canvas* moving = canvases_[i];
        std::size_t at = i;
        // The strict comparison leaves equals in place: orders 1, 0, 1 become 0, 1, 1 with the
        // first 1 still ahead of the second.
        for (; at > 0 && canvases_[at - 1]->sortOrder > moving->sortOrder; --at)
            canvases_[at] = canvases_[at - 1];
        canvases_[at] = moving;
    }
    return canvases_;
}

Hit HitTester::TopTarget(const World& world, Vec2 point) {
    Hit hit;
    for (const Canvas* canvas : CanvasesInDrawOrder(world))
        Visit(canvas->GetObject(), point, hit, *canvas);
    return hit;
}

void HitTester::Visit(const SceneObject& object, Vec2 point, Hit& hit, const Canvas& canvas) const {
    if (!object.ActiveSelf()) return;
    // Returning here drops the whole subtree, so a blocking group nested below cannot bring its
    // objects back.
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled() && !group->blocksRaycasts)
        return;
    if (const RectNode* node = object.GetComponent<RectNode>();
        node != nullptr && IsRaycastTarget(object) && Contains(*node, point)) {
        // No depth is compared: a parent is tested before its children, so a child under the point
        // replaces it.
        hit.target = const_cast<SceneObject*>(&object);
        hit.canvas = &canvas;
    }
    // Children are tried even when the point misses this node, since they may stick out of its
    // rect.
    for (const auto& child : object.Children())
        Visit(*child, point, hit, canvas);
}

bool TopTargetIsWithin(Vec2 point, const SceneObject& object) {
    HitTester tester;
    // With nothing under the point the climb never starts and the answer is false.
    for (const SceneObject* at = tester.TopTarget(World::Current(), point).target; at != nullptr;
         at = at->Parent()) {
        if (at == &object) return true;
    }
    return false;
}

}  // namespace eng::ui
