/*
 * Turns JSON object entries into scene objects with components and children. Build sends an entry
 * with a "template" key to BuildPlacement and others to BuildObject, which calls Build again for
 * each child. BuildPlacement hands the loaded template to BuildTemplate, which runs a separate
 * ObjectBuilder over the template's root, so the recursion passes through one builder per
 * template. Values set by a placing file travel inward as a RootPlacement, while the depth and the
 * chain of template names travel along to stop runaway nesting. References are resolved in a
 * second pass, after a file's whole tree exists.
 */
#include "engine/data/object_builder.h"

#include <algorithm>
#include <typeinfo>

#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/field_binding.h"
#include "engine/data/json_file.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace eng {

namespace {

const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
    const auto it = object.find(key);
    return it != object.end() ? &*it : nullptr;
}

// "props/crate" gives "crate"; a name without a slash comes back whole.
std::string LastSegment(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

ObjectBuilder::ObjectBuilder(Catalogue& catalogue, std::string file, std::vector<std::string> templateChain)
    : catalogue_(catalogue),
      context_(catalogue, std::move(file), true),
      templateChain_(std::move(templateChain)) {}

// An entry that is not an object also goes to BuildObject, whose key check reports it. A placement
// passes depth on unchanged, because the template's root takes the place of the entry and adds no
// level.
SceneObject& ObjectBuilder::Build(const nlohmann::json& entry, const std::string& path, SceneObject* parent,
                                  const RootPlacement* placement, int depth) {
    if (entry.is_object() && entry.contains("template"))
        return BuildPlacement(entry, path, parent, placement, depth);
    return BuildObject(entry, path, parent, placement, depth);
}

SceneObject& ObjectBuilder::BuildObject(const nlohmann::json& entry, const std::string& path,
                                        SceneObject* parent, const RootPlacement* placement, int depth) {
    // Checked before anything is created at this level: depth 64 still builds, 65 fails.
    if (depth > kMaxObjectDepth) {
        context_.Fail(path, "objects nest more than " + std::to_string(kMaxObjectDepth) +
                                " deep (through \"children\" and placed templates)");
    }
    ExpectObjectWithKeys(entry,
                         {"id", "name", "active", "layer", "tag", "transform", "components", "children"},
                         context_.File(), path);
    const std::optional<std::string> id = ReadId(entry, path);

    // The first name found wins: placement, the entry's "name", its id, then "Object". A name from
    // the placement means the entry's own "name" is not read at all.
    std::string name = "Object";
    if (placement != nullptr && placement->name) {
        name = *placement->name;
    } else if (const nlohmann::json* value = Find(entry, "name")) {
        name = detail::ReadString(*value, context_, JsonChild(path, "name"));
    } else if (id) {
        name = *id;
    }

    SceneObject& object = World::Current().CreateObject(std::move(name), parent);
    if (id) context_.DeclareId(*id, object, JsonChild(path, "id"));

    // Deactivating a fresh object runs no hooks (nothing is enabled yet); activating could, so objects
    // start active and only ever go inactive here.
    bool active = true;
    if (const nlohmann::json* value = Find(entry, "active"))
        active = detail::ReadBool(*value, context_, JsonChild(path, "active"));
    // The entry's own flag has been read by now even when the placement replaces it, so a value of
    // the wrong type in the template is still reported.
    if (placement != nullptr && placement->active) active = *placement->active;
    if (!active) object.SetActive(false);

    if (const nlohmann::json* value = Find(entry, "layer")) {
        const std::string layerPath = JsonChild(path, "layer");
        const std::string layerName = detail::ReadString(*value, context_, layerPath);
        const int layer = catalogue_.LayerNames().IndexOf(layerName);
        if (layer < 0) {
            context_.Fail(layerPath, "unknown layer '" + layerName +
                                         "' (layers: " + catalogue_.LayerNames().NamedList() + ")");
        }
        object.SetLayer(layer);
    }
    if (const nlohmann::json* value = Find(entry, "tag")) {
        const std::string tagPath = JsonChild(path, "tag");
        std::string tag = detail::ReadString(*value, context_, tagPath);
        if (!catalogue_.HasTag(tag)) {
            context_.Fail(tagPath, "unknown tag '" + tag + "' (tags: " + catalogue_.TagList() +
                                       "; declare more in project.json)");
        }
        object.SetTag(std::move(tag));
    }

    // Used here just to hold the three transform parts; its name and active stay unset.
    RootPlacement transform;
    if (const nlohmann::json* value = Find(entry, "transform"))
        ReadTransform(*value, JsonChild(path, "transform"), transform);
    // Each part is replaced on its own: a placement that sets only a position keeps the entry's
    // rotation and scale. Parts that neither of them sets are left as CreateObject made them.
    if (placement != nullptr) {
        if (placement->position) transform.position = placement->position;
        if (placement->rotation) transform.rotation = placement->rotation;
        if (placement->scale) transform.scale = placement->scale;
    }
    Transform& placed = object.GetTransform();
    if (transform.position) placed.SetLocalPosition(*transform.position);
    if (transform.rotation) placed.SetLocalRotation(*transform.rotation);
    if (transform.scale) placed.SetLocalScale(*transform.scale);

    if (const nlohmann::json* components = Find(entry, "components")) {
        const std::string componentsPath = JsonChild(path, "components");
        detail::ExpectArray(*components, context_, componentsPath);
        for (std::size_t i = 0; i < components->size(); ++i) {
            BuildComponent((*components)[i], JsonChild(componentsPath, i), object);
        }
    }
    if (const nlohmann::json* children = Find(entry, "children")) {
        const std::string childrenPath = JsonChild(path, "children");
        detail::ExpectArray(*children, context_, childrenPath);
        // Children get no placement, since it belongs to the root of the template alone, and each
        // sits one level deeper than this object.
        for (std::size_t i = 0; i < children->size(); ++i)
            Build((*children)[i], JsonChild(childrenPath, i), &object, nullptr, depth + 1);
    }
    return object;
}

// No "id" key gives nullopt, while an empty string is an error, so callers can take a returned id
// as usable.
std::optional<std::string> ObjectBuilder::ReadId(const nlohmann::json& entry, const std::string& path) const {
    const nlohmann::json* value = Find(entry, "id");
    if (value == nullptr) return std::nullopt;
    std::string id = detail::ReadString(*value, context_, JsonChild(path, "id"));
    if (id.empty()) context_.Fail(JsonChild(path, "id"), "expected a non-empty id, found an empty string");
    return id;
}

// The component is configured and validated while this function still owns it, and attached last.
// If a step before that throws, the unique_ptr destroys it and the object does not receive a
// half-bound component.
void ObjectBuilder::BuildComponent(const nlohmann::json& entry, const std::string& path,
                                   SceneObject& object) {
    ExpectObjectWithKeys(entry, {"type", "enabled", "fields"}, context_.File(), path);
    const nlohmann::json* type = Find(entry, "type");
    if (type == nullptr) context_.Fail(path, "missing key 'type'");
    const std::string typePath = JsonChild(path, "type");
    const std::string typeName = detail::ReadString(*type, context_, typePath);
    const TypeInfo* info = catalogue_.Types().Find(typeName);
    // The lines below dereference info, so they depend on Fail not returning.
    if (info == nullptr) context_.Fail(typePath, "unknown type '" + typeName + "'");
    if (info->kind != TypeKind::Component)
        context_.Fail(typePath, "expected a component type, found '" + typeName + "'");

    std::unique_ptr<Component> component = info->createComponent();
    if (const nlohmann::json* enabled = Find(entry, "enabled")) {
        // Not attached yet, so this only records the flag.
        component->SetEnabled(detail::ReadBool(*enabled, context_, JsonChild(path, "enabled")));
    }
    // Bound even when the entry gives no fields, so that a required reference left out fails.
    const nlohmann::json* fields = Find(entry, "fields");
    // A named object rather than a temporary, so that both branches of the conditional below are
    // const lvalues and the entry's fields are passed by reference instead of being copied.
    const nlohmann::json none = nlohmann::json::object();
    catalogue_.Types().BindFields(*info, info->componentSelf(*component), fields != nullptr ? *fields : none,
                                  context_, JsonChild(path, "fields"));
    // The fault's field is appended to the path as it stands, so it has to bring its own leading
    // slash: "/speed" gives ".../fields/speed".
    if (const std::optional<FieldFault> fault = component->Validate())
        context_.Fail(JsonChild(path, "fields") + fault->field, fault->what);
    object.AttachComponent(std::move(component));
}

// Merges this entry's values with those of the placement around it. If a scene places template B,
// and B's root places template A, a position in the scene beats the one in B's root, which in turn
// beats the one in A.
RootPlacement ObjectBuilder::ReadPlacement(const nlohmann::json& entry, const std::string& path,
                                           const RootPlacement* outer) const {
    RootPlacement placement;
    if (const nlohmann::json* value = Find(entry, "name"))
        placement.name = detail::ReadString(*value, context_, JsonChild(path, "name"));
    if (const nlohmann::json* value = Find(entry, "active"))
        placement.active = detail::ReadBool(*value, context_, JsonChild(path, "active"));
    if (const nlohmann::json* value = Find(entry, "transform"))
        ReadTransform(*value, JsonChild(path, "transform"), placement);
    // Only values the outer placement sets are copied; an unset one leaves this entry's value in
    // place.
    if (outer != nullptr) {
        if (outer->name) placement.name = outer->name;
        if (outer->active) placement.active = outer->active;
        if (outer->position) placement.position = outer->position;
        if (outer->rotation) placement.rotation = outer->rotation;
        if (outer->scale) placement.scale = outer->scale;
    }
    return placement;
}

// Writes just the parts present in the JSON and leaves the rest of into untouched, so an absent
// part stays distinguishable from one set to zero.
void ObjectBuilder::ReadTransform(const nlohmann::json& transform, const std::string& path,
                                  RootPlacement& into) const {
    ExpectObjectWithKeys(transform, {"position", "rotation", "scale"}, context_.File(), path);
    if (const nlohmann::json* value = Find(transform, "position"))
        into.position = detail::ReadVec3(*value, context_, JsonChild(path, "position"));
    if (const nlohmann::json* value = Find(transform, "rotation"))
        into.rotation = detail::ReadQuat(*value, context_, JsonChild(path, "rotation"));
    if (const nlohmann::json* value = Find(transform, "scale"))
        into.scale = detail::ReadVec3(*value, context_, JsonChild(path, "scale"));
}

SceneObject& ObjectBuilder::BuildPlacement(const nlohmann::json& entry, const std::string& path,
                                           SceneObject* parent, const RootPlacement* outer, int depth) {
    // "layer", "tag", "components" and "children" are refused here: a placement changes its
    // template's components through "overrides" and cannot add children.
    ExpectObjectWithKeys(entry, {"id", "template", "name", "active", "transform", "overrides"},
                         context_.File(), path);
    const std::string templatePath = JsonChild(path, "template");
    const std::string templateName = detail::ReadString(entry.at("template"), context_, templatePath);
    // With a chain of A, B, an entry that places A again fails with "A -> B -> A" in its message.
    // Without this check the expansion would go on until a depth limit stopped it.
    if (std::find(templateChain_.begin(), templateChain_.end(), templateName) != templateChain_.end()) {
        std::string chain;
        for (const std::string& link : templateChain_)
            chain += link + " -> ";
        context_.Fail(templatePath,
                      "the template '" + templateName + "' contains itself (" + chain + templateName + ")");
    }
    // A root that is itself a placement adds no depth, so such chains are bounded on their own.
    if (templateChain_.size() >= static_cast<std::size_t>(kMaxObjectDepth)) {
        context_.Fail(templatePath, "templates are placed inside each other more than " +
                                        std::to_string(kMaxObjectDepth) + " deep");
    }
    // Asked before loading, so that a missing template is reported at this entry's path.
    if (!catalogue_.HasResource(templateName))
        context_.Fail(templatePath, "no template named '" + templateName + "'");
    // Holds the asset until the function returns, because source is a plain pointer into it and is
    // read throughout BuildTemplate.
    const std::shared_ptr<Asset> asset = catalogue_.LoadResource(templateName);
    const auto* source = dynamic_cast<const Template*>(asset.get());
    if (source == nullptr) {
        // Bound to a reference so that typeid reports the asset's dynamic type, which is the type
        // the message should show.
        const Asset& found = *asset;
        context_.Fail(templatePath, "expected a template, found '" + templateName + "' of type " +
                                        catalogue_.Types().DisplayName(typeid(found)));
    }

    const RootPlacement placement = ReadPlacement(entry, path, outer);
    // The name goes onto a copy, so this builder's own chain stays as it was and sibling entries
    // may place the same template again.
    std::vector<std::string> chain = templateChain_;
    chain.push_back(templateName);
    SceneObject& root = BuildTemplate(catalogue_, *source, parent, placement, std::move(chain), depth);

    // The id is declared in the context of the placing file, so entries of that file can refer to
    // the instance's root. Ids inside the template belong to the context of the builder that
    // BuildTemplate made.
    if (const std::optional<std::string> id = ReadId(entry, path))
        context_.DeclareId(*id, root, JsonChild(path, "id"));
    // Runs after the template's own fields are bound and its references resolved, so overrides are
    // laid over a finished root.
    if (const nlohmann::json* overrides = Find(entry, "overrides"))
        ApplyOverrides(*overrides, JsonChild(path, "overrides"), root);
    return root;
}

// Each key names a component type and its value holds the fields to change. Only components on the
// instance's root can be reached, not those of its children.
void ObjectBuilder::ApplyOverrides(const nlohmann::json& overrides, const std::string& path,
                                   SceneObject& root) {
    if (!overrides.is_object()) context_.Fail(path, "expected an object, found " + DescribeJson(overrides));
    for (const auto& item : overrides.items()) {
        const std::string typePath = JsonChild(path, item.key());
        const TypeInfo* info = catalogue_.Types().Find(item.key());
        if (info == nullptr) context_.Fail(typePath, "unknown type '" + item.key() + "'");
        if (info->kind != TypeKind::Component)
            context_.Fail(typePath, "expected a component type, found '" + item.key() + "'");
        // The exact type must match, so a component of a derived type does not count. If the root
        // has several of the same type, the first one takes the override.
        const auto& components = root.Components();
        const auto match = std::find_if(components.begin(), components.end(), [&](const auto& component) {
            const Component& candidate = *component;
            return std::type_index(typeid(candidate)) == info->type;
        });
        if (match == components.end()) {
            context_.Fail(typePath,
                          "expected a component " + info->name + " on the template's root, found none");
        }
        catalogue_.Types().BindOverrides(*info, info->componentSelf(**match), item.value(), context_,
                                         typePath);
        // Validated a second time, because values that passed while the template was built may no
        // longer fit together once overridden.
        if (const std::optional<FieldFault> fault = (*match)->Validate())
            context_.Fail(typePath + fault->field, fault->what);
    }
}

SceneObject& BuildTemplate(Catalogue& catalogue, const Template& source, SceneObject* parent,
                           const RootPlacement& placement, std::vector<std::string> templateChain,
                           int depth) {
    // A copy, so that a default name can be filled in. It is the last segment of the template's
    // name, and as a placement name it also beats an id on the root. If the root is itself a
    // placement, the name is left unset here and the inner template's BuildTemplate call supplies
    // its own default.
    RootPlacement named = placement;
    if (!named.name && !source.Root().contains("name") && !source.Root().contains("template")) {
        named.name = LastSegment(source.Name());
    }
    // A new builder for each instance gives it a fresh context, so placing a template twice does
    // not make its ids clash. The template's source file is passed so that faults inside it name
    // that file rather than the placing one.
    ObjectBuilder builder(catalogue, source.SourceFile(), std::move(templateChain));
    SceneObject& root = builder.Build(source.Root(), "/root", parent, &named, depth);
    // A template's references stay inside it, so they resolve now, before the placing file's overrides.
    builder.ResolveReferences();
    return root;
}

}  // namespace eng
