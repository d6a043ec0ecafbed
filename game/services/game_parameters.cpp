/*
 * Applies a remote provider's overrides to the typed parameter maps and writes the maps out as a
 * text log. SetRemoteConfig finds the map that already holds a key and so settles the type to
 * fetch it as. The key comparison lies under each lookup and also sets the order of the logged
 * entries.
 */
#include "game/services/game_parameters.h"

#include <algorithm>
#include <fstream>
#include <typeinfo>

#include "engine/core/ascii_case.h"
#include "engine/core/format.h"
#include "engine/core/wall_clock.h"
#include "platform/data_directory.h"

namespace quellon::Vantrel::Support::Parameters {

namespace {

// Each map's value type matches one of these overloads exactly, so no value is converted on its
// way to the log.
std::string LoggedValue(bool value) {
    return eng::Text::Bool(value);
}
std::string LoggedValue(std::int32_t value) {
    return eng::Text::Int(value);
}
std::string LoggedValue(std::int64_t value) {
    return eng::Text::Int(value);
}
std::string LoggedValue(float value) {
    return eng::Text::Shortest(value);
}
std::string LoggedValue(double value) {
    return eng::Text::Shortest(value);
}
std::string LoggedValue(const std::string& value) {
    return value;
}
// An object has no text of its own; a text stored from remote shows as itself.
std::string LoggedValue(const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto* text = std::any_cast<std::string>(&value)) {
        return *text;
    }
    return value.has_value() ? "(object)" : "(none)";
}

template <class V>
void WriteParameterMap(std::ofstream& out, std::string_view name, const ParameterMap<V>& map) {
    out << name << "\n----\n";
    for (const auto& [key, value] : map) {
        out << key << " '" << LoggedValue(value) << "'\n";
    }
    out << "\n";
}

}  // namespace

bool ParameterKeyLess::operator()(std::string_view a, std::string_view b) const {
    // Both sides are lowered, so for "Gold" and "gold" neither sorts first and the map takes them
    // as one key.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return eng::AsciiLower(x) < eng::AsciiLower(y);
    });
}

void GameParameters::SetRemoteConfig(std::shared_ptr<const RemoteConfig::RemoteConfigBase> provider) {
    remoteConfig = std::move(provider);
    // Passing null detaches the provider, but values it has already overridden stay in the maps.
    if (remoteConfig == nullptr) {
        return;
    }
    for (const std::string& key : remoteConfig->GetRemoteKeys()) {
        // A key held as both int and float has only its int changed. The entry also keeps its
        // default's spelling, as only the value is replaced.
        if (boolValues.contains(key)) {
            UpdateFromRemote<bool>(key);
        } else if (intValues.contains(key)) {
            UpdateFromRemote<std::int32_t>(key);
        } else if (longValues.contains(key)) {
            UpdateFromRemote<std::int64_t>(key);
        } else if (floatValues.contains(key)) {
            UpdateFromRemote<float>(key);
        } else if (doubleValues.contains(key)) {
            UpdateFromRemote<double>(key);
        } else if (stringValues.contains(key)) {
            UpdateFromRemote<std::string>(key);
        } else if (objectValues.contains(key)) {
            UpdateFromRemote<std::any>(key);
        }
    }
}

std::filesystem::path GameParameters::LogCurrent() const {
    // Comes first because opening the stream doesn't create a missing directory.
    eng::platform::DataDirectory::Ensure();
    const std::filesystem::path path =
        eng::platform::DataDirectory::Path() /
        ("Parameters_Log_" + eng::Text::Int(eng::WallClock::UtcNow().Ticks()) + ".log");
    // Binary mode keeps the line ends as "\n" on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Parameters Value Log\n\n";
    WriteParameterMap(out, "boolValues", boolValues);
    WriteParameterMap(out, "intValues", intValues);
    WriteParameterMap(out, "longValues", longValues);
    WriteParameterMap(out, "floatValues", floatValues);
    WriteParameterMap(out, "doubleValues", doubleValues);
    WriteParameterMap(out, "stringValues", stringValues);
    WriteParameterMap(out, "objectValues", objectValues);
    return path;
}

}  // namespace quellon::Vantrel::Support::Parameters
