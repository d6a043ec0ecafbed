/*
 * Chooses and loads the game's text file for one language, and checks all the text files in a
 * content folder. Both paths build file names from a language code and load into the one shared
 * Localization, so checking disturbs whatever texts were loaded before it.
 */
#include "app/game_texts.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/data/json_file.h"
#include "engine/text/localization.h"
#include "game/text_keys.h"
#include "platform/settings/stored_settings.h"

namespace vantrel::app {

namespace {

std::filesystem::path TextFile(const std::filesystem::path& contentDir, const std::string& language) {
    return contentDir / "text" / (language + ".json");
}

std::string DisplayName(const std::string& language) {
    return "text/" + language + ".json";
}

}  // namespace

// For "pt-BR" the dash is at 2, leaving "pt" (2 to 3 letters) and "BR" (2 to 4). "en-" fails on
// its empty second part, and a second dash, a dot or a slash fails as a non-letter, so a code
// can't lead out of the text folder.
bool IsLanguageCode(const std::string& code) {
    const auto letters = [](std::string_view part, std::size_t min, std::size_t max) {
        // The unsigned char matters: isalpha is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        return part.size() >= min && part.size() <= max &&
               std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    };
    const std::size_t dash = code.find('-');
    if (dash == std::string::npos) return letters(code, 2, 3);
    return letters(std::string_view(code).substr(0, dash), 2, 3) &&
           letters(std::string_view(code).substr(dash + 1), 2, 4);
}

void LoadGameTexts(const std::filesystem::path& contentDir, const std::optional<std::string>& requested) {
    std::string language =
        requested ? *requested
                  : eng::platform::StoredSettings::Instance().GetString(kLanguageSetting, kDefaultLanguage);
    if (!IsLanguageCode(language)) {
        eng::Log::Warning("[Texts] '" + language + "' is not a language code; using " + kDefaultLanguage);
        language = kDefaultLanguage;
    } else if (language != kDefaultLanguage &&
               !std::filesystem::is_regular_file(TextFile(contentDir, language))) {
        eng::Log::Warning("[Texts] no texts for language '" + language + "'; using " + kDefaultLanguage);
        // The default language skips this test, having nothing to fall back to; the check below
        // covers its missing file.
        language = kDefaultLanguage;
    }
    // A content folder without texts still plays, showing the keys; --check-content reports it.
    if (!std::filesystem::is_regular_file(TextFile(contentDir, language))) {
        eng::Log::Warning(std::string("[Texts] no ") + DisplayName(language) + "; texts show as their keys");
        // Drops texts from an earlier load, so keys show rather than another language.
        eng::Localization::Clear();
        return;
    }
    eng::Localization::Load(TextFile(contentDir, language), DisplayName(language), language);
}

std::vector<eng::DataError> CheckGameTexts(const std::filesystem::path& contentDir, std::size_t& files) {
    std::vector<eng::DataError> faults;
    const std::filesystem::path folder = contentDir / "text";
    if (!std::filesystem::is_regular_file(TextFile(contentDir, kDefaultLanguage))) {
        faults.emplace_back(DisplayName(kDefaultLanguage), "", "missing: the English texts must exist");
    }
    std::error_code error;
    // The error_code form makes a folder that can't be examined count as absent instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, error)) return faults;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the faults in the same order from run to run.
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        ++files;
        const std::string language = path.stem().string();
        const std::string name = DisplayName(language);
        // Caught per file, so one bad file doesn't stop the rest. The first missing key throws, so
        // a file adds at most one fault here, however many keys it lacks.
        try {
            if (!IsLanguageCode(language))
                throw eng::DataError(name, "", "expected a file named by a language code, such as en.json");
            eng::Localization::Load(path, name, language);
            for (const std::string& key : quellon::Vantrel::TextKeysUsed()) {
                if (!eng::Localization::Has(key))
                    throw eng::DataError(name, eng::JsonChild("", key),
                                         "missing: the game shows a text under this key");
            }
        } catch (const eng::DataError& fault) {
            faults.push_back(fault);
        }
    }
    // The loop left the checked files' texts in the shared Localization; a game run after this
    // needs LoadGameTexts.
    eng::Localization::Clear();
    return faults;
}

}  // namespace vantrel::app
