/*
 * Turns a decoded root map into indented JSON text. ToJson walks the map, and ValueJson picks the
 * form by the alternative a value holds; for a record it calls RecordJson, which calls ValueJson
 * again for each member. The ordered JSON type keeps keys as they were inserted, so the order of
 * the map and of the members survives.
 */
#include "platform/save/save_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/format.h"

namespace eng::save {

namespace {

using Json = nlohmann::ordered_json;

// shortest must be the text of value in its own type: it is returned as a string when value is not
// finite and parsed as a number otherwise.
Json FloatingJson(double value, const std::string& shortest) {
    // JSON has no NaN or infinity; they are written as the runtime's own text.
    if (!std::isfinite(value)) {
        return shortest;
    }
    // Kept a float even when whole, so that 3.0 does not read back as an integer.
    return Json::parse(shortest).get<double>();
}

// The invariant text of a decimal as a JSON number: JSON allows no leading zeros.
Json DecimalJson(std::string_view text) {
    // For "-0.50" the sign is kept and the first character other than 0 is the point, so one 0
    // goes back and "-0.50" results. "007" gives "7"; "000" has no such character and gives "0".
    std::string number;
    if (!text.empty() && text.front() == '-') {
        number += '-';
        text.remove_prefix(1);
    }
    const std::size_t significant = text.find_first_not_of('0');
    if (significant == std::string_view::npos || text[significant] == '.') {
        number += '0';
    }
    if (significant != std::string_view::npos) {
        number += text.substr(significant);
    }
    return Json::parse(number);
}

Json PrimitiveJson(const Primitive& primitive) {
    return std::visit(
        [&](const auto& value) -> Json {
            using T = std::decay_t<decltype(value)>;
            // Among the primitive alternatives a string is a decimal's text; ordinary strings are
            // handled by ValueJson.
            if constexpr (std::is_same_v<T, std::string>) {
                return DecimalJson(value);
            } else if constexpr (std::is_same_v<T, float>) {
                // Through the float's own shortest digits, not those of its double widening.
                return FloatingJson(value, Text::Shortest(value));
            } else if constexpr (std::is_same_v<T, double>) {
                return FloatingJson(value, Text::Shortest(value));
            } else if constexpr (std::is_same_v<T, char16_t>) {
                // A Char becomes the number of its UTF-16 code unit, so 'A' is written as 65.
                return static_cast<std::uint32_t>(value);
            } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t>) {
                return static_cast<std::int32_t>(value);
            } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t>) {
                return static_cast<std::uint32_t>(value);
            } else {
                return value;
            }
        },
        primitive.value);
}

// A missing item becomes null, which keeps it apart from an empty string.
Json StringsJson(const std::vector<std::optional<std::string>>& items) {
    Json array = Json::array();
    for (const auto& item : items) {
        array.push_back(item ? Json(*item) : Json());
    }
    return array;
}

Json ValueJson(const Value& value);

Json RecordJson(const Record& record) {
    // Checked first, because the loop indexes both lists by the same i.
    if (record.kind == nullptr || record.kind->members.size() != record.members.size()) {
        throw ArgumentError("A record needs a kind and one value per member of it.", "root");
    }
    Json object = Json::object();
    for (std::size_t i = 0; i < record.members.size(); ++i) {
        object[record.kind->members[i].name] = ValueJson(record.members[i]);
    }
    return object;
}

Json ValueJson(const Value& value) {
    return std::visit(
        [](const auto& alternative) -> Json {
            using T = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_same_v<T, Null>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, Primitive>) {
                return PrimitiveJson(alternative);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return alternative;
            } else {
                // The alternatives left are shared pointers, and an empty one is written as null.
                if (!alternative) {
                    return nullptr;
                }
                if constexpr (std::is_same_v<T, std::shared_ptr<IntMap>>) {
                    Json object = Json::object();
                    for (const auto& [key, entry] : alternative->entries) {
                        object[std::to_string(key)] = entry;
                    }
                    return object;
                } else if constexpr (std::is_same_v<T, std::shared_ptr<StringList>> ||
                                     std::is_same_v<T, std::shared_ptr<StringArray>>) {
                    return StringsJson(alternative->items);
                } else if constexpr (std::is_same_v<T, std::shared_ptr<EnumList>>) {
                    return alternative->values;
                } else {
                    return RecordJson(*alternative);
                }
            }
        },
        value);
}

}  // namespace

std::string ToJson(const RootMap& root) {
    Json object = Json::object();
    for (const auto& [key, value] : root) {
        object[std::to_string(key)] = ValueJson(value);
    }
    // dump throws if a string in the tree is not valid UTF-8.
    return object.dump(2);
}

}  // namespace eng::save
