#include "engine/object/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/time/time.h"

namespace eng {

namespace {

World* currentWorld = nullptr;

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Hooks may create, move or destroy objects while a walk is under way: walks go over weak handles
// taken before the step.
template <class T>
std::vector<WeakObject> Snapshot(const std::vector<std::unique_ptr<T>>& owned) {
    std::vector<WeakObject> weak;
    weak.reserve(owned.size());
    for (const auto& item : owned)
        weak.push_back(item->Weak());
    return weak;
}

template <class T, class F>
void ForEachAlive(const std::vector<WeakObject>& weak, F&& visit) {
    for (const WeakObject& handle : weak) {
        if (auto* item = static_cast<T*>(handle.Get())) visit(*item);
    }
}

// The component itself, its object or one of the object's parents is to be destroyed this frame.
bool DestructionRequested(const Component& component) {
    if (component.IsDestroyRequested()) return true;
    for (const SceneObject* object = &component.GetObject(); object != nullptr; object = object->Parent()) {
        if (object->IsDestroyRequested()) return true;
    }
    return false;
}

bool RunsOrderedBefore(int orderA, int orderB, std::uint64_t seqA, std::uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

}  // namespace

World::World() {
    if (currentWorld != nullptr) throw InvalidOperationError("Only one World may exist at a time");
    currentWorld = this;
}

World::~World() {
    routines_.clear();
    live_.clear();
    scheduled_.clear();
    scenes_.clear();
    currentWorld = nullptr;
}

World& World::Current() {
    if (currentWorld == nullptr) throw InvalidOperationError("No World exists");
    return *currentWorld;
}

bool World::Exists() {
    return currentWorld != nullptr;
}

// ---- scenes -------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), nextSceneHandle_++));
    Scene& scene = *scenes_.back();
    if (active_ == nullptr) active_ = &scene;
    return scene;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name_ == name && !scene->unloading_) return scene.get();
    }
    return nullptr;
}

bool World::SetActiveScene(Scene& scene) {
    if (scene.unloading_) return false;
    active_ = &scene;
    return true;
}

Scene* World::TargetScene() const {
    return !buildTargets_.empty() ? buildTargets_.back() : active_;
}

void World::DiscardScene(Scene& scene) {
    for (const auto& root : scene.roots_)
        ForgetComponents(*root);
    CompactRoutines();
    if (active_ == &scene) active_ = FallbackActiveScene(scene);
    std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == &scene; });
}

bool World::UnloadScene(Scene& scene) {
    if (scene.unloading_ || &scene == persistent_) return false;
    // Objects that the hooks below create go to a scene that stays, not into this one to be freed
    // without hooks of their own.
    if (active_ == &scene) active_ = FallbackActiveScene(scene);
    // A root that an earlier hook moved to another scene is no longer this scene's to end.
    const auto roots = Snapshot(scene.roots_);
    ForEachAlive<SceneObject>(roots, [&](SceneObject& root) {
        if (root.scene_ == &scene && root.ActiveInHierarchy()) DeactivateTree(root);
    });
    ForEachAlive<SceneObject>(roots, [&](SceneObject& root) {
        if (root.scene_ == &scene) DestroyHooks(root);
    });
    scene.unloading_ = true;
    scene.loaded_ = false;
    if (active_ == &scene) active_ = FallbackActiveScene(scene);
    scenesToFree_.push_back(&scene);
    return true;
}

Scene* World::FallbackActiveScene(const Scene& leaving) const {
    // The most recently loaded scene that stays; the persistent scene only when nothing else is left.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        Scene* candidate = it->get();
        if (candidate != &leaving && candidate != persistent_ && !candidate->unloading_) return candidate;
    }
    return persistent_ != &leaving ? persistent_ : nullptr;
}

