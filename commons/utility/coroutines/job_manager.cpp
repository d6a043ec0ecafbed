/*
 * Finds or makes the component that job routines run on and caches it in a static reference. The
 * search goes from the cache to the loaded scenes and ends with a new object.
 */
#include "commons/utility/coroutines/job_manager.h"

#include "commons/utility/singleton_component_lookup.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace quellon::Commons::Utility::Coroutines {

JobManager* JobManager::Instance() {
    if (JobManager* cached = Singleton::UsableInstance(instance)) return cached;
    for (JobManager* candidate : eng::FindAll<JobManager>()) {
        // A candidate that OnItsWayOut reports is passed over, so it does not become the cached
        // manager.
        if (!Singleton::OnItsWayOut(*candidate)) {
            instance = candidate;
            return candidate;
        }
    }
    eng::SceneObject& object = eng::World::Current().CreateObject("JobManaber");
    instance = object.AddComponent<JobManager>();
    return instance.Get();
}

void JobManager::OnAppQuit() {
    instance = nullptr;
}

}  // namespace quellon::Commons::Utility::Coroutines
