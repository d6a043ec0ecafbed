#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The assembly-qualified type names the serialiser writes for the collections a save holds.
namespace eng::save::type_names {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kInt32 = "System.Int32";
inline constexpr std::string_view kObject = "System.Object";
inline constexpr std::string_view kString = "System.String";
inline constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view kList = "System.Collections.Generic.List`1";

// "Vantrel.Game" -> "Vantrel.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
std::string GameLibrary(std::string_view simpleName);

std::string Dictionary(std::string_view valueType);
std::string KeyValuePair(std::string_view valueType);
std::string Comparer();
std::string StringList();
std::string EnumList(std::string_view enumType, std::string_view librarySimpleName);

struct TypeArgument {
    std::string_view typeName;
    std::string_view assemblySimpleName;
};

// "Base`N[[Arg, Assembly, ...],...]" split into its parts; generic arguments that are themselves generic
// are not needed by saves and give nullopt, as does any malformed name.
struct GenericName {
    std::string_view base;
    std::vector<TypeArgument> arguments;
};
std::optional<GenericName> ParseGeneric(std::string_view name);

}  // namespace eng::save::type_names