Scene& World::PersistentScene() {
    if (persistent_ == nullptr) {
        Scene* active = active_;
        persistent_ = &CreateScene(std::string(kPersistentSceneName));
        persistent_->loaded_ = true;
        active_ = active != nullptr ? active : persistent_;
    }
    return *persistent_;
}

void World::MoveToScene(SceneObject& object, Scene& scene) {
    if (object.parent_ != nullptr) object.SetParent(nullptr, true);
    if (object.scene_ == &scene) return;
    auto& roots = object.scene_->roots_;
    auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& root) { return root.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    object.SetSceneRecursive(&scene);
    scene.roots_.push_back(std::move(owned));
}

// ---- objects ------------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject& raw = *object;
    if (parent != nullptr) {
        raw.parent_ = parent;
        raw.SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(object));
    } else {
        Scene* scene = TargetScene();
        if (scene == nullptr) throw InvalidOperationError("No scene to create '" + raw.Name() + "' in");
        raw.SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(object));
    }
    return raw;
}

void World::Destroy(Object& object, float delayGameSeconds) {
    if (delayGameSeconds > 0.0f) {
        delayedDestroys_.push_back({object.Weak(), Time::GameTime() + delayGameSeconds});
        return;
    }
    if (object.IsDestroyRequested()) return;
    object.MarkDestroyRequested();
    destroyQueue_.push_back(object.Weak());
}

// ---- lifecycle ----------------------------------------------------------------------------------

void World::ActivateScene(Scene& scene) {
    ForEachAlive<SceneObject>(Snapshot(scene.roots_), [&](SceneObject& root) { ActivateTree(root); });
}

void World::ActivateTree(SceneObject& root) {
    if (!root.ActiveInHierarchy()) return;
    // Taken before the hooks run: a child that one of them moves elsewhere still gets its hooks if it
    // is active where it landed (a child added by a hook was activated as it was added).
    const auto children = Snapshot(root.children_);
    ForEachAlive<Component>(Snapshot(root.components_),
                            [&](Component& component) { ActivateComponent(component); });
    ForEachAlive<SceneObject>(children, [&](SceneObject& child) { ActivateTree(child); });
}

