/*
 * Finds object references left unbound in the catalogue's template files. CheckPanelBindings
 * builds one registry of interface types, then runs a TemplateCheck over each template's root. Its
 * Object method walks the tree and passes overrides and components of known types to Fields, which
 * compares the JSON with the registered field list. The faults collect in one vector shared by all
 * files.
 */
#include "game/ui/panel_binding_check.h"

#include <string>
#include <string_view>

#include "commons/ui/ui_types.h"
#include "engine/data/json_file.h"
#include "engine/data/type_registry.h"
#include "game/ui/ui_types.h"

namespace quellon::Vantrel {

namespace {
namespace bindings {

using Json = nlohmann::json;

// The interface's component types, registered on their own so that no list of them is kept here.
class InterfaceTypes {
  public:
    InterfaceTypes() {
        quellon::Commons::UI::RegisterUiTypes(types_);
        quellon::ProjectInitializer::UI::RegisterUiTypes(types_);
    }

    // Gives nullptr for a name that is not a string, is not registered or belongs to something
    // other than a component; callers skip these.
    const eng::TypeInfo* Find(const Json& name) const {
        if (!name.is_string()) return nullptr;
        const eng::TypeInfo* type = types_.Find(name.get<std::string>());
        return type != nullptr && type->kind == eng::TypeKind::Component ? type : nullptr;
    }

  private:
    eng::TypeRegistry types_;
};

// "eng.ui.Text" split at '.' gives "Text"; a name without the separator comes back whole.
std::string LastSegment(std::string_view name, char separator) {
    const std::size_t at = name.rfind(separator);
    return std::string(at == std::string_view::npos ? name : name.substr(at + 1));
}

// The name the object is built with, near enough to find it in the file.
std::string ObjectName(const Json& entry, const std::string& fallback) {
    if (const auto name = entry.find("name"); name != entry.end() && name->is_string())
        return name->get<std::string>();
    // A placed template without a name of its own goes by its source: "ui/popup" gives "popup".
    if (const auto source = entry.find("template"); source != entry.end() && source->is_string())
        return LastSegment(source->get<std::string>(), '/');
    return fallback;
}

class TemplateCheck {
  public:
    // The types and the fault list are held by reference and must outlive the check; the file name
    // is its own copy.
    TemplateCheck(const InterfaceTypes& types, std::string file, std::vector<eng::DataError>& faults)
        : types_(types), file_(std::move(file)), faults_(faults) {}

    void Object(const Json& entry, const std::string& path) {
        if (!entry.is_object()) return;
        // An override only changes what it names; the placed template's own file is checked for the rest.
        if (const auto overrides = entry.find("overrides");
            overrides != entry.end() && overrides->is_object()) {
            // Overrides are keyed by component type. Passing false for whole means a reference the
            // override does not mention is no fault, while one it sets to null is.
            for (const auto& [name, fields] : overrides->items())
                if (const eng::TypeInfo* type = types_.Find(name)) Fields(*type, fields, false, path);
        }
        if (const auto components = entry.find("components");
            components != entry.end() && components->is_array()) {
            for (const Json& component : *components) {
                if (!component.is_object()) continue;
                const eng::TypeInfo* type = types_.Find(component.value("type", Json()));
                if (type == nullptr) continue;
                const auto fields = component.find("fields");
                // A component with no "fields" is checked as an empty object, so its required
                // references are still reported.
                Fields(*type, fields == component.end() ? Json::object() : *fields, true, path);
            }
        }
        if (const auto children = entry.find("children"); children != entry.end() && children->is_array()) {
            for (const Json& child : *children) {
                if (!child.is_object()) continue;
                // The path grows by names, not indices: "Title" under "Panel" gives "Panel/Title".
                // A child with neither name nor template goes by its id, then by "Object".
                Object(child, path + "/" + ObjectName(child, child.value("id", std::string("Object"))));
            }
        }
    }

  private:
    // whole: the fields are all the component has, so an absent reference is unbound.
    void Fields(const eng::TypeInfo& type, const Json& fields, bool whole, const std::string& path) {
        if (!fields.is_object()) return;
        const std::string component = LastSegment(type.name, '.');
        for (const eng::FieldInfo& field : type.fields) {
            if (!field.objectReference) continue;
            const auto value = fields.find(field.name);
            if (value == fields.end() || value->is_null()) {
                // For a required reference, null is a fault in both modes, but absence is one only
                // when the fields are whole. Optional references pass either way.
                if (!field.optional && (whole || value != fields.end()))
                    faults_.emplace_back(file_, path,
                                         component + "." + field.name +
                                             " is not bound: give it \"@<id>\" of an object in this file");
                continue;
            }
            // A single value that is not null counts as bound; only lists need a look inside.
            if (!value->is_array()) continue;
            // A list says "none" by being empty; a hole in it is a binding forgotten.
            for (std::size_t i = 0; i < value->size(); ++i) {
                // Optional does not excuse a null entry: it allows the list to be left out, not to
                // have holes. The index is in the message, as in "Icons[1]".
                if ((*value)[i].is_null())
                    faults_.emplace_back(
                        file_, path,
                        component + "." + field.name + "[" + std::to_string(i) +
                            "] is not bound: give it \"@<id>\" of an object in this file, or drop the entry");
            }
        }
    }

    const InterfaceTypes& types_;
    std::string file_;
    std::vector<eng::DataError>& faults_;
};

}  // namespace bindings
}  // namespace

std::vector<eng::DataError> CheckPanelBindings(eng::Catalogue& catalogue) {
    // Built once for the whole run, as registration does not depend on the template.
    const bindings::InterfaceTypes types;
    std::vector<eng::DataError> faults;
    for (const std::string& name : catalogue.ResourceNames()) {
        const std::string file = catalogue.ResourceFile(name);
        if (!std::string_view(file).ends_with(".template.json")) continue;
        try {
            const eng::JsonDocument document = eng::ReadJsonFile(catalogue.Root() / file, file);
            if (!document.json.is_object() || !document.json.contains("root")) continue;
            const nlohmann::json& root = document.json.at("root");
            if (!root.is_object()) continue;
            // A root without a name or template is called after the resource: "ui/shop" gives
            // "shop".
            bindings::TemplateCheck(types, file, faults)
                .Object(root, bindings::ObjectName(root, bindings::LastSegment(name, '/')));
        } catch (const eng::DataError&) {
            // An unreadable template is reported by the file checks.
        }
    }
    return faults;
}

}  // namespace quellon::Vantrel
