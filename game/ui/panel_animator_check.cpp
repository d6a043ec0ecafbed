/*
 * Checks the catalogue's template files for animator states and triggers that two panel types ask
 * for by name. CheckPanelAnimators reads each template and hands it to CheckTemplate, which walks
 * the object tree for the panels, follows an animator field's "@id" reference to an object in the
 * same file and loads that object's controller. Names the controller lacks are gathered into one
 * fault per field.
 */
#include "game/ui/panel_animator_check.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/data/json_file.h"

namespace quellon::Vantrel {

namespace {

using Json = nlohmann::json;

// Compared as exact text with a component's "type"; a name that no longer matches finds no
// components, so the check passes without a word.
constexpr const char* kLevelPanel = "quellon.ProjectInitializer.UI.LevelPanel";
constexpr const char* kSkinPopup = "quellon.SkinUnlockPopup";
constexpr const char* kAnimator = "eng.Animator";

// The fields of a component, with the component's JSON path, for every component of that type.
template <class Visit>
void ForEachComponent(const Json& object, const std::string& path, std::string_view type, Visit&& visit) {
    if (!object.is_object()) return;
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json& component = (*components)[i];
            // A component without "fields" is still visited, with an empty object, so a visitor
            // must allow for absent fields.
            if (component.is_object() && component.value("type", "") == type)
                visit(component.value("fields", Json::object()),
                      eng::JsonChild(eng::JsonChild(path, "components"), i));
        }
    }
    // The object's own components come before its children's; ControllerOf relies on this order.
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (std::size_t i = 0; i < children->size(); ++i)
            ForEachComponent((*children)[i], eng::JsonChild(eng::JsonChild(path, "children"), i), type,
                             visit);
    }
}

// Depth first, the first match wins. The result points into the given JSON and lives no longer
// than it does.
const Json* ObjectWithId(const Json& object, std::string_view id) {
    if (!object.is_object()) return nullptr;
    if (object.value("id", "") == id) return &object;
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const Json& child : *children)
            if (const Json* found = ObjectWithId(child, id)) return found;
    }
    return nullptr;
}

// The controller of the animator a "@id" reference names, or none.
std::shared_ptr<eng::AnimatorController> ControllerOf(eng::Catalogue& catalogue, const Json& root,
                                                      const Json& reference) {
    if (!reference.is_string()) return nullptr;
    const std::string text = reference.get<std::string>();
    // "@board" looks for the id "board"; text without the '@' is no reference.
    if (text.empty() || text[0] != '@') return nullptr;
    const Json* object = ObjectWithId(root, std::string_view(text).substr(1));
    if (object == nullptr) return nullptr;
    std::string name;
    // The walk also reaches descendants, and the empty-name test keeps the first controller found,
    // so the object's own animator wins over one on a child.
    ForEachComponent(*object, "", kAnimator, [&name](const Json& fields, const std::string&) {
        if (name.empty() && fields.contains("controller") && fields["controller"].is_string())
            name = fields["controller"].get<std::string>();
    });
    // An unknown name and a failed load both give nullptr, which CheckTemplate takes as nothing to
    // check.
    try {
        return catalogue.HasResource(name) ? catalogue.Load<eng::AnimatorController>(name) : nullptr;
    } catch (const eng::DataError&) {
        return nullptr;
    }
}

// The state may be on any layer, since a negative index only means that one layer lacks it.
bool HasState(const eng::AnimatorController& controller, const std::string& state) {
    for (const eng::AnimatorLayer& layer : controller.layers)
        if (layer.StateIndex(state) >= 0) return true;
    return false;
}

bool HasTrigger(const eng::AnimatorController& controller, const std::string& trigger) {
    const int index = controller.ParameterIndex(trigger);
    // The sign is tested before the cast, as -1 would become a huge index. A parameter of the same
    // name but another type does not count.
    return index >= 0 &&
           controller.parameters[static_cast<std::size_t>(index)].type == eng::AnimatorParameterType::Trigger;
}

void CheckTemplate(eng::Catalogue& catalogue, const eng::JsonDocument& document,
                   std::vector<eng::DataError>& faults) {
    const Json& root = document.json.value("root", Json::object());
    const auto check = [&](const Json& fields, const std::string& path, const char* animatorField,
                           const std::vector<std::string>& names, bool triggers) {
        // An absent field becomes a null value, which ControllerOf turns down as it is not a
        // string.
        const auto controller = ControllerOf(catalogue, root, fields.value(animatorField, Json()));
        if (controller == nullptr) return;
        std::string missing;
        for (const std::string& name : names) {
            if (triggers ? HasTrigger(*controller, name) : HasState(*controller, name)) continue;
            // With both pass states absent this builds "'PerfectPass', 'NormalPass'"; only the
            // first name goes without a comma.
            missing += (missing.empty() ? "'" : ", '") + name + "'";
        }
        if (missing.empty()) return;
        faults.emplace_back(document.file, eng::JsonChild(eng::JsonChild(path, "fields"), animatorField),
                            std::string("the animator's controller lacks ") +
                                (triggers ? "triggers the panel fires: " : "states the panel plays: ") +
                                missing);
    };
    ForEachComponent(root, "/root", kLevelPanel, [&](const Json& fields, const std::string& path) {
        check(fields, path, "passSuccessAnimator", {"PerfectPass", "NormalPass"}, false);
        check(fields, path, "popUpFeedbackAnimator",
              {"BackboardBreak", "AmazingDunk", "CoolDunk", "GoodShot", "LongRange"}, false);
    });
    // Here the names are data: renaming a trigger in the template changes what its controller must
    // have.
    ForEachComponent(root, "/root", kSkinPopup, [&](const Json& fields, const std::string& path) {
        // The pop-up's defaults, where the template leaves a trigger out.
        check(fields, path, "popupAnimator",
              {fields.value("unlockAnimationTriggerName", std::string()),
               fields.value("partialUnlockTrigger", std::string()), fields.value("enterTrigger", "Enter")},
              true);
    });
}

}  // namespace

std::vector<eng::DataError> CheckPanelAnimators(eng::Catalogue& catalogue) {
    std::vector<eng::DataError> faults;
    constexpr std::string_view kTemplateEnding = ".template.json";
    for (const std::string& name : catalogue.ResourceNames()) {
        const std::string file = catalogue.ResourceFile(name);
        // The length is tested first because the subtraction is unsigned: "a.json" has 6
        // characters against the ending's 14, and 6 - 14 would wrap to a position past the end.
        if (file.size() < kTemplateEnding.size() ||
            file.compare(file.size() - kTemplateEnding.size(), kTemplateEnding.size(), kTemplateEnding) != 0)
            continue;
        // Caught inside the loop, so one unreadable template does not stop the check of the
        // others.
        try {
            CheckTemplate(catalogue, eng::ReadJsonFile(catalogue.Root() / file, file), faults);
        } catch (const eng::DataError&) {
            // An unreadable template is reported by the file checks.
        }
    }
    return faults;
}

}  // namespace quellon::Vantrel
