#pragma once

#include <string>
#include <typeinfo>

namespace eng {
class Component;
class Template;
}  // namespace eng

namespace quellon::Commons::Pool::Extendable {

// The registered data name of the type, or the compiler's name for one the registry does not know.
std::string PoolTypeName(const std::type_info& type);

// Whether the template's root declares a component for which `matches` holds.
bool TemplateRootHas(const eng::Template& prefab, bool (*matches)(const eng::Component&));

}  // namespace quellon::Commons::Pool::Extendable
