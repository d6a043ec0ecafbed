#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_mixer.h"
#include "engine/events/event.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_environment.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/tweens/tween_system.h"
#include "engine/ui/event_system.h"

namespace eng {

struct EngineSettings {
    // Both are positive and finite, or the engine refuses them.
    float fixedDelta = 0.02f;
    // Longest frame the game clock accepts; a stall beyond it does not leap the game forward.
    float maxDelta = 1.0f / 3.0f;
    // Frames between a scene load or unload request and its completion (at least 1).
    int sceneOperationLatency = 1;
};

// Builds a scene's objects and components and resolves their references, running no hooks;
// the engine runs the hooks afterwards. The data layer provides the real one.
class ISceneBuilder {
  public:
    virtual ~ISceneBuilder() = default;
    virtual void Build(std::string_view name, Scene& scene) = 0;
};

// The frame loop. Frame order:
//   1. clock (real delta = max(0, now - previous), scaled delta = min(real, maxDelta) x scale, game and
//      real time, frame count), then the input snapshot and the widgets' pointer events
//   2. finish scene loads and unloads whose latency has passed, in request order
//   3. outside callbacks (platform answers, application pause), the one point where they arrive
//   4. fixed steps on game time (none at time scale 0): fixed-step hooks, then the physics step with
//      its contact and trigger callbacks; at most as many in a frame as the longest accepted frame
//      needs at scale 1, ceil(maxDelta / fixedDelta) (17 by default); the game time beyond them is
//      dropped from the fixed clock
//   5. first-frame hooks, then per-frame hooks (execution order, then creation order)
//   6. routines (start order), tweens, late hooks, then the sound mix for the frame's real time
//   7. deferred destruction, in request order
class Engine {
  public:
    explicit Engine(IClock& clock, EngineSettings settings = {}, ISceneBuilder* sceneBuilder = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    World& GetWorld() { return world_; }
    PhysicsWorld& GetPhysics() { return physics_; }
    Input& GetInput() { return input_; }
    SoundMixer& GetAudio() { return audio_; }
    tween::TweenSystem& Tweens() { return tweens_; }
    RenderEnvironment& Environment() { return environment_; }
    const EngineSettings& Settings() const { return settings_; }
    void SetSceneBuilder(ISceneBuilder* builder) { sceneBuilder_ = builder; }

    // Loads the first scene at once: build, hooks, then the loaded notification.
    Scene& Boot(std::string_view sceneName);
    void Step();

    // Additive, asynchronous: completes at step 2 of a later frame.
    void LoadSceneAsync(std::string name);
    void UnloadSceneAsync(std::string name);

    // Queued for step 3 of the next frame.
    void PostOutsideCallback(std::function<void()> callback);
    // Queued for step 3 of the first frame whose game time has reached gameTime: an outside service
    // that answers after a while of play (a stand-in's start-up). Delivered after that frame's plain
    // callbacks, in posting order among those due.
    void PostOutsideCallbackAt(double gameTime, std::function<void()> callback);
    void PostApplicationPause(bool paused);
    // Delivers whatever is queued now (used before shutting down).
    void DeliverOutsideCallbacks();

    Event<Scene&> sceneLoaded;
    Event<Scene&> sceneUnloaded;

  private:
    struct SceneOperation {
        bool load;
        std::string name;
        std::int64_t dueFrame;
    };

    Scene& BuildScene(std::string_view name);
    void FinishSceneOperations();
    void RunFixedSteps();

    IClock& clock_;
    EngineSettings settings_;
    ISceneBuilder* sceneBuilder_;
    TimeState time_;
    // Before the world: components leave the simulation as the world frees them.
    PhysicsWorld physics_{settings_.fixedDelta};
    Input input_;
    ui::EventSystem eventSystem_;
    // Before the world: sources leave the mix as the world frees them.
    SoundMixer audio_;
    World world_;
    tween::TweenSystem tweens_{world_};
    RenderEnvironment environment_;
    double previousReal_ = 0.0;
    // How far the clock has stepped back in all; added to its readings so real time only moves on.
    double clockSteppedBack_ = 0.0;
    double fixedAccumulator_ = 0.0;
    // ceil(maxDelta / fixedDelta): a fast time scale must not turn one frame into thousands of steps.
    int maxFixedSteps_ = 1;
    std::vector<SceneOperation> sceneOperations_;
    std::vector<std::function<void()>> outsideCallbacks_;
    struct TimedCallback {
        double dueGameTime;
        std::function<void()> callback;
    };
    std::vector<TimedCallback> timedOutsideCallbacks_;
};

}  // namespace eng
