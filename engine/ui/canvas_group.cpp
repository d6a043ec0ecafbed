/*
 * Both functions walk from the object up through its parents to the root; an object without a
 * canvas group changes nothing.
 */
#include "engine/ui/canvas_group.h"

#include "engine/object/scene_object.h"

namespace eng::ui {

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        if (group != nullptr && !group->interactable) return false;
    }
    return true;
}

float GroupAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        // Alphas of 0.5 on two levels give 0.25.
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>()) alpha *= group->alpha;
    }
    return alpha;
}

}  // namespace eng::ui
