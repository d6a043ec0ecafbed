#include "engine/data/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/data/data_error.h"

namespace eng {

JsonDocument ReadJsonFile(const std::filesystem::path& path, std::string displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(displayName, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        nlohmann::json json = nlohmann::json::parse(text.str());
        return {std::move(displayName), std::move(json)};
    } catch (const nlohmann::json::parse_error& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names line and column.
        std::string what = error.what();
        const std::size_t prefixEnd = what.find("] ");
        if (what.starts_with("[json.exception") && prefixEnd != std::string::npos)
            what.erase(0, prefixEnd + 2);
        throw DataError(displayName, "", "bad JSON: " + what);
    }
}

std::string JsonChild(const std::string& path, std::string_view key) {
    std::string child = path + "/";
    for (const char c : key) {
        if (c == '~') {
            child += "~0";
        } else if (c == '/') {
            child += "~1";
        } else {
            child += c;
        }
    }
    return child;
}

std::string JsonChild(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

void ExpectObjectWithKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed,
                          const std::string& file, const std::string& path) {
    if (!value.is_object()) throw DataError(file, path, "expected an object, found " + DescribeJson(value));
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string names;
        for (const std::string_view name : allowed)
            names += (names.empty() ? "" : ", ") + std::string(name);
        throw DataError(file, JsonChild(path, key), "unknown key '" + key + "' (allowed: " + names + ")");
    }
}

}  // namespace eng
