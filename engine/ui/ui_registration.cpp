/*
 * Describes the UI components to the type registry: a name for each type, then names paired with
 * pointers to the members exposed under them. The pointers reach the members directly, so setters
 * such as Toggle::SetIsOn play no part in that access. The strings stand apart from the C++
 * identifiers: renaming a member means changing its pointer here, while the string can stay. Enums
 * and the padding record are described just ahead of the component they belong with.
 */
#include "engine/ui/ui_registration.h"

#include "engine/data/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng::ui {

void RegisterUiTypes(TypeRegistry& types) {
    types.Component<Canvas>("eng.Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
    types.Component<RectNode>("eng.RectNode")
        .Field("anchorMin", &RectNode::anchorMin)
        .Field("anchorMax", &RectNode::anchorMax)
        .Field("pivot", &RectNode::pivot)
        .Field("anchoredPosition", &RectNode::anchoredPosition)
        .Field("size", &RectNode::size);
    // Pairs each listed enumerator with its own name, so a fill method added to the enum has no
    // registered name until it gets a row here.
    types.Enum<Image::FillMethod>("eng.Image.FillMethod", {{"None", Image::FillMethod::None},
                                                           {"Horizontal", Image::FillMethod::Horizontal},
                                                           {"Vertical", Image::FillMethod::Vertical}});
    // The sprite is the one Image field entered as nullable. The name fillAmount leads to the
    // member fillAmount_, so the underscore stays out of the registered name.
    types.Component<Image>("eng.Image")
        .NullableField("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("raycastTarget", &Image::raycastTarget);
    // The rows pair by enumerator, not by position, so their order does not affect which name
    // belongs to which alignment. Text::alignment below has this type.
    types.Enum<TextAlign>("eng.Text.TextAlign", {{"UpperLeft", TextAlign::UpperLeft},
                                                 {"UpperCenter", TextAlign::UpperCenter},
                                                 {"UpperRight", TextAlign::UpperRight},
                                                 {"MiddleLeft", TextAlign::MiddleLeft},
                                                 {"MiddleCenter", TextAlign::MiddleCenter},
                                                 {"MiddleRight", TextAlign::MiddleRight},
                                                 {"LowerLeft", TextAlign::LowerLeft},
                                                 {"LowerCenter", TextAlign::LowerCenter},
                                                 {"LowerRight", TextAlign::LowerRight}});
    // Covers all the data members of Text; one added to the class stays unknown to the registry
    // until it is listed here too.
    types.Component<Text>("eng.Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Field("raycastTarget", &Text::raycastTarget);
    types.Component<Button>("eng.Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
    // Access to isOn goes round SetIsOn, so it neither raises onValueChanged nor touches the
    // graphic. Toggle::OnCreate makes up for the second by showing or hiding the graphic to match
    // the value.
    types.Component<Toggle>("eng.Toggle")
        .Field("isOn", &Toggle::isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic);
    types.Component<CanvasGroup>("eng.CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    types.Enum<LayoutGroup::Kind>("eng.LayoutGroup.Kind", {{"Vertical", LayoutGroup::Kind::Vertical},
                                                           {"Horizontal", LayoutGroup::Kind::Horizontal},
                                                           {"Grid", LayoutGroup::Kind::Grid}});
    // A record rather than a component: it is a plain group of four values with no place of its
    // own on an object.
    types.Record<Padding>("eng.Padding")
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
    types.Component<LayoutGroup>("eng.LayoutGroup")
        .Field("kind", &LayoutGroup::kind)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("padding", &LayoutGroup::padding)
        .Field("cellSize", &LayoutGroup::cellSize)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("fitContent", &LayoutGroup::fitContent);
    // Only the references and settings are listed. The velocity and drag state are private and
    // start from their initialisers, so a new scroll view is at rest and not dragged.
    types.Component<ScrollView>("eng.ScrollView")
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("vertical", &ScrollView::vertical)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("elasticity", &ScrollView::elasticity);
}

}  // namespace eng::ui
