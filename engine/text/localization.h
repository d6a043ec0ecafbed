#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The game's texts in one language, by key. A text file is one JSON object of key → text; a text may hold
// "{0}" (filled by the caller through Text::Composite) and nothing else that needs an argument.
class Localization {
  public:
    // Replaces the table with the file's. Throws DataError naming displayName (and the key at fault) for
    // an unreadable file, a value that is not a string, or a text that does not format with one number.
    static void Load(const std::filesystem::path& file, std::string displayName, std::string language);
    // Forgets the table: every key then reads as itself.
    static void Clear();

    // "en" and the like; empty before a load.
    static const std::string& Language();
    static bool Has(std::string_view key);
    // The text, or the key itself when the table has none: shown as it is and logged once per key.
    static const std::string& Get(std::string_view key);
};

}  // namespace eng
