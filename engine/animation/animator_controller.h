#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"

namespace eng {

enum class AnimatorParameterType { Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
};

// One clip of a 1-D blend state and the parameter value at which it plays alone.
struct BlendMotion {
    std::shared_ptr<AnimationClip> clip;
    float threshold = 0.0f;
};

// Plays one clip, or, when it names a blend parameter, blends its motions by that float: between
// the two motions whose thresholds surround the value, linearly; the first or last alone outside.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    std::string blendParameter;
    std::vector<BlendMotion> motions;

    bool IsBlend() const { return !blendParameter.empty(); }
};

// From any state of its layer to `to`, taken when `trigger` is set.
struct AnimatorTransition {
    std::string trigger;
    std::string to;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    // Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // -1 when there is none of that name.
    int StateIndex(std::string_view stateName) const;
    int DefaultStateIndex() const;
};

// The designer's state machine for animators ("eng.AnimatorController"): parameters and layers of
// states with their clips. Shared; each Animator keeps its own place in it.
class AnimatorController final : public Asset {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // -1 when there is none of that name.
    int ParameterIndex(std::string_view parameterName) const;

    // Names unique and known, default states and transition targets in their layer, transitions on
    // triggers, blend states on floats with clips in increasing threshold order, speeds not negative.
    std::optional<FieldFault> Validate() const override;
};

}  // namespace eng
