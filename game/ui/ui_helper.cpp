/*
 * Switches a pair of scene objects so that one is active while the other is not, at once or after
 * a delay. The delayed form is a routine run by a component, and it ends in the same Toggle call.
 */
#include "game/ui/ui_helper.h"

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"
#include "engine/routines/routine.h"

namespace quellon::Vantrel::UI {

namespace {

eng::Routine ToggleAfter(float delay, eng::Ref<eng::SceneObject> valToggle,
                         eng::Ref<eng::SceneObject> negativeValToggle, bool val) {
    // The objects are fetched after the wait, not before it, so Toggle gets what Get() returns at
    // that moment and skips a null one.
    co_await eng::WaitSeconds{delay};
    UIHelper::Toggle(valToggle.Get(), negativeValToggle.Get(), val);
}

}  // namespace

void UIHelper::Toggle(eng::SceneObject* valToggle, eng::SceneObject* negativeValToggle, bool val) {
    if (valToggle != nullptr) valToggle->SetActive(val);
    if (negativeValToggle != nullptr) negativeValToggle->SetActive(!val);
}

void UIHelper::DoToggle(eng::Component& owner, float delay, eng::SceneObject* valToggle,
                        eng::SceneObject* negativeValToggle, bool val) {
    owner.StartRoutine(ToggleAfter(delay, valToggle, negativeValToggle, val));
}

}  // namespace quellon::Vantrel::UI
