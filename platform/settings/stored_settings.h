#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng::platform {

// The platform's small key-value store, kept apart from the save: "settings.json" in the data directory.
// Main thread only. Changes reach the file with Save().
class StoredSettings {
  public:
    static constexpr const char* kFileName = "settings.json";

    // The store of the data directory, read on first use. Choosing another data directory (tests do)
    // gives the store of that one; a reference kept from before then belongs to the old directory.
    static StoredSettings& Instance();

    // Reads the file in directory; a missing file is an empty store, and a file that is not a JSON
    // object is kept aside with a warning and ignored.
    explicit StoredSettings(std::filesystem::path directory);

    bool HasKey(std::string_view key) const;
    // The default when the key is absent or holds something other than an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The default when the key is absent or holds something other than a string.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Replaces the file safely; a failure is logged as an error and the values stay in memory.
    void Save();

  private:
    void Load();

    std::filesystem::path directory_;
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace eng::platform
