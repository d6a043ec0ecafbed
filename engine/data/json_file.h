#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// A parsed content file and the name it is reported under (its path relative to the content root).
struct JsonDocument {
    std::string file;
    nlohmann::json json;
};

// Arrays and objects nest at most this deep in a content file. Deeper files are refused while they are
// read, so nothing that walks a document recursively can run out of stack.
inline constexpr int kMaxJsonNesting = 256;

// Every fault of the text throws DataError naming displayName: unreadable files, syntax errors and
// numbers out of range (with line and column), nesting past kMaxJsonNesting and a key given twice in
// one object (at its JSON path).
JsonDocument ReadJsonFile(const std::filesystem::path& path, std::string displayName);

// JSON pointer steps: "/objects" + 2 -> "/objects/2"; keys are escaped ("~" -> "~0", "/" -> "~1").
std::string JsonChild(const std::string& path, std::string_view key);
std::string JsonChild(const std::string& path, std::size_t index);

// "a string", "a number", "an array", ... for "expected X, found Y" messages.
std::string DescribeJson(const nlohmann::json& value);

// Throws DataError unless value is an object whose keys are all in allowed.
void ExpectObjectWithKeys(const nlohmann::json& value, std::initializer_list<std::string_view> allowed,
                          const std::string& file, const std::string& path);

}  // namespace eng
