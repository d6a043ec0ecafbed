#pragma once

#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/routines/routine.h"

namespace eng {
class Scene;
}

namespace quellon::Vantrel::Support {

// In the "Main" scene: waits, bounded, for the publisher SDK's start-up, asks it for the A/B record,
// then sets up the first level (the stored index) and publishes a combined loading progress, which the
// start panel reads through the SDK. It sits in "Main" so that the level comes after everything "Main"
// holds exists (the zone pool among it), and so that the progress can follow the level scene's load.
class RemoteLoadingController : public eng::Component {
  public:
    static constexpr float TIMEOUT_DURATION = 5.0f;  // game seconds
    static constexpr float MINIMUM_WAIT = 1.0f;      // game seconds
    static constexpr float PERCENT_PER_STEP = 0.05f;
    static constexpr float POLLING_INTERVAL = 0.1f;  // game seconds

    bool IsLoading() const { return _isLoading; }
    // The SDK's start-up and the level scene's load, half each.
    float LoadingProgress() const { return (_mainSceneProgress + _sdkProgress) * 0.5f; }
    float SdkProgress() const { return _sdkProgress; }
    float MainSceneProgress() const { return _mainSceneProgress; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override;

  private:
    eng::Routine Load();
    bool SdkReady() const;
    void OnSdkInitFinished() { _sdkLoaded = true; }
    void OnLevelLoaded(eng::Scene& scene);

    bool _isLoading = true;
    float _mainSceneProgress = 0.0f;
    float _sdkProgress = 0.0f;
    bool _sdkLoaded = false;
    double _startTime = 0.0;
    bool _sceneLoaded = false;
    eng::Subscription sdkInitFinished_;
    eng::Subscription levelLoaded_;
};

}  // namespace quellon::Vantrel::Support
