/*
 * Builds the assembly-qualified names of a save's generic collections and takes such names apart
 * again. The builders wrap system types through SystemArgument, while EnumList qualifies its enum
 * through GameLibrary. ParseGeneric reads the same bracketed form back, keeping only type and
 * assembly simple names.
 */
#include "platform/save/type_names.h"

namespace eng::save::type_names {

namespace {

std::string SystemArgument(std::string_view type) {
    std::string text = "[";
    text += type;
    text += ", ";
    text += kSystemLibrary;
    text += "]";
    return text;
}

// Both arguments get the system library as their assembly, so valueType must be a type that lives
// there.
std::string IntKeyed(std::string_view base, std::string_view valueType) {
    return std::string(base) + "[" + SystemArgument(kInt32) + "," + SystemArgument(valueType) + "]";
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string GameLibrary(std::string_view simpleName) {
    return std::string(simpleName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

std::string Dictionary(std::string_view valueType) {
    return IntKeyed(kDictionary, valueType);
}

std::string KeyValuePair(std::string_view valueType) {
    return IntKeyed(kKeyValuePair, valueType);
}

std::string Comparer() {
    return std::string(kComparer) + "[" + SystemArgument(kInt32) + "]";
}

std::string StringList() {
    return std::string(kList) + "[" + SystemArgument(kString) + "]";
}

std::string EnumList(std::string_view enumType, std::string_view librarySimpleName) {
    return std::string(kList) + "[[" + std::string(enumType) + ", " + GameLibrary(librarySimpleName) + "]]";
}

// The result holds views into name, so the characters behind name must outlive it.
std::optional<GenericName> ParseGeneric(std::string_view name) {
    const std::size_t open = name.find('[');
    // An empty name stops at the npos test, before back() could be called on it.
    if (open == std::string_view::npos || open == 0 || name.back() != ']') {
        return std::nullopt;
    }
    GenericName result{name.substr(0, open), {}};
    // Drops the outer brackets: "L[[A, B, C]]" leaves "[A, B, C]", which yields type "A" and
    // assembly "B".
    std::string_view rest = name.substr(open + 1, name.size() - open - 2);
    for (;;) {
        if (rest.empty() || rest.front() != '[') {
            return std::nullopt;
        }
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view argument = rest.substr(1, close - 1);
        const std::size_t comma = argument.find(',');
        // A nested generic shows up here as a second '[' before the first ']'.
        if (argument.find('[') != std::string_view::npos || comma == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view assembly = argument.substr(comma + 1);
        result.arguments.push_back(
            {Trim(argument.substr(0, comma)), Trim(assembly.substr(0, assembly.find(',')))});
        rest.remove_prefix(close + 1);
        if (rest.empty()) {
            return result;
        }
        if (rest.front() != ',') {
            return std::nullopt;
        }
        // After a trailing comma rest is empty, so the next pass rejects the name.
        rest.remove_prefix(1);
    }
}

}  // namespace eng::save::type_names
