#include "engine/ui/ui_registration.h"

#include "engine/data/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"

namespace eng::ui {

void RegisterUiTypes(TypeRegistry& types) {
    types.Component<Canvas>("eng.Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    types.Component<RectNode>("eng.RectNode")
        .Field("anchorMin", &RectNode::anchorMin)
        .Field("anchorMax", &RectNode::anchorMax)
        .Field("pivot", &RectNode::pivot)
        .Field("anchoredPosition", &RectNode::anchoredPosition)
        .Field("size", &RectNode::size);
    types.Enum<Image::FillMethod>("eng.Image.FillMethod", {{"None", Image::FillMethod::None},
                                                           {"Horizontal", Image::FillMethod::Horizontal},
                                                           {"Vertical", Image::FillMethod::Vertical}});
    types.Component<Image>("eng.Image")
        .NullableField("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_);
}

}  // namespace eng::ui
