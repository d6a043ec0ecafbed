#pragma once

#include <array>
#include <optional>

#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng {

class TypeRegistry;

// Smooth shake for the virtual camera on the same object: gradient noise per axis, scaled by the
// profile's amplitudes and the amplitude gain, running at the profile's frequency times the frequency
// gain. Both gains start at 0 (still); gameplay turns them up. Where on the noise each axis starts is
// drawn from eng::Random when the component is created, so a seed replays the same shake.
class CameraNoise final : public Component {
  public:
    float AmplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float FrequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }

    // Runs the noise on; a gain change never makes it jump.
    void Advance(float deltaTime);
    // In the camera's own axes: metres, and Euler degrees.
    Vec3 PositionOffset() const;
    Vec3 RotationOffset() const;

    std::optional<FieldFault> Validate() const override;

  protected:
    void OnCreate() override;

  private:
    friend void RegisterCameraTypes(TypeRegistry& types);
    float Axis(int index, float amplitude) const;

    float amplitudeGain_ = 0.0f;
    float frequencyGain_ = 0.0f;
    // The profile at gains of 1.
    Vec3 positionAmplitude_{0.05f, 0.05f, 0.0f};
    Vec3 rotationAmplitude_{1.0f, 1.0f, 0.5f};
    float frequency_ = 1.0f;  // cycles per second

    float time_ = 0.0f;
    std::array<float, 6> starts_{};
};

}  // namespace eng
