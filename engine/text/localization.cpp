/*
 * Keeps one table of texts for the whole program, filled from a JSON object and read by key. Load
 * checks the entries into a table of its own and installs it only at the end, so a load that
 * throws leaves the earlier texts in use. Get falls back to the key itself and stores that answer
 * beside the texts, so it lives exactly as long as the table.
 */
#include "engine/text/localization.h"

#include <map>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace eng {

namespace {

struct Table {
    std::string language;
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, std::string, std::less<>> texts;
    // Keys asked for and not found: kept so the answer is a stable reference and the warning comes once.
    std::map<std::string, std::string, std::less<>> missing;
};

Table& Current() {
    static Table table;
    return table;
}

}  // namespace

void Localization::Load(const std::filesystem::path& file, std::string displayName, std::string language) {
    JsonDocument document = ReadJsonFile(file, displayName);
    if (!document.json.is_object())
        throw DataError(displayName, "",
                        "expected an object of key to text, found " + DescribeJson(document.json));
    Table table;
    table.language = std::move(language);
    for (const auto& [key, value] : document.json.items()) {
        const std::string path = JsonChild("", key);
        if (!value.is_string())
            throw DataError(displayName, path, "expected a text, found " + DescribeJson(value));
        const std::string& text = value.get_ref<const std::string&>();
        // A trial run with the number 1 whose result is dropped: a text that cannot be formatted
        // is reported at load, with its key, rather than when it is shown.
        try {
            (void)Text::Composite(text, 1);
        } catch (const FormatError& fault) {
            throw DataError(displayName, path,
                            std::string("expected a text with at most the placeholder {0}: ") + fault.what());
        }
        table.texts.emplace(key, text);
    }
    // Both maps are replaced, so references handed out by Get or Language must not be kept across
    // a load, and missing keys will warn again.
    Current() = std::move(table);
}

void Localization::Clear() {
    Current() = Table{};
}

const std::string& Localization::Language() {
    return Current().language;
}

// Looks at the loaded texts only; a key that Get has answered with itself still counts as absent.
bool Localization::Has(std::string_view key) {
    return Current().texts.contains(key);
}

const std::string& Localization::Get(std::string_view key) {
    Table& table = Current();
    if (auto found = table.texts.find(key); found != table.texts.end()) return found->second;
    auto missing = table.missing.find(key);
    if (missing == table.missing.end()) {
        Log::Warning("[Localization] no text for '" + std::string(key) + "' in language '" + table.language +
                     "'; showing the key");
        // Adding to a map does not move its other entries, so references returned earlier stay
        // valid.
        missing = table.missing.emplace(std::string(key), std::string(key)).first;
    }
    return missing->second;
}

}  // namespace eng
