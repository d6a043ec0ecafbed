/*
 * Keeps key-value settings as one JSON object in memory, backed by a file in the data directory.
 * The constructor loads the file once; getters and setters then work on values_ alone, and changes
 * reach the disk only through Save. Load and file errors are logged and not passed on, so the
 * program can run without stored settings.
 */
#include "platform/settings/stored_settings.h"

#include <limits>
#include <memory>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "platform/data_directory.h"
#include "platform/settings/safe_file.h"

namespace eng::platform {

StoredSettings& StoredSettings::Instance() {
    static std::unique_ptr<StoredSettings> instance;
    // A changed data directory replaces the instance, which ends the life of the old one; don't
    // hold the returned reference across such a change.
    if (instance == nullptr || instance->directory_ != DataDirectory::Path()) {
        instance = std::make_unique<StoredSettings>(DataDirectory::Path());
    }
    return *instance;
}

StoredSettings::StoredSettings(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / kFileName) {
    Load();
}

void StoredSettings::Load() {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = SafeFile::Read(file_);
    } catch (const Error& error) {
        Log::Warning("Stored settings: " + error.Message() + "; starting with none");
        return;
    }
    // A missing file is no error and gives no warning.
    if (!bytes) return;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test just as a valid array or number does.
    nlohmann::json parsed = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    std::string kept = "it could not be kept aside";
    try {
        kept = "kept as " + SafeFile::KeepAside(file_).filename().string();
    } catch (const Error& error) {
        kept += " (" + error.Message() + ")";
    }
    Log::Warning("Stored settings: " + file_.string() + " is not a JSON object; " + kept +
                 ", starting with none");
}

// True for a value of any type, so GetInt or GetString may still return its default for this key.
bool StoredSettings::HasKey(std::string_view key) const {
    return values_.contains(key);
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !found->is_number_integer()) return defaultValue;
    // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would become
    // -1 and pass the range check below.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                                    : defaultValue;
    }
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(value);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !found->is_string()) return std::string(defaultValue);
    return found->get<std::string>();
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

// Deleting an absent key does nothing.
void StoredSettings::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
}

void StoredSettings::Save() {
    // Text set from outside may not be valid UTF-8; it is stored with replacement characters.
    const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Replace gets no backup path, so the previous content is not kept. A failure is only logged,
    // and values_ stays as it was.
    try {
        std::filesystem::create_directories(file_.parent_path());
        SafeFile::Replace(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& error) {
        Log::Error(std::string("Stored settings: not saved: ") + error.what());
    }
}

}  // namespace eng::platform
