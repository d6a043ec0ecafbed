/*
 * Plays an animator controller's states: per layer it tracks the current state, the normalized
 * time and a weight, and it keeps the parameter values beside them. Public calls pass through
 * Ready(), which starts the controller on first use, so run-time arrays match the controller
 * before they are indexed. States change through Play() or SetTrigger(), at once and without a
 * cross-fade. OnLateFrame() then advances each layer's time by its state's length, which for a
 * blend state depends on a float parameter.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/time/time.h"

namespace eng {

namespace {

const char* TypeName(AnimatorParameterType type) {
    return type == AnimatorParameterType::Float ? "Float" : "Trigger";
}

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Cleared so that a null controller leaves no started one on record; a non-null one restarts
    // even when it is the same controller.
    started_ = nullptr;
    if (controller_ != nullptr) Start();
}

const AnimatorController& Animator::Ready() const {
    if (controller_ == nullptr)
        throw InvalidOperationError("The animator on '" + GetObject().Name() + "' has no controller");
    // Compared by address, so a controller put in place without SetController(), as through the
    // registered field, is started on first use.
    if (started_ != controller_.get()) Start();
    return *controller_;
}

// Rebuilds all run-time state from the controller, dropping set triggers and changed floats and
// weights. It works on controller_ directly, since calling Ready() from here would come back to
// Start() before started_ is set.
void Animator::Start() const {
    const AnimatorController& controller = *controller_;
    parameters_.assign(controller.parameters.size(), {});
    for (std::size_t i = 0; i < controller.parameters.size(); ++i)
        parameters_[i].value = controller.parameters[i].defaultFloat;
    layers_.assign(controller.layers.size(), {});
    for (std::size_t i = 0; i < controller.layers.size(); ++i) {
        // A missing default state (a negative index) falls back to state 0, so each layer needs at
        // least one state. The layer arrays must be sized before this, as Enter() writes into
        // them.
        Enter(i, std::max(0, controller.layers[i].DefaultStateIndex()), 0.0f);
        layers_[i].weight = controller.layers[i].weight;
    }
    // Recorded last, so a start cut short by an exception is tried again on the next use.
    started_ = controller_.get();
}

// Leaves the layer's weight alone, so a state change keeps a weight set by SetLayerWeight().
void Animator::Enter(std::size_t layer, int state, float normalizedTime) const {
    const AnimatorState& data = controller_->layers[layer].states[static_cast<std::size_t>(state)];
    LayerPlace& place = layers_[layer];
    place.state = state;
    place.normalizedTime = normalizedTime;
    // The name is resolved once here, so BlendWeights() can index the parameter directly each
    // frame; -1 marks a state with no blend.
    place.blendParameter = data.IsBlend() ? controller_->ParameterIndex(data.blendParameter) : -1;
}

void Animator::OnCreate() {
    if (controller_ != nullptr) Ready();
}

void Animator::OnLateFrame() {
    if (controller_ == nullptr) return;
    Ready();
    // A negative speed_ counts as 0, so it pauses the animator rather than running it backwards.
    const float step = Time::Delta() * std::max(0.0f, speed_);
    if (step <= 0.0f) return;
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        const AnimatorState& state = CurrentStateData(i);
        const float length = StateLength(i);
        // With a step of 0.1, a state speed of 2 and a length of 0.5, time advances by 0.4. It is
        // not wrapped, so it passes 1 after a full play-through. A zero length would divide by
        // zero and is skipped.
        if (length > 0.0f) layers_[static_cast<std::size_t>(i)].normalizedTime += step * state.speed / length;
    }
}

// Starts the controller if needed and checks the layer. Callers that ignore the result rely on
// both effects before indexing layers_.
const AnimatorLayer& Animator::LayerData(int layer) const {
    const AnimatorController& controller = Ready();
    if (layer < 0 || layer >= static_cast<int>(controller.layers.size())) {
        throw ArgumentOutOfRangeError("layer", "The animator on '" + GetObject().Name() + "' has no layer " +
                                                   std::to_string(layer) + ".");
    }
    return controller.layers[static_cast<std::size_t>(layer)];
}

const AnimatorState& Animator::CurrentStateData(int layer) const {
    const AnimatorLayer& data = LayerData(layer);
    return data.states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)];
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController& controller = Ready();
    const int index = controller.ParameterIndex(name);
    // A parameter of the right name but the wrong type is reported as missing.
    if (index < 0 || controller.parameters[static_cast<std::size_t>(index)].type != type) {
        throw ArgumentError("The animator controller '" + controller.Name() + "' on '" + GetObject().Name() +
                                "' has no " + TypeName(type) + " parameter '" + std::string(name) + "'",
                            "name");
    }
    return index;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const AnimatorLayer& data = LayerData(layer);
    const int index = data.StateIndex(state);
    if (index < 0) {
        throw ArgumentError("The animator controller '" + controller_->Name() + "' on '" +
                                GetObject().Name() + "' has no state '" + std::string(state) +
                                "' in layer '" + data.name + "'",
                            "state");
    }
    Enter(static_cast<std::size_t>(layer), index,
          std::isnan(normalizedTime) ? 0.0f : std::clamp(normalizedTime, 0.0f, 1.0f));
}

// Each layer takes its first transition with this trigger and enters the target at time 0, so one
// call can move several layers.
void Animator::SetTrigger(std::string_view name) {
    const int parameter = ParameterIndex(name, AnimatorParameterType::Trigger);
    const AnimatorController& controller = *controller_;
    bool used = false;
    for (std::size_t i = 0; i < controller.layers.size(); ++i) {
        const AnimatorLayer& layer = controller.layers[i];
        for (const AnimatorTransition& transition : layer.transitions) {
            if (transition.trigger != name) continue;
            Enter(i, layer.StateIndex(transition.to), 0.0f);
            used = true;
            break;
        }
    }
    // The trigger stays set only when no layer used it; ResetTrigger(), a restart or a later call
    // that moves a layer clears it.
    parameters_[static_cast<std::size_t>(parameter)].triggered = !used;
}

void Animator::ResetTrigger(std::string_view name) {
    parameters_[static_cast<std::size_t>(ParameterIndex(name, AnimatorParameterType::Trigger))].triggered =
        false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return parameters_[static_cast<std::size_t>(ParameterIndex(name, AnimatorParameterType::Trigger))]
        .triggered;
}

void Animator::SetFloat(std::string_view name, float value) {
    parameters_[static_cast<std::size_t>(ParameterIndex(name, AnimatorParameterType::Float))].value = value;
}

float Animator::GetFloat(std::string_view name) const {
    return parameters_[static_cast<std::size_t>(ParameterIndex(name, AnimatorParameterType::Float))].value;
}

int Animator::LayerCount() const {
    return static_cast<int>(Ready().layers.size());
}

// An unknown name gives -1 here, whereas the calls taking a layer index throw for a bad one.
int Animator::LayerIndex(std::string_view name) const {
    const AnimatorController& controller = Ready();
    for (std::size_t i = 0; i < controller.layers.size(); ++i) {
        if (controller.layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float Animator::LayerWeight(int layer) const {
    LayerData(layer);
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    LayerData(layer);
    layers_[static_cast<std::size_t>(layer)].weight = weight;
}

void Animator::ResetToDefault() {
    // Called for its exception when there is no controller, as Start() dereferences it unchecked.
    Ready();
    Start();
}

const std::string& Animator::CurrentState(int layer) const {
    return CurrentStateData(layer).name;
}

int Animator::CurrentStateIndex(int layer) const {
    LayerData(layer);
    return layers_[static_cast<std::size_t>(layer)].state;
}

float Animator::NormalizedTime(int layer) const {
    LayerData(layer);
    return layers_[static_cast<std::size_t>(layer)].normalizedTime;
}

// Fills the shared weights_ buffer, overwriting the last result, so callers read it straight away.
// The layer must already be checked and in a blend state with at least one motion.
void Animator::BlendWeights(int layer) const {
    const LayerPlace& place = layers_[static_cast<std::size_t>(layer)];
    const std::vector<BlendMotion>& motions = CurrentStateData(layer).motions;
    weights_.assign(motions.size(), 0.0f);
    const float value = parameters_[static_cast<std::size_t>(place.blendParameter)].value;
    // Negated so that NaN also picks the first motion.
    if (!(value > motions.front().threshold)) {
        weights_.front() = 1.0f;
        return;
    }
    for (std::size_t i = 1; i < motions.size(); ++i) {
        // With thresholds 0, 1 and 3, a value of 2 gives t = 0.5 and weights 0, 0.5, 0.5. The
        // value is at or above the previous threshold and below this one, so the divisor is
        // positive.
        if (value < motions[i].threshold) {
            const float t =
                (value - motions[i - 1].threshold) / (motions[i].threshold - motions[i - 1].threshold);
            weights_[i - 1] = 1.0f - t;
            weights_[i] = t;
            return;
        }
    }
    // A value at or beyond the last threshold plays the last motion alone.
    weights_.back() = 1.0f;
}

float Animator::StateLength(int layer) const {
    const AnimatorState& state = CurrentStateData(layer);
    if (!state.IsBlend()) return state.clip->length;
    BlendWeights(layer);
    float length = 0.0f;
    // Clips of length 1 and 2 weighted 0.25 and 0.75 give 1.75, so the blended clips share one
    // normalized time.
    for (std::size_t i = 0; i < state.motions.size(); ++i)
        length += weights_[i] * state.motions[i].clip->length;
    return length;
}

const AnimationClip* Animator::CurrentClip(int layer) const {
    const AnimatorState& state = CurrentStateData(layer);
    if (!state.IsBlend()) return state.clip.get();
    BlendWeights(layer);
    // On a tie max_element returns the first, so an even blend reports the earlier motion's clip.
    const auto heaviest = std::max_element(weights_.begin(), weights_.end());
    return state.motions[static_cast<std::size_t>(heaviest - weights_.begin())].clip.get();
}

}  // namespace eng
