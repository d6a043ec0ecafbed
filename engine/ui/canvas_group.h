#pragma once

#include "engine/object/component.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

// Fades and gates a subtree: the drawn alpha is the product of every group's alpha up the chain; a
// group that does not block raycasts makes its subtree invisible to the hit test; one that is not
// interactable keeps its buttons and toggles from reacting (they still take the press).
class CanvasGroup final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// False when a canvas group on the object or above it is not interactable.
bool GroupsAllowInteraction(const SceneObject& object);
// The product of the alphas of every canvas group on the object and above it.
float GroupAlpha(const SceneObject& object);

}  // namespace eng::ui