void World::ActivateComponent(Component& component) {
    if (component.destroyed_ || component.object_ == nullptr) return;
    if (dynamic_cast<Transform*>(&component) != nullptr) return;
    const WeakObject weak = component.Weak();
    if (!component.object_->ActiveInHierarchy()) return;
    if (!component.created_) {
        component.created_ = true;
        Guard(component, "OnCreate", [&] { component.OnCreate(); });
        if (!weak.Alive()) return;
    }
    if (component.enabled_ && !component.enabledState_ && !DestructionRequested(component) &&
        component.object_->ActiveInHierarchy()) {
        component.enabledState_ = true;
        Schedule(component);
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void World::DeactivateTree(SceneObject& root) {
    // Taken before the hooks run: a child that one of them moves elsewhere is still disabled if it is
    // inactive where it landed.
    const auto children = Snapshot(root.children_);
    ForEachAlive<Component>(Snapshot(root.components_),
                            [&](Component& component) { DisableComponent(component); });
    ForEachAlive<SceneObject>(children, [&](SceneObject& child) {
        if (child.parent_ == &root || !child.ActiveInHierarchy()) DeactivateTree(child);
    });
}

void World::SetComponentEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    if (enabled) {
        ActivateComponent(component);
    } else {
        DisableComponent(component);
    }
}

void World::DisableComponent(Component& component) {
    if (!component.enabledState_) return;
    component.enabledState_ = false;
    StopAllRoutines(component);
    Guard(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::Schedule(Component& component) {
    if (component.scheduled_) return;
    component.scheduled_ = true;
    component.sequence_ = nextSequence_++;
    scheduled_.push_back(&component);
}

void World::MergeScheduled() {
    if (scheduled_.empty()) return;
    for (Component* component : scheduled_) {
        const int order = component->ExecutionOrder();
        auto at = std::upper_bound(live_.begin(), live_.end(), component, [&](Component* a, Component* b) {
            return RunsOrderedBefore(order, b->ExecutionOrder(), a->sequence_, b->sequence_);
        });
        live_.insert(at, component);
    }
    scheduled_.clear();
}

// ---- frame phases -------------------------------------------------------------------------------

template <class F>
void World::RunHook(const char* hook, bool startedOnly, F&& call) {
    // Work on a copy so components created or enabled by these hooks wait for the next frame.
    frameSnapshot_.assign(live_.begin(), live_.end());
    for (Component* component : frameSnapshot_) {
        if (component->enabledState_ && (component->started_ || !startedOnly) &&
            !component->IsDestroyRequested()) {
            Guard(*component, hook, [&] { call(*component); });
        }
    }
}

void World::RunFirstFrameAndFrame() {
    MergeScheduled();
    frameSnapshot_.assign(live_.begin(), live_.end());
    for (Component* component : frameSnapshot_) {
        if (component->enabledState_ && !component->started_ && !component->IsDestroyRequested()) {
            component->started_ = true;
            Guard(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
        }
    }
    RunHook("OnFrame", true, [](Component& component) { component.OnFrame(); });
}

void World::RunFixedStep() {
    RunHook("OnFixedStep", true, [](Component& component) { component.OnFixedStep(); });
}

void World::RunLateFrame() {
    RunHook("OnLateFrame", true, [](Component& component) { component.OnLateFrame(); });
}

void World::DeliverAppPause(bool paused) {
    MergeScheduled();
    RunHook("OnAppPause", false, [paused](Component& component) { component.OnAppPause(paused); });
}

void World::DeliverAppQuit() {
    MergeScheduled();
    RunHook("OnAppQuit", false, [](Component& component) { component.OnAppQuit(); });
}

// ---- destruction --------------------------------------------------------------------------------

void World::DestroyHooks(SceneObject& root) {
    ForEachAlive<Component>(Snapshot(root.components_),
                            [&](Component& component) { DestroyComponentHooks(component); });
    ForEachAlive<SceneObject>(Snapshot(root.children_), [&](SceneObject& child) {
        if (child.parent_ == &root) DestroyHooks(child);
    });
}

void World::DestroyComponentHooks(Component& component) {
    DisableComponent(component);
    if (component.destroyed_) return;
    component.destroyed_ = true;
    if (component.created_) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
}

void World::RunDeferredDestruction() {
    const double now = Time::GameTime();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].dueGameTime <= now) {
            if (Object* target = delayedDestroys_[i].target.Get()) Destroy(*target);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Destroy hooks may request more destruction; those join this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i].Get();
        if (target == nullptr) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            if (object->ActiveInHierarchy()) DeactivateTree(*object);
            DestroyHooks(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyComponentHooks(*component);
        }
    }
    // Freeing runs destructors, and one may request more destruction: that waits for the next frame.
    freeing_.swap(destroyQueue_);
    for (const WeakObject& weak : freeing_) {
        Object* target = weak.Get();
        if (target == nullptr) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            FreeObject(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            FreeComponent(*component);
        }
    }
    freeing_.clear();

    for (Scene* scene : scenesToFree_) {
        for (const auto& root : scene->roots_)
            ForgetComponents(*root);
        CompactRoutines();
        std::erase_if(scenes_, [&](const auto& owned) { return owned.get() == scene; });
    }
    scenesToFree_.clear();
    CompactRoutines();
    // Released from a local: a destructor may keep something else for the next frame.
    std::vector<std::shared_ptr<const void>> released;
    released.swap(keptUntilEndOfFrame_);
}

void World::ForgetComponent(const Component& component) {
    if (component.scheduled_) {
        std::erase(live_, &component);
        std::erase(scheduled_, &component);
    }
    StopAllRoutines(component);
}

void World::ForgetComponents(const SceneObject& root) {
    for (const auto& component : root.components_)
        ForgetComponent(*component);
    for (const auto& child : root.children_)
        ForgetComponents(*child);
}

void World::FreeObject(SceneObject& object) {
    ForgetComponents(object);
    CompactRoutines();
    auto& siblings = object.SiblingList();
    std::erase_if(siblings, [&](const auto& owned) { return owned.get() == &object; });
}

void World::FreeComponent(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) return;  // goes only with its object
    ForgetComponent(component);
    CompactRoutines();
    std::erase_if(component.object_->components_,
                  [&](const auto& owned) { return owned.get() == &component; });
}

