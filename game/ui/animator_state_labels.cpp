/*
 * Compares the animator's current state index with one cached index per label each late frame, and
 * switches the label objects to match.
 */
#include "game/ui/animator_state_labels.h"

#include "engine/animation/animator.h"
#include "engine/object/scene_object.h"

namespace quellon::Vantrel::UI {

void AnimatorStateLabels::OnLateFrame() {
    const auto* animator = GetObject().GetComponent<eng::Animator>();
    if (animator == nullptr || animator->Controller() == nullptr) return;
    // The indices are looked up on the first frame with a controller and again only when the
    // number of labels changes.
    if (stateIndices_.size() != labels.size()) Resolve(*animator);
    const int current = animator->CurrentStateIndex();
    // Normalized time reaches 1 at the end of the first pass, so the label goes off then even if
    // the state stays current.
    const bool playing = animator->NormalizedTime() < 1.0f;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        eng::SceneObject* label = labels[i].label.Get();
        if (label == nullptr) continue;
        const bool shown = playing && stateIndices_[i] == current;
        if (label->ActiveSelf() != shown) label->SetActive(shown);
    }
}

void AnimatorStateLabels::Resolve(const eng::Animator& animator) {
    const std::vector<eng::AnimatorLayer>& layers = animator.Controller()->layers;
    stateIndices_.clear();
    // One entry is pushed per label even without layers, so both lists keep the same length and
    // the size check passes next frame.
    for (const Label& label : labels)
        stateIndices_.push_back(layers.empty() ? -1 : layers.front().StateIndex(label.state));
}

}  // namespace quellon::Vantrel::UI
