/*
 * Registers one component type with the engine under a fixed string name, written out separately
 * from the C++ name.
 */
#include "commons/data/data_types.h"

#include "commons/data/persistence_controller.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Data {

void RegisterDataTypes(eng::TypeRegistry& types) {
    types.Component<PersistenceController>("quellon.Commons.Data.PersistenceController");
}

}  // namespace quellon::Commons::Data
