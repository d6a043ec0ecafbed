#pragma once

#include <memory>
#include <string>

#include "commons/timer/countdown_timer.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/scene/scene.h"

namespace quellon::Commons::Levels {

// On the start-up scene: loads "Main" after a short delay and, when loadLevelOnStart is set, the first
// level after it. Every scene that loads becomes the active scene, so new objects land in it.
class Scenes : public eng::Component {
  public:
    static constexpr const char* MainSceneLoadingDelayTimerId = "main_scene_loading_delay_timer";

    static inline eng::Event<> OnInitSceneLoaded;
    static inline eng::Event<> OnMainSceneLoaded;

    bool loadLevelOnStart = false;
    std::string mainSceneName = "Main";
    std::string initSceneName = "Init";
    float waitingDurationBeforeMenuLoad = 2.0f;  // seconds of scaled time

    // Built when the component is created, counted from its first frame.
    std::shared_ptr<Utility::Timer::CountdownTimer> mainSceneLoadingDelayTimer;

    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

  private:
    void OnMainSceneDelayEnded();
    void OnSceneLoaded(eng::Scene& scene);
    void OnSceneUnloaded(eng::Scene& scene);
    void OnReloadGame();

    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::Commons::Levels
