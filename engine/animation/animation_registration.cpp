/*
 * Describes the animation data to the type registry, from the parameter enum through the records
 * up to the controller asset and the components. A controller holds parameters and layers, a layer
 * holds states and transitions, and a blend state holds motions; each is registered before the
 * type that contains it.
 */
#include "engine/animation/animation_registration.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/rig_skeleton.h"
#include "engine/data/type_registry.h"

namespace eng {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Enum<AnimatorParameterType>(
        "eng.AnimatorParameterType",
        {{"Float", AnimatorParameterType::Float}, {"Trigger", AnimatorParameterType::Trigger}});
    // The type decides which Animator calls accept the parameter: SetFloat and GetFloat, or the
    // trigger calls.
    types.Record<AnimatorParameter>("eng.AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat);
    // Animator::BlendWeights walks the motions in list order, so thresholds are expected to
    // ascend.
    types.Record<BlendMotion>("eng.BlendMotion")
        .Field("clip", &BlendMotion::clip)
        .Field("threshold", &BlendMotion::threshold);
    types.Record<AnimatorState>("eng.AnimatorState")
        .Field("name", &AnimatorState::name)
        .NullableField("clip", &AnimatorState::clip)  // a blend state has motions instead
        .Field("speed", &AnimatorState::speed)
        .Field("blendParameter", &AnimatorState::blendParameter)
        .Field("motions", &AnimatorState::motions);
    // No source state is named: the transition applies whichever state its layer is in.
    types.Record<AnimatorTransition>("eng.AnimatorTransition")
        .Field("trigger", &AnimatorTransition::trigger)
        .Field("to", &AnimatorTransition::to);
    types.Record<AnimatorLayer>("eng.AnimatorLayer")
        .Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions);
    types.Asset<AnimatorController>("eng.AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
    // Only the controller is registered; Animator::Start() rebuilds parameter values and layer
    // places from it.
    types.Component<Animator>("eng.Animator").Field("controller", &Animator::controller_);
    types.Component<RigSkeleton>("eng.RigSkeleton");
}

}  // namespace eng
