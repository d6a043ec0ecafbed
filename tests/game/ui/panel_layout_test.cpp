/*
 * Instantiates the shipped panels one after another on a phone-sized canvas and checks the rect of
 * their nodes in reference units. Before measuring, a panel is switched on throughout, filled with
 * its widest sample texts and given a full zone strip; the carousel pages are then worked out as
 * if moved to the front. The walk over the nodes checks text fit, button size, canvas bounds,
 * layout groups and the banner strip. A failure names the resource and the object's path, and the
 * walk goes on, so one run reports several faults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "engine/data/instantiate.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progression/mission_system.h"
#include "game/progression/mission_system_parameters.h"
#include "game/ui/level_numbers_panel.h"
#include "game/ui/store/store_tab_glider.h"
#include "shipped_game.h"
#include "support/shipped_content.h"

namespace quellon::ui_testing {
namespace {

using Vantrel::Gameplay::Missions::MissionSystem;
using Vantrel::Gameplay::Missions::MissionSystemParameters;

// Both limits are in reference units, the same as the boxes they are compared with, so they do not
// change with the screen size.
constexpr float kMinButton = 120.0f;
constexpr float kBannerHeight = 150.0f;
// Layout rounding: a rect this close to a limit is on it.
constexpr float kSlack = 0.5f;
// "Level 88": two-digit numbers all along the zone strip.
constexpr int kSampleLevelIndex = 87;

// The longest line the shipped missions make, worded as the mission system words them.
std::string LongestMissionName(testsupport::ShippedContent& content) {
    const auto parameters = content.Catalogue().Load<MissionSystemParameters>("MissionSystemParameters");
    std::string longest;
    for (const auto& mission : parameters->missions) {
        const std::string& key = MissionSystem::LocalizationKeys().at(mission.missionType);
        // The first criterion is the number put into the line; a mission without criteria counts
        // as 0. From 2 upwards the plural key is used, so 1 and 0 take the singular text.
        const int n = mission.missionCriteria.empty() ? 0 : mission.missionCriteria[0];
        const std::string name =
            eng::Text::Composite(eng::Localization::Get(n >= 2 ? key + "_plural" : key), n);
        // Compares measured width, not the count of characters, as wide letters can make a shorter
        // line the longer one. Size 1 will do because the names are compared with each other
        // alone.
        if (eng::ui::MeasureText(name, 1.0f).x > eng::ui::MeasureText(longest, 1.0f).x) longest = name;
    }
    return longest;
}

// Texts filled at run time get the widest value they can show: found by their placeholder, or by
// their object's name where the placeholder is empty.
std::string SampleFor(const eng::ui::Text& text, const std::string& missionName) {
    // The order matters: placeholders are tested first and any other non-empty text is kept as it
    // is. Object names count for empty texts alone, and an empty text with neither name gets the
    // mission line. The rfind call with position 0 tests for a prefix, so "Level 3" becomes "Level
    // 88".
    const std::string& shown = text.GetText();
    const std::string& name = text.GetObject().Name();
    if (shown == "0") return "88888";
    if (shown == "0 %") return "100 %";
    if (shown.rfind("Level ", 0) == 0) return "Level 88";
    if (shown == "1" || shown == "2") return "88";
    if (!shown.empty()) return shown;
    if (name == "Description") return "Perfect Pass ( 88 )";
    if (name == "Value") return "88888";
    return missionName;
}

std::string PathOf(const eng::SceneObject& object, const eng::SceneObject& root) {
    std::string path = object.Name();
    // Climbs until the root has been added, so the path starts with the panel's own name; for the
    // root itself the loop does not run and the name stands alone.
    for (const eng::SceneObject* p = &object; p != &root && p->Parent() != nullptr;) {
        p = p->Parent();
        path = p->Name() + "/" + path;
    }
    return path;
}

// A node's rect in reference units.
struct Box {
    float left, bottom, right, top;
};
Box BoxOf(const eng::ui::RectNode& node, float scale) {
    const auto corners = node.WorldCorners();
    // Starts from one corner and widens over the rest, so the result does not depend on the order
    // in which the corners are listed. Dividing by the canvas scale turns screen units into
    // reference units.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const eng::Vec2& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return {box.left / scale, box.bottom / scale, box.right / scale, box.top / scale};
}

// A carousel shows one page (a child of its moving node) at a time, in front where one of its stops
// puts it: each page is checked shifted by that stop. The stops only mark positions.
struct Carousels {
    // Keyed by object address, so the entries hold for one instance of a panel; a new Carousels is
    // built for each one instantiated.
    std::map<const eng::SceneObject*, float> pageShift;
    std::set<const eng::SceneObject*> stops;

    explicit Carousels(eng::SceneObject& panel) {
        using Vantrel::UI::Store::StoreTabGlider;
        for (StoreTabGlider* glider : panel.GetComponentsInChildren<StoreTabGlider>()) {
            const eng::ui::RectNode* moving = glider->contentMovementSliderRoot.Get();
            const eng::ui::RectNode* own = glider->GetObject().GetComponent<eng::ui::RectNode>();
            // A glider without a moving node, or without a rect of its own, has no front to
            // measure from, so its pages keep a shift of 0.
            if (moving == nullptr || own == nullptr) continue;
            const float front = own->CanvasPosition().x;
            for (const auto& stop : glider->horizontalContentLockingRoots) {
                // Collected for empty carousels too, as the walk over the nodes must recognise
                // stops whether or not there are pages.
                if (stop.Get() != nullptr) stops.insert(&stop->GetObject());
            }
            for (const auto& page : moving->GetObject().Children()) {
                const auto* node = page->GetComponent<eng::ui::RectNode>();
                if (node == nullptr) continue;
                float best = 0.0f;
                bool found = false;
                for (const auto& stop : glider->horizontalContentLockingRoots) {
                    if (stop.Get() == nullptr) continue;
                    // The shift is how far the moving node travels to reach the stop, and its
                    // pages travel with it. With the moving node and the front at 0, a page at
                    // 1080 and stops at 0 and -1080, the distances are 1080 and 0, so -1080 is
                    // kept.
                    const float shift = stop->CanvasPosition().x - moving->CanvasPosition().x;
                    const float off = std::abs(node->CanvasPosition().x + shift - front);
                    if (!found || off < std::abs(node->CanvasPosition().x + best - front)) best = shift;
                    found = true;
                }
                pageShift[page.get()] = best;
            }
        }
    }
    float ShiftOf(const eng::SceneObject& object) const {
        // Climbs from the object through its parents, so whatever sits inside a page moves with
        // it. The nearest page wins, and an object outside the pages gets 0.
        for (const eng::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
            const auto found = pageShift.find(at);
            if (found != pageShift.end()) return found->second;
        }
        return 0.0f;
    }
};

void ActivateAll(eng::SceneObject& object) {
    object.SetActive(true);
    for (const auto& child : object.Children())
        ActivateAll(*child);
}

struct Screen {
    int width, height;
};

class PanelLayoutTest : public ::testing::TestWithParam<Screen> {};

// Every state a panel can show is checked at once: each object of the template is switched on, its
// texts filled with the widest sample data, a strip filled with as many elements as play makes, each
// carousel page in front. A node whose rect spans the whole canvas is a backdrop and may take presses
// down to the bottom edge.
TEST_P(PanelLayoutTest, EveryShippedPanelFitsTheCanvasAndKeepsTheBannerStripFree) {
    ShippedGame game(kSampleLevelIndex);
    // Has to come before the scale and size are read below, as both depend on the screen.
    eng::Input::Current().SetScreenSize(GetParam().width, GetParam().height);
    eng::SceneObject& canvasObject = *game.canvas;
    eng::ui::Canvas& canvas = *canvasObject.GetComponent<eng::ui::Canvas>();
    // On 720 x 1280 both axes have a ratio of 2/3 to this resolution, so the match value makes no
    // difference. On 1080 x 2400 the ratios are 1 and 1.25, and the match of 0.5 settles the scale
    // between them.
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.matchWidthOrHeight = 0.5f;
    eng::ui::RectNode& canvasRect = *canvasObject.GetComponent<eng::ui::RectNode>();
    canvasRect.anchorMin = {0.0f, 0.0f};
    canvasRect.anchorMax = {1.0f, 1.0f};
    canvasRect.size = {0.0f, 0.0f};
    const float scale = canvas.ScaleFactor();
    const eng::Vec2 size = canvas.Size();
    const std::string missionName = LongestMissionName(game.content);

    for (const char* resource :
         {"StartPanel", "HomePanel", "LevelPanel", "TutorialPanel", "LevelSuccessPanel", "LevelFailurePanel",
          "LevelLoadingPanel", "StorePanel", "ZoneUnlockPopup", "SkinUnlockPopup", "UI/CurrencyCounterRow",
          "UI/MissionLine", "UI/ZoneStrip", "UI/LevelNumberElement", "UI/SfxMuteButton",
          "UI/SettingsCanvas"}) {
        eng::SceneObject& panel = eng::Instantiate(resource, &canvasObject);
        ActivateAll(panel);
        for (eng::ui::Text* text : panel.GetComponentsInChildren<eng::ui::Text>())
            text->SetText(SampleFor(*text, missionName));
        // Runs after the samples, so the strip's own numbers replace them. For index 87 in zones
        // of six, 87 / 6 gives 14 full zones, so the numbers run from 85 to 90. Elements made here
        // are included in the node walk below.
        for (LevelNumbersPanel* strip : panel.GetComponentsInChildren<LevelNumbersPanel>())
            strip->SetupPanel(kSampleLevelIndex);
        const Carousels carousels(panel);
        for (const eng::ui::RectNode* node : panel.GetComponentsInChildren<eng::ui::RectNode>()) {
            const eng::SceneObject& object = node->GetObject();
            const std::string where = std::string(resource) + ": " + PathOf(object, panel);
            const auto* text = object.GetComponent<eng::ui::Text>();
            const auto* image = object.GetComponent<eng::ui::Image>();
            // A stop may lie outside the canvas, so it skips the remaining checks. In return it
            // must have no text, image, button or children, or something visible would go
            // unchecked.
            if (carousels.stops.count(&object) != 0) {
                EXPECT_TRUE(text == nullptr && image == nullptr &&
                            object.GetComponent<eng::ui::Button>() == nullptr && object.Children().empty())
                    << where << " is a carousel stop: it shows nothing";
                continue;
            }
            Box box = BoxOf(*node, scale);
            // Just the horizontal edges move, as a carousel slides sideways. The shift is added
            // after the division by the scale, so it has to be in reference units already.
            const float shift = carousels.ShiftOf(object);
            box.left += shift;
            box.right += shift;
            const bool labelled = text != nullptr && !text->GetText().empty();
            if (labelled) {
                EXPECT_TRUE(eng::ui::TextFits(*text))
                    << where << " \"" << text->GetText() << "\" needs "
                    << eng::ui::MeasureText(text->GetText(), text->fontSize).x << " × " << text->fontSize
                    << " in " << box.right - box.left;
            }
            // The slack applies here as well: a side of 119.5 still passes, one of 119 does not.
            if (object.GetComponent<eng::ui::Button>() != nullptr ||
                object.GetComponent<eng::ui::Toggle>() != nullptr) {
                EXPECT_GE(box.right - box.left, kMinButton - kSlack) << where;
                EXPECT_GE(box.top - box.bottom, kMinButton - kSlack) << where;
            }
            EXPECT_TRUE(box.left >= -kSlack && box.bottom >= -kSlack && box.right <= size.x + kSlack &&
                        box.top <= size.y + kSlack)
                << where << " leaves the canvas: " << box.left << "," << box.bottom << " " << box.right << ","
                << box.top;
            // A group does not shrink what it places: too many or too large children spill over.
            const eng::SceneObject* parent = object.Parent();
            if (parent != nullptr && parent->GetComponent<eng::ui::LayoutGroup>() != nullptr) {
                Box group = BoxOf(*parent->GetComponent<eng::ui::RectNode>(), scale);
                // The group is shifted by its own lookup. Inside a page, child and group move by
                // the same amount, so the comparison holds as if neither had moved.
                group.left += carousels.ShiftOf(*parent);
                group.right += carousels.ShiftOf(*parent);
                EXPECT_TRUE(box.left >= group.left - kSlack && box.right <= group.right + kSlack &&
                            box.bottom >= group.bottom - kSlack && box.top <= group.top + kSlack)
                    << where << " spills out of its layout group";
            }
            // Judged by width and height alone, so a carousel shift cannot change the answer. Both
            // must span the canvas: a bar of full width at the bottom is no backdrop.
            const bool backdrop =
                box.right - box.left >= size.x - kSlack && box.top - box.bottom >= size.y - kSlack;
            const bool pressable = image != nullptr && image->raycastTarget;
            // Plain images that take no presses may reach into the strip; texts and press targets
            // must begin at 150 or higher, less the slack.
            if (!backdrop && (pressable || labelled)) {
                EXPECT_GE(box.bottom, kBannerHeight - kSlack) << where << " lies in the banner strip";
            }
        }
        // Removes the panel before the next one is made, so panels do not pile up on the shared
        // canvas.
        eng::Destroy(panel);
    }
    EXPECT_EQ(game.Escaped(), "");
}

INSTANTIATE_TEST_SUITE_P(Phones, PanelLayoutTest, ::testing::Values(Screen{720, 1280}, Screen{1080, 2400}),
                         [](const auto& info) {
                             // Builds names such as "720x1280"; test names may hold letters and
                             // digits but no spaces or punctuation such as a multiplication sign.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace quellon::ui_testing
