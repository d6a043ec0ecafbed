#pragma once

#include <memory>

#include "engine/data/asset.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "platform/publisher/simulated_ad_look.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

// The pieces ads on screen are built from, for the publisher stand-in's ads and the studio's stub.
namespace eng::platform::ad_widgets {

struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{0.0f, 0.0f};
};

inline constexpr Place kFull{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

SceneObject& Node(const char* name, SceneObject& parent, const Place& place);
ui::Image& Picture(SceneObject& object, Color color, const std::shared_ptr<Sprite>& sprite);
ui::Text& Label(SceneObject& parent, const char* text, const Place& place, float fontSize, Color color);
// A pill-shaped button with a white label, its bottom edge centre at y above the parent's.
SceneObject& PillButton(const char* name, SceneObject& parent, const char* text, float y, Color color,
                        const SimulatedAdLook& look);
// A hidden full-screen ad: the opaque backdrop takes every press on the screen (a button that is never
// interactable is a press that goes nowhere), and a card carries its title and body.
SceneObject& FullScreen(const char* name, SceneObject& root, const char* title, const char* body,
                        const SimulatedAdLook& look, SceneObject*& card);

}  // namespace eng::platform::ad_widgets
