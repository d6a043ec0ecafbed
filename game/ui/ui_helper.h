#pragma once

namespace eng {
class Component;
class SceneObject;
}  // namespace eng

namespace quellon::Vantrel::UI {

// Shows one of two objects and hides the other.
class UIHelper {
  public:
    UIHelper() = delete;

    // valToggle shown and negativeValToggle hidden when val, the reverse otherwise; a missing object is
    // skipped.
    static void Toggle(eng::SceneObject* valToggle, eng::SceneObject* negativeValToggle, bool val);
    // The same after delay seconds of game time, run by owner (dropped if it is disabled first).
    static void DoToggle(eng::Component& owner, float delay, eng::SceneObject* valToggle,
                         eng::SceneObject* negativeValToggle, bool val);
};

}  // namespace quellon::Vantrel::UI
