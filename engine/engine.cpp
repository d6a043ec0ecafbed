#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace eng {

namespace {

Engine* currentEngine = nullptr;

// A step of 0 (or NaN) would never end the fixed-step loop.
void RequirePositive(float value, const char* name) {
    if (!std::isfinite(value) || value <= 0.0f) {
        throw ArgumentOutOfRangeError(
            name, std::string(name) + " must be a finite number above 0, not " + Text::Shortest(value) + ".");
    }
}

}  // namespace

Engine::Engine(IClock& clock, EngineSettings settings, ISceneBuilder* sceneBuilder)
    : clock_(clock), settings_(settings), sceneBuilder_(sceneBuilder) {
    if (currentEngine != nullptr) throw InvalidOperationError("Only one Engine may exist at a time");
    RequirePositive(settings.fixedDelta, "fixedDelta");
    RequirePositive(settings.maxDelta, "maxDelta");
    currentEngine = this;
    time_.fixedDelta = settings.fixedDelta;
    time_.maxDelta = settings.maxDelta;
    maxFixedSteps_ =
        static_cast<int>(std::ceil(static_cast<double>(settings.maxDelta) / settings.fixedDelta));
    previousReal_ = clock_.RealSecondsSinceStart();
    time_.realTime = previousReal_;
    Time::Bind(&time_);
}

Engine::~Engine() {
    Time::Bind(nullptr);
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (currentEngine == nullptr) throw InvalidOperationError("No Engine exists");
    return *currentEngine;
}

bool Engine::Exists() {
    return currentEngine != nullptr;
}

Scene& Engine::Boot(std::string_view sceneName) {
    return BuildScene(sceneName);
}

Scene& Engine::BuildScene(std::string_view name) {
    if (sceneBuilder_ == nullptr)
        throw InvalidOperationError("No scene builder to load '" + std::string(name) + "'");
    Scene& scene = world_.CreateScene(std::string(name));
    world_.PushBuildTarget(scene);
    try {
        sceneBuilder_->Build(name, scene);
        world_.ActivateScene(scene);
    } catch (...) {
        world_.PopBuildTarget();
        world_.DiscardScene(scene);
        throw;
    }
    world_.PopBuildTarget();
    world_.MarkLoaded(scene);
    world_.Contain([&] { return "scene-loaded handler for '" + scene.Name() + "'"; },
                   [&] { sceneLoaded.Raise(scene); });
    return scene;
}

void Engine::LoadSceneAsync(std::string name) {
    const int latency = std::max(1, settings_.sceneOperationLatency);
    sceneOperations_.push_back({true, std::move(name), time_.frameCount + latency});
}

void Engine::UnloadSceneAsync(std::string name) {
    const int latency = std::max(1, settings_.sceneOperationLatency);
    sceneOperations_.push_back({false, std::move(name), time_.frameCount + latency});
}

void Engine::FinishSceneOperations() {
    // Requests complete in order; one that is not due yet holds back those behind it.
    std::size_t done = 0;
    while (done < sceneOperations_.size() && sceneOperations_[done].dueFrame <= time_.frameCount) {
        const SceneOperation operation = sceneOperations_[done];
        ++done;
        if (operation.load) {
            // A scene that cannot be built is a fault like an escaped hook: logged and remembered.
            world_.Contain([&] { return "loading scene '" + operation.name + "'"; },
                           [&] { BuildScene(operation.name); });
        } else if (Scene* scene = world_.FindScene(operation.name);
                   scene != nullptr && world_.UnloadScene(*scene)) {
            world_.Contain([&] { return "scene-unloaded handler for '" + operation.name + "'"; },
                           [&] { sceneUnloaded.Raise(*scene); });
        } else {
            // Nothing unloads, so nothing is announced; whoever waits for it must hear why.
            Log::Error("Unloading scene '" + operation.name +
                       "' failed: it is not a loaded scene that can unload");
        }
        // Handlers may have queued more; they are due later, so the vector is only appended to.
    }
    sceneOperations_.erase(sceneOperations_.begin(),
                           sceneOperations_.begin() + static_cast<std::ptrdiff_t>(done));
}

void Engine::PostOutsideCallback(std::function<void()> callback) {
    outsideCallbacks_.push_back(std::move(callback));
}

void Engine::PostApplicationPause(bool paused) {
    PostOutsideCallback([this, paused] { world_.DeliverAppPause(paused); });
}

void Engine::PostOutsideCallbackAt(double gameTime, std::function<void()> callback) {
    timedOutsideCallbacks_.push_back({gameTime, std::move(callback)});
}

void Engine::DeliverOutsideCallbacks() {
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(outsideCallbacks_);
    if (!timedOutsideCallbacks_.empty()) {
        const auto due = std::stable_partition(
            timedOutsideCallbacks_.begin(), timedOutsideCallbacks_.end(),
            [now = time_.gameTime](const TimedCallback& timed) { return timed.dueGameTime <= now; });
        for (auto it = timedOutsideCallbacks_.begin(); it != due; ++it)
            callbacks.push_back(std::move(it->callback));
        timedOutsideCallbacks_.erase(timedOutsideCallbacks_.begin(), due);
    }
    for (auto& callback : callbacks)
        world_.Contain([] { return "outside callback"; }, callback);
}

void Engine::RunFixedSteps() {
    if (time_.delta <= 0.0f) return;
    fixedAccumulator_ += time_.delta;
    // A small tolerance so that n steps of exactly fixedDelta are not lost to rounding.
    const double step = settings_.fixedDelta;
    for (int steps = 0; steps < maxFixedSteps_ && fixedAccumulator_ + 1e-9 >= step; ++steps) {
        fixedAccumulator_ -= step;
        world_.RunFixedStep();
        physics_.Step();
    }
    // Whole steps beyond the bound are dropped; the part of a step left over carries on.
    if (fixedAccumulator_ + 1e-9 >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

void Engine::Step() {
    const double now = clock_.RealSecondsSinceStart();
    // A clock that steps back gives a frame of no time, and real time does not run backwards with it.
    if (now < previousReal_) clockSteppedBack_ += previousReal_ - now;
    time_.realDelta = static_cast<float>(std::max(0.0, now - previousReal_));
    previousReal_ = now;
    time_.scale = time_.pendingScale;
    time_.delta = std::min(time_.realDelta, time_.maxDelta) * time_.scale;
    time_.gameTime += time_.delta;
    time_.realTime = now + clockSteppedBack_;
    ++time_.frameCount;
    input_.Update(time_.frameCount);
    eventSystem_.Update(input_, world_);

    FinishSceneOperations();
    DeliverOutsideCallbacks();
    RunFixedSteps();
    world_.RunFirstFrameAndFrame();
    world_.RunRoutines();
    tweens_.Advance();
    world_.RunLateFrame();
    audio_.Advance(time_.realDelta);
    world_.RunDeferredDestruction();
}

}  // namespace eng
