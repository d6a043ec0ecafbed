#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"

namespace vantrel::app {

// The texts live in <content>/text/<language>.json; English is always there.
inline constexpr const char* kDefaultLanguage = "en";
// The stored setting that keeps the player's language between runs.
inline constexpr const char* kLanguageSetting = "Language";

// A language code names a file, so only plain codes are taken: "en", "pt-BR".
bool IsLanguageCode(const std::string& code);

// Loads the requested language (else the stored setting, else English). An unusable code or a language
// without a file falls back to English with a warning; a faulty file throws DataError.
void LoadGameTexts(const std::filesystem::path& contentDir, const std::optional<std::string>& requested);

// Every file under <content>/text: readable, and holding every key the game shows. English must exist.
// Returns the faults and adds the files checked to `files`.
std::vector<eng::DataError> CheckGameTexts(const std::filesystem::path& contentDir, std::size_t& files);

}  // namespace vantrel::app