// ---- routines -----------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back({id, &owner, std::move(routine)});
    const WeakObject weak = owner.Weak();
    // Runs synchronously up to its first wait; find the slot again afterwards, the list may have grown.
    bool failed = false;
    Guard(owner, "routine", [&] {
        try {
            routines_.back().routine.Resume();
        } catch (...) {
            failed = true;
            throw;
        }
    });
    for (RoutineSlot& slot : routines_) {
        if (slot.id == id && (failed || slot.routine.Done() || !weak.Alive())) {
            slot.stopped = true;
            routinesDirty_ = true;
        }
    }
    return RoutineHandle(id);
}

void World::StopRoutine(const RoutineHandle& handle) {
    for (RoutineSlot& slot : routines_) {
        if (slot.id == handle.Id()) {
            slot.stopped = true;
            routinesDirty_ = true;
        }
    }
}

void World::StopAllRoutines(const Component& owner) {
    for (RoutineSlot& slot : routines_) {
        if (slot.owner == &owner) {
            slot.stopped = true;
            routinesDirty_ = true;
        }
    }
}

bool World::WaitIsOver(const Routine& routine) const {
    const auto& promise = routine.Promise();
    if (Time::FrameCount() <= promise.suspendedFrame) return false;
    switch (promise.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::GameTime:
            return Time::GameTime() >= promise.until;
        case Routine::WaitKind::RealTime:
            return Time::RealTimeSinceStartup() >= promise.until;
        case Routine::WaitKind::Condition:
            return !promise.condition || promise.condition();
    }
    return true;
}

void World::RunRoutines() {
    // Routines started while this runs wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        const Component& owner = *routines_[i].owner;
        if (!owner.enabledState_ || owner.IsDestroyRequested()) continue;
        bool over = false;
        Guard(owner, "routine", [&] { over = WaitIsOver(routines_[i].routine); });
        if (!over) continue;
        bool failed = false;
        Guard(owner, "routine", [&] {
            try {
                routines_[i].routine.Resume();
            } catch (...) {
                failed = true;
                throw;
            }
        });
        if (failed || routines_[i].routine.Done()) {
            routines_[i].stopped = true;
            routinesDirty_ = true;
        }
    }
    CompactRoutines();
}

void World::CompactRoutines() {
    if (!routinesDirty_) return;
    std::erase_if(routines_, [](const RoutineSlot& slot) { return slot.stopped; });
    routinesDirty_ = false;
}

// ---- errors -------------------------------------------------------------------------------------

std::string World::HookName(const Component& component, const char* hook) {
    std::string name = TypeName(component) + "." + hook;
    if (component.object_ != nullptr) name += " on '" + component.object_->Name() + "'";
    return name;
}

void World::ReportEscaped(const std::string& where, const char* what, std::exception_ptr exception) {
    const std::string message = "Exception in " + where + ": " + what;
    Log::Error(message);
    if (escapedCount_++ == 0) {
        firstEscaped_ = message;
        firstEscapedException_ = std::move(exception);
    }
}

// ---- free functions -----------------------------------------------------------------------------

SceneObject& CreateObject(std::string name, SceneObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void Destroy(Object& object, float delayGameSeconds) {
    World::Current().Destroy(object, delayGameSeconds);
}

}  // namespace eng
