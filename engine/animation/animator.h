#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_registration.h"
#include "engine/animation/animator_controller.h"
#include "engine/object/component.h"

namespace eng {

// Runs a controller ("controller": an eng.AnimatorController) and records where it is: each layer's
// state and normalised time. Gameplay never waits on it; it takes timing from clip lengths.
//
// Play and SetTrigger act at once, enabled or not. Time advances after the late hooks of each frame
// on game time × Speed() × the state's speed, while the animator is enabled; a disabled animator keeps
// its place. Normalised time is the state's progress in lengths (1 = once through) and goes on past 1.
// Names a controller does not declare are content faults and throw ArgumentError.
class Animator final : public Component {
  public:
    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    // Starts every layer in its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    float Speed() const { return speed_; }
    // 0 freezes the pose; negative speeds count as 0.
    void SetSpeed(float speed) { speed_ = speed; }

    // Enters `state` on `layer` at `normalizedTime` of its length, clamped to [0, 1]: a start past the
    // end holds the last pose rather than wrapping round.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // Each layer with a transition on this trigger enters its target state from the start, and the
    // trigger is used up; with none, it stays set until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    int LayerCount() const;
    // -1 when there is no layer of that name.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Default states from the start, parameters and layer weights as the controller declares them.
    void ResetToDefault();

    // Where each layer is.
    const std::string& CurrentState(int layer = 0) const;
    // The current state's place in the layer's list (AnimatorLayer::StateIndex): a check for a state
    // without comparing names.
    int CurrentStateIndex(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    // Seconds, of the state as it blends now.
    float StateLength(int layer = 0) const;
    // The clip weighing most in the state now (the lower threshold on a tie).
    const AnimationClip* CurrentClip(int layer = 0) const;

    // Animation runs after the other late hooks of a frame.
    int ExecutionOrder() const override { return 1000; }
    void OnCreate() override;
    void OnLateFrame() override;

  private:
    friend void RegisterAnimationTypes(TypeRegistry& types);

    struct ParameterValue {
        float value = 0.0f;
        bool triggered = false;
    };
    struct LayerPlace {
        int state = 0;
        float normalizedTime = 0.0f;
        float weight = 1.0f;
        // The state's blend parameter, looked up as the state is entered; -1 for a plain state.
        int blendParameter = -1;
    };

    // The controller, with the places below made for it (on first use, so an animator can be asked
    // before its object first activates). Throws InvalidOperationError without a controller.
    const AnimatorController& Ready() const;
    void Start() const;
    void Enter(std::size_t layer, int state, float normalizedTime) const;
    const AnimatorLayer& LayerData(int layer) const;
    const AnimatorState& CurrentStateData(int layer) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    // The weight of each motion of the layer's blend state at the current parameter value, into weights_.
    void BlendWeights(int layer) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    mutable const AnimatorController* started_ = nullptr;
    mutable std::vector<ParameterValue> parameters_;
    mutable std::vector<LayerPlace> layers_;
    mutable std::vector<float> weights_;
};

}  // namespace eng
