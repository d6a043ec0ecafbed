/*
 * Answers two questions from the type registry: the data name of a C++ type, and whether a
 * template's root has a matching component, found without building the template.
 */
#include "commons/pool/extendable/pool_type_names.h"

#include <memory>
#include <typeindex>

#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Pool::Extendable {

namespace {

const eng::TypeRegistry& Types() {
    // The bound catalogue's own registry comes first; the global one serves when no catalogue is
    // bound.
    return eng::Assets::IsBound() ? eng::Assets::Current().Types() : eng::TypeRegistry::Global();
}

}  // namespace

std::string PoolTypeName(const std::type_info& type) {
    const eng::TypeInfo* info = Types().Find(std::type_index(type));
    return info != nullptr ? info->name : type.name();
}

bool TemplateRootHas(const eng::Template& prefab, bool (*matches)(const eng::Component&)) {
    const auto components = prefab.Root().find("components");
    if (components == prefab.Root().end() || !components->is_array()) return false;
    for (const nlohmann::json& entry : *components) {
        const auto type = entry.find("type");
        // Entries without a string type, or with one the registry cannot create as a component,
        // are skipped rather than treated as errors.
        if (type == entry.end() || !type->is_string()) continue;
        const eng::TypeInfo* info = Types().Find(type->get<std::string>());
        if (info == nullptr || info->createComponent == nullptr) continue;
        // A bare instance, never attached: no hooks run.
        const std::unique_ptr<eng::Component> probe = info->createComponent();
        if (matches(*probe)) return true;
    }
    return false;
}

}  // namespace quellon::Commons::Pool::Extendable
