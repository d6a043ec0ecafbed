#include "engine/data/json_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/data/data_error.h"

namespace eng {

namespace {

// "line 3, column 14" of a byte offset, counted as the library counts it in its own syntax errors.
std::string Location(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

// Builds the document as the library's own parser would, and refuses what that one lets through: a
// key given twice in one object (the last would silently win) and nesting deep enough to matter to
// recursive walks. Every library error, not only syntax errors, becomes a DataError naming the file.
class DocumentBuilder final : public nlohmann::json_sax<nlohmann::json> {
  public:
    DocumentBuilder(nlohmann::json& root, std::string_view text, const std::string& file)
        : root_(root), text_(text), file_(file) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(std::move(value)); }

    bool start_object(std::size_t /*elements*/) override { return Open(nlohmann::json::object()); }
    bool key(string_t& key) override {
        Level& level = open_.back();
        if (level.container->contains(key)) {
            throw DataError(file_, JsonChild(PathOfOpen(open_.size()), key),
                            "duplicate key '" + key + "' (a key may appear only once in an object)");
        }
        level.key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(nlohmann::json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::json::exception& error) override {
        // Drop the library's "[json.exception.parse_error.101] " prefix. Syntax errors name their line
        // and column themselves; the others concern a value (a number too large for a double), which
        // also gets its path.
        std::string what = error.what();
        const std::size_t prefixEnd = what.find("] ");
        if (what.starts_with("[json.exception") && prefixEnd != std::string::npos)
            what.erase(0, prefixEnd + 2);
        if (dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr)
            throw DataError(file_, "", "bad JSON: " + what);
        throw DataError(file_, PathOfNext(), "bad JSON: " + what + " at " + Location(text_, position));
    }

  private:
    struct Level {
        nlohmann::json* container;
        std::string key;  // objects: the key of the value being read
    };

    // Puts value where the parser stands and returns where it landed.
    nlohmann::json& Place(nlohmann::json value) {
        if (open_.empty()) return root_ = std::move(value);
        Level& level = open_.back();
        if (level.container->is_array()) {
            level.container->push_back(std::move(value));
            return level.container->back();
        }
        return (*level.container)[level.key] = std::move(value);
    }

    bool Add(nlohmann::json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(nlohmann::json container) {
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonNesting)) {
            throw DataError(
                file_, PathOfNext(),
                "arrays and objects nest deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        }
        open_.push_back({&Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // The JSON pointer of the count-th open container from the outside; the first is the document, "".
    std::string PathOfOpen(std::size_t count) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const Level& level = open_[i];
            path = level.container->is_array() ? JsonChild(path, level.container->size() - 1)
                                               : JsonChild(path, level.key);
        }
        return path;
    }

    // The JSON pointer of the value the parser is about to read.
    std::string PathOfNext() const {
        if (open_.empty()) return "";
        const Level& level = open_.back();
        const std::string parent = PathOfOpen(open_.size());
        return level.container->is_array() ? JsonChild(parent, level.container->size())
                                           : JsonChild(parent, level.key);
    }

    nlohmann::json& root_;
    std::string_view text_;
    const std::string& file_;
    std::vector<Level> open_;
};

JsonDocument ParseJson(std::string_view text, std::string displayName) {
    JsonDocument document{std::move(displayName), nullptr};
    DocumentBuilder builder(document.json, text, document.file);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return document;
}

}  // namespace

JsonDocument ReadJsonFile(const std::filesystem::path& path, std::string displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(displayName, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), std::move(displayName));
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
