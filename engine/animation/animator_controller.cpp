/*
 * Checks that an animator controller's data hangs together, and turns the names in it into list
 * positions. Validate goes through the parameters first, then each layer with its states and
 * transitions, because states and transitions refer to parameters by name. It stops at the first
 * fault and returns it with a path built up from /parameters or /layers; nullopt means no fault
 * was found. The lookups are linear, case-sensitive searches that give the first match, and the
 * duplicate checks for parameters and states rely on that.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>

#include "engine/data/json_file.h"

namespace eng {

namespace {

FieldFault Fault(std::string field, std::string what) {
    return {std::move(field), std::move(what)};
}

std::optional<FieldFault> ValidateState(const AnimatorController& controller, const AnimatorState& state,
                                        const std::string& path) {
    if (state.name.empty()) return Fault(JsonChild(path, "name"), "expected a state name");
    // Written as a negated >= so that NaN, which fails every comparison, is refused too; isfinite
    // then catches infinity. A speed of 0 passes.
    if (!(state.speed >= 0.0f) || !std::isfinite(state.speed))
        return Fault(JsonChild(path, "speed"), "expected a speed of 0 or more");
    if (!state.IsBlend()) {
        if (state.clip == nullptr)
            return Fault(JsonChild(path, "clip"), "expected a clip for state '" + state.name + "'");
        if (!state.motions.empty())
            return Fault(JsonChild(path, "motions"), "motions need a blendParameter to blend by");
        return std::nullopt;
    }
    if (state.clip != nullptr)
        return Fault(JsonChild(path, "clip"), "a blend state plays its motions, not a clip");
    const int parameter = controller.ParameterIndex(state.blendParameter);
    // The -1 test has to come first: cast to size_t, -1 would index far outside the parameter
    // list.
    if (parameter < 0 ||
        controller.parameters[static_cast<std::size_t>(parameter)].type != AnimatorParameterType::Float) {
        return Fault(JsonChild(path, "blendParameter"),
                     "expected the name of a Float parameter, found '" + state.blendParameter + "'");
    }
    if (state.motions.empty()) return Fault(JsonChild(path, "motions"), "expected at least one motion");
    for (std::size_t i = 0; i < state.motions.size(); ++i) {
        const std::string motionPath = JsonChild(JsonChild(path, "motions"), i);
        if (state.motions[i].clip == nullptr) return Fault(JsonChild(motionPath, "clip"), "expected a clip");
        // Strictly greater, so neighbouring thresholds always differ and the gap between them is
        // never zero: 0, 0.5, 0.5 faults at index 2. The negated form also refuses a NaN next to
        // another threshold.
        if (i > 0 && !(state.motions[i].threshold > state.motions[i - 1].threshold))
            return Fault(JsonChild(motionPath, "threshold"), "expected thresholds in increasing order");
    }
    return std::nullopt;
}

std::optional<FieldFault> ValidateLayer(const AnimatorController& controller, const AnimatorLayer& layer,
                                        const std::string& path) {
    if (layer.name.empty()) return Fault(JsonChild(path, "name"), "expected a layer name");
    if (layer.states.empty()) return Fault(JsonChild(path, "states"), "expected at least one state");
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const std::string statePath = JsonChild(JsonChild(path, "states"), i);
        if (auto fault = ValidateState(controller, layer.states[i], statePath)) return fault;
        // StateIndex gives the first match, so a repeated name yields an earlier index than its
        // own: in Idle, Run, Idle the third state gets 0 instead of 2, and the later copy is the
        // one reported.
        if (layer.StateIndex(layer.states[i].name) != static_cast<int>(i))
            return Fault(JsonChild(statePath, "name"),
                         "the state '" + layer.states[i].name + "' is declared twice");
    }
    // An empty default is allowed, since DefaultStateIndex reads it as state 0, which the check
    // for empty states above guarantees.
    if (!layer.defaultState.empty() && layer.StateIndex(layer.defaultState) < 0)
        return Fault(JsonChild(path, "defaultState"), "no state '" + layer.defaultState + "' in this layer");
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        const AnimatorTransition& transition = layer.transitions[i];
        const std::string transitionPath = JsonChild(JsonChild(path, "transitions"), i);
        const int parameter = controller.ParameterIndex(transition.trigger);
        if (parameter < 0 || controller.parameters[static_cast<std::size_t>(parameter)].type !=
                                 AnimatorParameterType::Trigger) {
            return Fault(JsonChild(transitionPath, "trigger"),
                         "expected the name of a Trigger parameter, found '" + transition.trigger + "'");
        }
        if (layer.StateIndex(transition.to) < 0)
            return Fault(JsonChild(transitionPath, "to"), "no state '" + transition.to + "' in this layer");
    }
    return std::nullopt;
}

}  // namespace

int AnimatorLayer::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorLayer::DefaultStateIndex() const {
    // In range once Validate has passed. On an unchecked layer an unknown default gives -1, and an
    // empty one gives 0 even when there are no states.
    return defaultState.empty() ? 0 : StateIndex(defaultState);
}

int AnimatorController::ParameterIndex(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

std::optional<FieldFault> AnimatorController::Validate() const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string path = JsonChild("/parameters", i);
        if (parameters[i].name.empty()) return Fault(JsonChild(path, "name"), "expected a parameter name");
        // Names are unique across both types, so a Float and a Trigger cannot share one; lookups
        // by name ignore the type and would only ever reach the first.
        if (ParameterIndex(parameters[i].name) != static_cast<int>(i))
            return Fault(JsonChild(path, "name"),
                         "the parameter '" + parameters[i].name + "' is declared twice");
    }
    if (layers.empty()) return Fault("/layers", "expected at least one layer");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string path = JsonChild("/layers", i);
        if (auto fault = ValidateLayer(*this, layers[i], path)) return fault;
        // Compares with earlier layers only, so each pair is met once and the later layer is
        // blamed, after any fault inside that layer.
        for (std::size_t j = 0; j < i; ++j) {
            if (layers[j].name == layers[i].name)
                return Fault(JsonChild(path, "name"), "the layer '" + layers[i].name + "' is declared twice");
        }
    }
    return std::nullopt;
}

}  // namespace eng
