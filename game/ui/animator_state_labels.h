#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace quellon::Vantrel::UI {

// Shows what an animator without a rig plays: each label object is shown while the animator's first
// layer plays its state once through, and hidden otherwise. On the animator's own object.
class AnimatorStateLabels final : public eng::Component {
  public:
    struct Label {
        std::string state;
        eng::Ref<eng::SceneObject> label;
    };

    // After the animator has advanced.
    int ExecutionOrder() const override { return 1001; }
    void OnLateFrame() override;

    // Designer-set.
    std::vector<Label> labels;

  private:
    // Each label's state index, looked up once against the animator's controller.
    void Resolve(const eng::Animator& animator);

    std::vector<int> stateIndices_;
};

}  // namespace quellon::Vantrel::UI
