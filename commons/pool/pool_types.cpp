/*
 * Registers the poolable scene components and the lightweight pool with the type registry under
 * fixed dotted names, and binds two public members as named fields.
 */
#include "commons/pool/pool_types.h"

#include "commons/pool/extendable/simple_poolable_scene_object.h"
#include "commons/pool/lightweight/pool.h"
#include "commons/pool/lightweight/poolable_component.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Pool {

void RegisterPoolTypes(eng::TypeRegistry& types) {
    types.Component<Extendable::SimplePoolableSceneObject>(
        "quellon.Commons.Pool.Extendable.SimplePoolableSceneObject");
    // The strings are separate from the C++ names: renaming a class or member in code leaves the
    // registered name unchanged.
    types.Component<Lightweight::Pool>("quellon.Commons.Pool.Lightweight.Pool")
        .Field("poolsToBeDestroyedWithLevel", &Lightweight::Pool::poolsToBeDestroyedWithLevel);
    types.Component<Lightweight::PoolableComponent>("quellon.Commons.Pool.Lightweight.PoolableComponent")
        .Field("key", &Lightweight::PoolableComponent::key);
}

}  // namespace quellon::Commons::Pool
