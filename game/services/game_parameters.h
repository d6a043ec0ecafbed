#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "commons/utility/generic_singleton.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/services/parameter_text.h"
#include "game/services/remote_config_base.h"

namespace quellon::Vantrel::Support::Parameters {

// Keys compare without regard to ASCII letter case: "ballskin_unlock_price" is "BallSkin_Unlock_Price".
struct ParameterKeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

template <class V>
using ParameterMap = std::map<std::string, V, ParameterKeyLess>;

// The process's named tuning values, one map per kind; a key may sit in several maps, and each kind is
// looked up in its own. Defaults come from the designer entries at start-up; a remote provider may
// override a key that has a default. Values are never saved.
class GameParameters : public Commons::Utility::GenericSingleton<GameParameters> {
  public:
    // An absent key throws eng::ApplicationError "[GameParameters] <Kind> key <key> not found.".
    bool GetBool(std::string_view key) const { return Read(boolValues, key, "Bool"); }
    std::int32_t GetInt(std::string_view key) const { return Read(intValues, key, "Int"); }
    std::int64_t GetLong(std::string_view key) const { return Read(longValues, key, "Long"); }
    float GetFloat(std::string_view key) const { return Read(floatValues, key, "Float"); }
    double GetDouble(std::string_view key) const { return Read(doubleValues, key, "Double"); }
    const std::string& GetString(std::string_view key) const { return Read(stringValues, key, "String"); }
    const std::any& GetObject(std::string_view key) const { return Read(objectValues, key, "Object"); }

    // Into the map of T's kind (int and unsigned int as a 32-bit int, 64-bit integers as long, texts as
    // strings, anything else as an object), replacing an entry under the same key.
    template <class T>
    void AddDefault(std::string_view key, T value);

    // Keeps the provider (shared with whoever made it) and applies its overrides: each key it lists
    // goes to the first map holding it, in the order bool, int, long, float, double, string, object; a
    // key without a default changes nothing.
    void SetRemoteConfig(std::shared_ptr<const RemoteConfig::RemoteConfigBase> remoteConfig);

    // One key from the provider: typed lookups store what they answer; otherwise the text it answers
    // goes through AddFromRemote. Nothing happens without a provider or an answer.
    template <class T>
    void UpdateFromRemote(const std::string& key);

    // Converts a remote text to T and stores it. A text that is not of T's form, or a number outside
    // T's range, logs a warning and keeps the default: a bad remote value must not stop the game.
    template <class T>
    void AddFromRemote(std::string_view key, std::string_view value);

    // Writes every map to "Parameters_Log_<UTC ticks>.log" in the data directory, for diagnosis;
    // returns the file's path.
    std::filesystem::path LogCurrent() const;

    ParameterMap<bool> boolValues;
    ParameterMap<std::int32_t> intValues;
    ParameterMap<std::int64_t> longValues;
    ParameterMap<float> floatValues;
    ParameterMap<double> doubleValues;
    ParameterMap<std::string> stringValues;
    ParameterMap<std::any> objectValues;

  private:
    template <class V>
    static const V& Read(const ParameterMap<V>& map, std::string_view key, std::string_view kind) {
        const auto found = map.find(key);
        if (found == map.end()) {
            throw eng::ApplicationError("[GameParameters] " + std::string(kind) + " key " + std::string(key) +
                                        " not found.");
        }
        return found->second;
    }

    template <class V>
    static void Put(ParameterMap<V>& map, std::string_view key, V value) {
        const auto found = map.find(key);
        if (found != map.end()) {
            found->second = std::move(value);
        } else {
            map.emplace(std::string(key), std::move(value));
        }
    }

    std::shared_ptr<const RemoteConfig::RemoteConfigBase> remoteConfig;
};

template <class T>
void GameParameters::AddDefault(std::string_view key, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        Put(boolValues, key, value);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
        Put(intValues, key, static_cast<std::int32_t>(value));
    } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>) {
        Put(longValues, key, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        Put(floatValues, key, value);
    } else if constexpr (std::is_same_v<T, double>) {
        Put(doubleValues, key, value);
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        Put(stringValues, key, std::string(std::string_view(value)));
    } else if constexpr (std::is_same_v<T, std::any>) {
        Put(objectValues, key, std::move(value));
    } else {
        Put(objectValues, key, std::any(std::move(value)));
    }
}

template <class T>
void GameParameters::UpdateFromRemote(const std::string& key) {
    if (remoteConfig == nullptr) {
        return;
    }
    if (remoteConfig->HasStronglyTypedKeyControl()) {
        // Texts and unlisted kinds are asked as a text or an object, as they are stored.
        using Asked =
            std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string,
                               std::conditional_t<std::is_same_v<T, std::uint32_t>, std::int32_t, T>>;
        if constexpr (std::is_same_v<Asked, bool> || std::is_same_v<Asked, std::int32_t> ||
                      std::is_same_v<Asked, std::int64_t> || std::is_same_v<Asked, float> ||
                      std::is_same_v<Asked, double> || std::is_same_v<Asked, std::string>) {
            Asked value{};
            if (remoteConfig->TryGetValue(key, value)) {
                AddDefault<Asked>(key, std::move(value));
            }
        } else {
            std::any value;
            if (remoteConfig->TryGetValue(key, value)) {
                AddDefault<std::any>(key, std::move(value));
            }
        }
        return;
    }
    // Only an answered text: the empty text of an unanswered lookup would overwrite a string default.
    std::string text;
    if (remoteConfig->TryGetValue(key, text)) {
        AddFromRemote<T>(key, text);
    }
}

template <class T>
void GameParameters::AddFromRemote(std::string_view key, std::string_view value) {
    eng::Log::Info("[Parameters] Overriding parameter from remote " + std::string(key));
    const char* kind = "Object";
    try {
        if constexpr (std::is_same_v<T, bool>) {
            kind = "Bool";
            AddDefault<bool>(key, ParseBoolText(value));
        } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
            kind = "Int";
            AddDefault<std::int32_t>(key, ParseIntText(value));
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>) {
            kind = "Long";
            AddDefault<std::int64_t>(key, ParseLongText(value));
        } else if constexpr (std::is_same_v<T, float>) {
            kind = "Float";
            AddDefault<float>(key, ParseFloatText(value));
        } else if constexpr (std::is_same_v<T, double>) {
            kind = "Double";
            AddDefault<double>(key, ParseDoubleText(value));
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            AddDefault<std::string_view>(key, value);
        } else {
            AddDefault<std::any>(key, std::any(std::string(value)));
        }
    } catch (const eng::FormatError& error) {
        // An out-of-range number lands here too, where a crash would serve no one.
        eng::Log::Warning("[GameParameters] Value for key: " + std::string(key) + " is not convertible to " +
                          kind + " Error: " + error.Message());
    }
}

}  // namespace quellon::Vantrel::Support::Parameters
