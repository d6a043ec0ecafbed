/*
 * Registers two types with the engine's type registry: the frame-time component under its
 * qualified name and the dictionary entry with its Key field.
 */
#include "commons/utility/debug_types.h"

#include "commons/utility/dict_element.h"
#include "commons/utility/fps_display.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Utility {

void RegisterDebugTypes(eng::TypeRegistry& types) {
    types.Component<FPSDisplay>("quellon.Commons.Utility.FPSDisplay");
    types.Record<DictElement>("DictElement").Field("Key", &DictElement::Key);
}

}  // namespace quellon::Commons::Utility
