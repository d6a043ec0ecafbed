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

// Instance ids follow construction, so the tie-break is creation order.
bool RunsOrderedBefore(const Component& a, const Component& b) {
    const int orderA = a.ExecutionOrder();
    const int orderB = b.ExecutionOrder();
    return orderA != orderB ? orderA < orderB : a.InstanceId() < b.InstanceId();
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
        MarkForFreeing(*root);
    DropMarkedFromFrameLists();
    if (active_ == &scene) active_ = FallbackActiveScene(scene);
    FreeScene(scene);
}

bool World::UnloadScene(Scene& scene) {
    if (scene.unloading_ || &scene == persistent_) return false;
    // Marked before any hook runs: nothing in it may be enabled again, it cannot become the active
    // scene, and a hook cannot unload it a second time.
    scene.unloading_ = true;
    scene.loaded_ = false;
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
    const bool wasEnding = object.Ending();
    auto& roots = object.scene_->roots_;
    auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& root) { return root.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    object.SetSceneRecursive(&scene);
    scene.roots_.push_back(std::move(owned));
    // Taken out of a scene that unloads, it lives on where it lands.
    if (wasEnding && !object.Ending()) ActivateTree(object);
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

bool World::ShouldBeEnabled(const Component& component) {
    return component.enabled_ && !component.destroyed_ && component.object_ != nullptr &&
           component.object_->ActiveInHierarchy() && !Ending(component);
}

bool World::Ending(const Component& component) {
    return component.IsDestroyRequested() || component.object_->Ending();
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
    if (!component.enabledState_ && ShouldBeEnabled(component)) {
        component.enabledState_ = true;
        Schedule(component);
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void World::DeactivateTree(SceneObject& root) {
    // Taken before the hooks run, and each component is judged when its turn comes: one that a hook
    // turned back on, or moved somewhere active, stays enabled; one moved somewhere inactive does not.
    const auto children = Snapshot(root.children_);
    ForEachAlive<Component>(Snapshot(root.components_), [&](Component& component) {
        if (!ShouldBeEnabled(component)) DisableComponent(component);
    });
    ForEachAlive<SceneObject>(children, [&](SceneObject& child) { DeactivateTree(child); });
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
    if (component.scheduled_ || !component.HasFrameHooks()) return;
    component.scheduled_ = true;
    scheduled_.push_back(&component);
}

void World::MergeScheduled() {
    if (scheduled_.empty()) return;
    for (Component* component : scheduled_) {
        auto at = std::upper_bound(
            live_.begin(), live_.end(), component,
            [](const Component* a, const Component* b) { return RunsOrderedBefore(*a, *b); });
        live_.insert(at, component);
    }
    scheduled_.clear();
}

// ---- frame phases -------------------------------------------------------------------------------

template <class F>
void World::WalkLive(F&& visit) {
    // A copy, so that components created or enabled by the hooks wait for the next frame.
    if (walkDepth_ == walkSnapshots_.size()) walkSnapshots_.emplace_back();
    std::vector<Component*>& snapshot = walkSnapshots_[walkDepth_];
    snapshot.assign(live_.begin(), live_.end());
    ++walkDepth_;
    for (Component* component : snapshot)
        visit(*component);
    --walkDepth_;
}

template <class F>
void World::RunHook(const char* hook, bool startedOnly, F&& call) {
    WalkLive([&](Component& component) {
        if (component.enabledState_ && (component.started_ || !startedOnly) &&
            !component.IsDestroyRequested())
            Guard(component, hook, [&] { call(component); });
    });
}

void World::RunFirstFrameAndFrame() {
    MergeScheduled();
    WalkLive([&](Component& component) {
        if (component.enabledState_ && !component.started_ && !component.IsDestroyRequested()) {
            component.started_ = true;
            Guard(component, "OnFirstFrame", [&] { component.OnFirstFrame(); });
        }
    });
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
    // A component whose object a hook took out of the ending tree is no longer this walk's to end.
    ForEachAlive<Component>(Snapshot(root.components_), [&](Component& component) {
        if (Ending(component)) DestroyComponentHooks(component);
    });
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
    // Due ones are requested in order and leave the list in one pass.
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].dueGameTime > now) {
            delayedDestroys_[waiting++] = delayedDestroys_[i];
        } else if (Object* target = delayedDestroys_[i].target.Get()) {
            Destroy(*target);
        }
    }
    delayedDestroys_.resize(waiting);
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
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            MarkForFreeing(*object);
        } else if (auto* component = dynamic_cast<Component*>(target);
                   component != nullptr && dynamic_cast<Transform*>(component) == nullptr) {
            component->beingFreed_ = true;  // a transform goes only with its object
        }
    }
    for (Scene* scene : scenesToFree_) {
        for (const auto& root : scene->roots_)
            MarkForFreeing(*root);
    }
    DropMarkedFromFrameLists();
    // Each list is compacted when the first of its marked members comes up; the others are gone by
    // the time their turn comes, and one whose parent goes is freed with it.
    for (const WeakObject& weak : freeing_) {
        Object* target = weak.Get();
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            if (object->parent_ == nullptr || !object->parent_->beingFreed_)
                FreeMarked(object->SiblingList());
        } else if (auto* component = dynamic_cast<Component*>(target);
                   component != nullptr && component->beingFreed_ && !component->object_->beingFreed_) {
            FreeMarked(component->object_->components_);
        }
    }
    freeing_.clear();
    for (const Scene* scene : scenesToFree_)
        FreeScene(*scene);
    scenesToFree_.clear();
    // Released from a local: a destructor may keep something else for the next frame.
    std::vector<std::shared_ptr<const void>> released;
    released.swap(keptUntilEndOfFrame_);
}

void World::MarkForFreeing(SceneObject& root) {
    root.beingFreed_ = true;
    for (const auto& component : root.components_)
        component->beingFreed_ = true;
    for (const auto& child : root.children_)
        MarkForFreeing(*child);
}

void World::DropMarkedFromFrameLists() {
    const auto marked = [](const Component* component) { return component->beingFreed_; };
    std::erase_if(live_, marked);
    std::erase_if(scheduled_, marked);
    // No slot outlives its owner, so every owner read here is still there.
    for (RoutineSlot& slot : routines_) {
        if (slot.owner->beingFreed_) {
            slot.stopped = true;
            routinesDirty_ = true;
        }
    }
    CompactRoutines();
}

template <class T>
void World::FreeMarked(std::vector<std::unique_ptr<T>>& owners) {
    // Moved out before any destructor runs, since one may add to this very list.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        if (owners[i]->beingFreed_) {
            freedNow_.push_back(std::move(owners[i]));
        } else {
            if (kept != i) owners[kept] = std::move(owners[i]);
            ++kept;
        }
    }
    owners.resize(kept);
    freedNow_.clear();
}

void World::FreeScene(const Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& owned) { return owned.get() == &scene; });
    // Out of the list before its objects' destructors run, since one may create the persistent scene.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
}

// ---- routines -----------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    // A routine follows its owner: one accepted now would wait, stopped or not, for a re-enable.
    if (!owner.enabledState_ || !ShouldBeEnabled(owner)) {
        Log::Warning("StartRoutine refused: " + TypeName(owner) +
                         " is not active and enabled, or its destruction is requested",
                     &owner);
        return {};
    }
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

void World::RunRoutines() {
    // Routines started while this runs wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        const Component& owner = *routines_[i].owner;
        if (!owner.enabledState_ || owner.IsDestroyRequested()) continue;
        bool over = false;
        Guard(owner, "routine", [&] { over = routines_[i].routine.WaitIsOver(); });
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
