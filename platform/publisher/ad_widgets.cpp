/*
 * Builds ad screens out of scene objects. Node creates and places a child, Picture and Label add
 * an image or text, and PillButton and FullScreen combine these into larger pieces. The returned
 * references point at objects in the scene, for callers to adjust further.
 */
#include "platform/publisher/ad_widgets.h"

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"

namespace eng::platform::ad_widgets {

// Anchors are fractions of the parent. Where they coincide, size is the node's own extent; where
// they span the parent, size is added to that span, which is why kFull has a size of zero.
SceneObject& Node(const char* name, SceneObject& parent, const Place& place) {
    SceneObject& object = CreateObject(name, &parent);
    auto* node = object.AddComponent<ui::RectNode>();
    node->anchorMin = place.anchorMin;
    node->anchorMax = place.anchorMax;
    node->anchoredPosition = place.position;
    node->size = place.size;
    return object;
}

ui::Image& Picture(SceneObject& object, Color color, const std::shared_ptr<Sprite>& sprite) {
    auto* image = object.AddComponent<ui::Image>();
    image->color = color;
    image->sprite = sprite;
    return *image;
}

ui::Text& Label(SceneObject& parent, const char* text, const Place& place, float fontSize, Color color) {
    auto* label = Node("Label", parent, place).AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return *label;
}

SceneObject& PillButton(const char* name, SceneObject& parent, const char* text, float y, Color color,
                        const SimulatedAdLook& look) {
    SceneObject& object = Node(name, parent, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, y}, {640.0f, 170.0f}});
    ui::Image& image = Picture(object, color, look.pill);
    // The button's graphic is the image on the same object, so the image has to be added first.
    object.AddComponent<ui::Button>()->targetGraphic = &image;
    Label(object, text, kFull, 72.0f, kWhite);
    return object;
}

// Starts inactive, so the caller must activate the returned panel to show it. The card comes back
// through the last parameter so that callers can add their own parts to it.
SceneObject& FullScreen(const char* name, SceneObject& root, const char* title, const char* body,
                        const SimulatedAdLook& look, SceneObject*& card) {
    SceneObject& panel = Node(name, root, kFull);
    Picture(panel, look.backdrop, nullptr);
    panel.AddComponent<ui::Button>()->interactable = false;
    card = &Node("Card", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f}});
    Picture(*card, look.cardColor, look.card);
    // Stretched over the card's width less 80, so 900 gives a label 820 wide, placed 150 below the
    // card's top edge.
    Label(*card, title, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -150.0f}, {-80.0f, 140.0f}}, 96.0f, look.text);
    Label(*card, body, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -330.0f}, {-80.0f, 100.0f}}, 48.0f, look.text);
    panel.SetActive(false);
    return panel;
}

}  // namespace eng::platform::ad_widgets
