#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/object/scene_object.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace eng {

// Owns the scenes and drives the lifecycle of every object and component in them.
// One world exists at a time (the engine's); World::Current() reaches it.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";

    static World& Current();
    static bool Exists();

    // Scenes, in load order.
    Scene& CreateScene(std::string name);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    // While a scene or template is being built, new objects land in its scene.
    void PushBuildTarget(Scene& scene) { buildTargets_.push_back(&scene); }
    void PopBuildTarget() { buildTargets_.pop_back(); }
    Scene* TargetScene() const;
    // Marks a scene loaded (after its build and hooks).
    void MarkLoaded(Scene& scene) { scene.loaded_ = true; }
    // Drops a scene whose build failed before any of its hooks ran.
    void DiscardScene(Scene& scene);
    // Runs disable then destroy hooks for every object of the scene; frees it at the end of the frame.
    // False, doing nothing, for the persistent scene and for one already unloading.
    bool UnloadScene(Scene& scene);
    // The scene of objects that survive every scene load and unload; created on first use.
    Scene& PersistentScene();
    void KeepAcrossSceneLoads(SceneObject& object) { MoveToScene(object, PersistentScene()); }
    // Detaches a root object from its parent and moves it to another scene.
    void MoveToScene(SceneObject& object, Scene& scene);

    // Objects. New objects are roots of the target scene unless a parent is given.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame (or after `delayGameSeconds` of game time).
    void Destroy(Object& object, float delayGameSeconds = 0.0f);

    // Lifecycle entry points for loaders and SceneObject.
    // The hooks of a freshly built scene, roots in file order.
    void ActivateScene(Scene& scene);
    void ActivateTree(SceneObject& root);
    void ActivateComponent(Component& component);
    void DeactivateTree(SceneObject& root);
    void SetComponentEnabled(Component& component, bool enabled);

    // Find in loaded scenes (and the one being built): load order, depth-first, active objects only.
    template <class T>
    T* FindFirst() const {
        for (const auto& scene : scenes_) {
            if (scene->unloading_) continue;
            for (const auto& root : scene->roots_) {
                if (T* found = root->GetComponentInChildren<T>(false)) return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& scene : scenes_) {
            if (scene->unloading_) continue;
            for (const auto& root : scene->roots_)
                root->CollectInChildren(found, false);
        }
        return found;
    }

    // Frame phases, called by the engine in frame order.
    void RunFirstFrameAndFrame();
    void RunFixedStep();
    void RunRoutines();
    void RunLateFrame();
    void DeliverAppPause(bool paused);
    void DeliverAppQuit();
    void RunDeferredDestruction();

    // Keeps a plain object alive until this frame's deferred destruction, so that one replaced
    // inside its own callback is not freed while its code is still on the stack.
    void KeepUntilEndOfFrame(std::shared_ptr<const void> object) {
        keptUntilEndOfFrame_.push_back(std::move(object));
    }

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines(const Component& owner);

    // Runs `call` as a hook of `component`; an escaping exception is logged and remembered.
    template <class F>
    void Guard(const Component& component, const char* hook, F&& call) {
        Contain([&] { return HookName(component, hook); }, std::forward<F>(call));
    }
    // The same for engine-side calls into game code (scene notifications, outside callbacks, loads):
    // `where` names the call in the message, e.g. "scene-loaded handler for 'Main'".
    template <class Where, class F>
    void Contain(Where&& where, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportEscaped(std::string(where()), error.what(), std::current_exception());
        } catch (...) {
            ReportEscaped(std::string(where()), "unknown exception", std::current_exception());
        }
    }
    int EscapedCount() const { return escapedCount_; }
    const std::string& FirstEscaped() const { return firstEscaped_; }
    // The first escaped exception itself, so a caller can tell a data fault from a code fault.
    const std::exception_ptr& FirstEscapedException() const { return firstEscapedException_; }

  private:
    struct DelayedDestroy {
        WeakObject target;
        double dueGameTime;
    };
    struct RoutineSlot {
        std::uint64_t id;
        const Component* owner;
        Routine routine;
        bool stopped = false;
    };

    Scene* FallbackActiveScene(const Scene& leaving) const;
    static std::string HookName(const Component& component, const char* hook);
    void ReportEscaped(const std::string& where, const char* what, std::exception_ptr exception);
    // The one rule for enabling and disabling alike (see Component).
    static bool ShouldBeEnabled(const Component& component);
    // The component, its object, a parent or its scene is on its way out.
    static bool Ending(const Component& component);
    // Visits every component of the frame lists, as they were when the walk began.
    template <class F>
    void WalkLive(F&& visit);
    // Runs one hook on every live component that is active and enabled (and started, if asked).
    template <class F>
    void RunHook(const char* hook, bool startedOnly, F&& call);
    void Schedule(Component& component);
    void MergeScheduled();
    void DisableComponent(Component& component);
    void DestroyHooks(SceneObject& root);
    void DestroyComponentHooks(Component& component);
    // Freeing in three passes, each linear: mark, drop the marked from the frame lists, free.
    void MarkForFreeing(SceneObject& root);
    void DropMarkedFromFrameLists();
    template <class T>
    void FreeMarked(std::vector<std::unique_ptr<T>>& owners);
    void FreeScene(const Scene& scene);
    void CompactRoutines();

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<Scene*> buildTargets_;
    int nextSceneHandle_ = 1;

    std::vector<Component*> live_;
    std::vector<Component*> scheduled_;
    // One snapshot per nesting depth, kept from frame to frame: a hook that starts another walk (an
    // application pause delivered from a per-frame hook) must not rebuild the one it runs inside.
    // A deque, so that adding a depth moves none of the others.
    std::deque<std::vector<Component*>> walkSnapshots_;
    std::size_t walkDepth_ = 0;
    std::vector<WeakObject> destroyQueue_;
    std::vector<WeakObject> freeing_;
    std::vector<std::unique_ptr<Object>> freedNow_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Scene*> scenesToFree_;
    std::vector<std::shared_ptr<const void>> keptUntilEndOfFrame_;

    // A deque: starting a routine from inside a running one must not move the running one.
    std::deque<RoutineSlot> routines_;
    std::uint64_t nextRoutineId_ = 1;
    bool routinesDirty_ = false;

    int escapedCount_ = 0;
    std::string firstEscaped_;
    std::exception_ptr firstEscapedException_;
};

SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
void Destroy(Object& object, float delayGameSeconds = 0.0f);
template <class T>
T* FindFirst() {
    return World::Current().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll() {
    return World::Current().FindAll<T>();
}

}  // namespace eng
