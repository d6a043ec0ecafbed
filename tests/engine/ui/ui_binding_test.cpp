/*
 * Checks that a panel described in JSON arrives as live canvas, rectangle and image components
 * with its values set, and that a fill amount out of range is refused. Both tests build a small
 * set of content files around the same template text. One boots an engine on them and instantiates
 * the panel; the other alters the text and inspects the message of the failed instantiation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../data/data_test_support.h"
#include "engine/data/instantiate.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// The bar hangs on the canvas's right edge and stretches over its height. Its right side is at
// 1080 - 20 = 1060 and its left at 1060 - 80 = 980; the height is 1920 - 100 = 1820, centred, so
// it runs from 50 to 1870.
constexpr const char* kPanel = R"({ "root": { "id": "canvas", "name": "Canvas",
  "components": [ { "type": "eng.Canvas", "fields": { "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1 } } ],
  "children": [ { "name": "Bar", "components": [
      { "type": "eng.RectNode", "fields": { "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
                                            "anchoredPosition": [-20, 0], "size": [80, -100] } },
      { "type": "eng.Image", "fields": { "sprite": "Bar", "color": [1, 0, 0, 0.5], "fillMethod": "Vertical",
                                         "fillAmount": 0.25 } } ] } ] } })";

Files PanelContent(const std::string& panel) {
    return {{"scenes/Level.scene.json", R"({ "objects": [] })"},
            {"templates/Panel.template.json", panel},
            {"assets/Bar.asset.json", R"({ "type": "eng.Sprite" })"}};
}

TEST(UiBindingTest, TemplatesHoldCanvasesRectNodesAndImages) {
    TempContent content(PanelContent(kPanel));
    DataHarness harness(content.Root());
    harness.engine->Boot("Level");
    Input::Current().SetScreenSize(1080, 1920);

    SceneObject& panel = Instantiate("Panel");
    EXPECT_FLOAT_EQ(panel.GetComponent<ui::Canvas>()->matchWidthOrHeight, 1.0f);
    const SceneObject& bar = *panel.Child(0);
    const auto corners = bar.GetComponent<ui::RectNode>()->WorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 980.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 50.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1060.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 1870.0f);
    const auto* image = bar.GetComponent<ui::Image>();
    // The template names the sprite by text; a non-null pointer shows that the name was resolved
    // to the Bar asset among the content files.
    EXPECT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(image->fillMethod, ui::Image::FillMethod::Vertical);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST(UiBindingTest, AFillAmountOutsideEmptyAndFullFailsNamingTheField) {
    for (const char* fill : {R"("fillAmount": 1.5)", R"("fillAmount": -0.1)"}) {
        SCOPED_TRACE(fill);
        std::string panel = kPanel;
        const std::string from = R"("fillAmount": 0.25)";
        // The searched text must match the template exactly, spacing included. If it were not
        // found, replace would get npos as its position and throw std::out_of_range.
        panel.replace(panel.find(from), from.size(), fill);
        const std::string fault = InstantiationFault(PanelContent(panel), "Panel");
        EXPECT_THAT(fault, HasSubstr("templates/Panel.template.json"));
        // The path counts from zero: the bar is the first child, and the image is its second
        // component, after the rectangle.
        EXPECT_THAT(
            fault,
            HasSubstr("/root/children/0/components/1/fields/fillAmount: a fill amount lies between 0 and 1"));
    }
}

}  // namespace
}  // namespace eng::test
