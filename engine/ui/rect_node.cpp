/*
 * Turns anchors, pivots and sizes into screen pixels by composing frames from the canvas down.
 * WorldFrame asks ParentFrame, which asks the parent node's WorldFrame, until a canvas or a
 * missing parent ends the climb. Frames are not stored, so a change to an ancestor shows at the
 * next query, and deep trees cost more per query. A layout group enters twice: one on the parent
 * places the node, one on the node itself may refit its size.
 */
#include "engine/ui/rect_node.h"

#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace eng::ui {

namespace {

Vec2 AnchorPoint(Vec2 min, Vec2 max, Vec2 t) {
    return min + (max - min) * t;
}

}  // namespace

RectNode::Frame RectNode::CanvasFrame(const Canvas& canvas) {
    // A canvas of 800 by 600 units at scale 2 gets its origin at pixel (800, 600) and a rect from
    // (-400, -300) to (400, 300).
    const Vec2 canvasSize = canvas.Size();
    const float scale = canvas.ScaleFactor();
    // The canvas's pivot is the screen's centre.
    return Frame{canvasSize * scale * 0.5f, Vec2{scale, scale}, canvasSize * -0.5f, canvasSize * 0.5f};
}

RectNode::Frame RectNode::ParentFrame() const {
    const SceneObject& object = GetObject();
    // A canvas on the node's own object comes first, so the parent's frame has no effect on such a
    // node.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return CanvasFrame(*canvas);
    }
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr) return Frame{};
    // The rect node goes before a canvas on the same parent, because its frame already starts from
    // that canvas and adds its own layout.
    if (const RectNode* node = parent->GetObject().GetComponent<RectNode>()) return node->WorldFrame();
    if (const Canvas* canvas = parent->GetObject().GetComponent<Canvas>()) {
        return CanvasFrame(*canvas);
    }
    return Frame{};
}

Vec2 RectNode::ReferencePoint(const Frame& parent) const {
    const Vec2 span = parent.rectMax - parent.rectMin;
    const Vec2 boxMin = parent.rectMin + span * anchorMin;
    const Vec2 boxMax = parent.rectMin + span * anchorMax;
    // With spread anchors the pivot picks a point between them: anchors 0.25 and 0.75 across 200
    // units span 50 to 150, and pivot 0.5 gives 100.
    return AnchorPoint(boxMin, boxMax, pivot);
}

Vec2 RectNode::SizeIn(const Frame& parent) const {
    // Size may be negative to inset a stretched node: a parent 200 wide, anchors 0 and 1 and size
    // -20 give 180.
    const Vec2 own = (parent.rectMax - parent.rectMin) * (anchorMax - anchorMin) + size;
    const LayoutGroup* group = GetObject().GetComponent<LayoutGroup>();
    return group != nullptr && group->Enabled() ? group->Fit(own) : own;
}

bool RectNode::PlacedByGroup(const Frame& parent, Vec2& pivotInParent, Vec2& own) const {
    const SceneObject& object = GetObject();
    // Such a node lives in its canvas's frame, so slots in the parent's rect would not apply to
    // it.
    if (object.GetComponent<Canvas>() != nullptr) return false;
    const SceneObject* parentObject = object.Parent();
    if (parentObject == nullptr) return false;
    const LayoutGroup* group = parentObject->GetComponent<LayoutGroup>();
    if (group == nullptr || !group->Enabled()) return false;
    return group->Place(*this, parent.rectMin, parent.rectMax, pivotInParent, own);
}

RectNode::Frame RectNode::WorldFrame() const {
    const Frame parent = ParentFrame();
    Vec2 own{0.0f, 0.0f};
    Vec2 pivotInParent{0.0f, 0.0f};
    if (!PlacedByGroup(parent, pivotInParent, own)) {
        own = SizeIn(parent);
        pivotInParent = ReferencePoint(parent) + anchoredPosition;
    }
    // Local zero is the pivot, so the node's own scale grows it around that point without moving
    // it. Pivot 0.25 and width 100 give a rect from -25 to 75.
    return Frame{parent.origin + parent.scale * pivotInParent, parent.scale * LocalScale(), -pivot * own,
                 (Vec2{1.0f, 1.0f} - pivot) * own};
}

std::array<Vec2, 4> RectNode::WorldCorners() const {
    const Frame frame = WorldFrame();
    const Vec2 min = frame.origin + frame.scale * frame.rectMin;
    const Vec2 max = frame.origin + frame.scale * frame.rectMax;
    return {min, Vec2{min.x, max.y}, max, Vec2{max.x, min.y}};
}

Vec2 RectNode::WorldPosition() const {
    return WorldFrame().origin;
}

// Solves WorldFrame's origin for the anchored position: parent origin 800, scale 2, reference 0
// and a target of 900 give 50. While a group places the node, the stored value does not move it.
void RectNode::SetWorldPosition(Vec2 position) {
    const Frame parent = ParentFrame();
    const Vec2 reference = ReferencePoint(parent);
    // An axis the parent squashes to nothing cannot be solved for; it keeps its place.
    for (int axis = 0; axis < 2; ++axis) {
        if (parent.scale[axis] == 0.0f) continue;
        anchoredPosition[axis] =
            (position[axis] - parent.origin[axis]) / parent.scale[axis] - reference[axis];
    }
}

float RectNode::CanvasScale() const {
    // The nearest canvas wins, starting with the node's own object; without one, canvas units
    // equal pixels.
    for (const SceneObject* at = &GetObject(); at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>()) return canvas->ScaleFactor();
    }
    return 1.0f;
}

Vec2 RectNode::CanvasPosition() const {
    return WorldPosition() / CanvasScale();
}

void RectNode::SetCanvasPosition(Vec2 position) {
    SetWorldPosition(position * CanvasScale());
}

Vec2 RectNode::PixelsPerUnit() const {
    return WorldFrame().scale;
}

Vec2 RectNode::RectSize() const {
    // Follows the same choice as WorldFrame, so the size agrees with the corners before local
    // scale is applied.
    const Frame parent = ParentFrame();
    Vec2 own{0.0f, 0.0f};
    Vec2 pivotInParent{0.0f, 0.0f};
    if (PlacedByGroup(parent, pivotInParent, own)) return own;
    return SizeIn(parent);
}

Vec2 RectNode::LocalScale() const {
    const Vec3 scale = GetTransform().LocalScale();
    return {scale.x, scale.y};
}

void RectNode::SetLocalScale(Vec2 scale) {
    Transform& transform = GetTransform();
    transform.SetLocalScale(Vec3{scale.x, scale.y, transform.LocalScale().z});
}

bool RectNode::IsShown() const {
    return GetObject().ActiveInHierarchy();
}

}  // namespace eng::ui
