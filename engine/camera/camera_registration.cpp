/*
 * Binds the camera components to their names in data, and each listed field name to a private
 * member, which is why the classes befriend this function. Values set through these member
 * pointers bypass the setters, so range checks on them rest with each component's Validate.
 */
#include "engine/camera/camera_registration.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/data/type_registry.h"

namespace eng {

void RegisterCameraTypes(TypeRegistry& types) {
    types.Component<Camera>("eng.Camera").Field("fieldOfView", &Camera::fieldOfView_);
    types.Component<VirtualCamera>("eng.VirtualCamera")
        .Field("priority", &VirtualCamera::priority_)
        .Field("follow", &VirtualCamera::follow_)
        .Field("lookAt", &VirtualCamera::lookAt_)
        .Field("followOffset", &VirtualCamera::followOffset_)
        .Field("fieldOfView", &VirtualCamera::fieldOfView_);
    types.Component<CameraNoise>("eng.CameraNoise")
        .Field("amplitudeGain", &CameraNoise::amplitudeGain_)
        .Field("frequencyGain", &CameraNoise::frequencyGain_)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude_)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude_)
        .Field("frequency", &CameraNoise::frequency_);
    // The live camera, blend progress and pose are left out: OnCreate and the late frame work them
    // out at run time.
    types.Component<CameraBrain>("eng.CameraBrain")
        .Field("defaultBlendTime", &CameraBrain::defaultBlendTime_)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale_);
}

}  // namespace eng
