/*
 * Registers UIFactory as a component under a fixed dotted name, with canvas as its field.
 */
#include "commons/ui/ui_types.h"

#include "commons/ui/ui_factory.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::UI {

void RegisterUiTypes(eng::TypeRegistry& types) {
    types.Component<UIFactory>("quellon.Commons.UI.UIFactory").Field("canvas", &UIFactory::canvas);
}

}  // namespace quellon::Commons::UI
