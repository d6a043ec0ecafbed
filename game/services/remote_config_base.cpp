/*
 * Supplies the answers of a provider that holds no values: initialisation reports failure, and
 * every lookup resets its output and returns false.
 */
#include "game/services/remote_config_base.h"

namespace quellon::Vantrel::Support::RemoteConfig {

void RemoteConfigBase::Initialize(bool /*isUpdatingCache*/, int /*cacheInvalidation*/) {
    Done(false);
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, std::string& value) const {
    // The output is overwritten even on a miss, so a caller's fallback must be applied after the
    // call; one placed in value beforehand is lost.
    value.clear();
    return false;
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, bool& value) const {
    value = false;
    return false;
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, std::int32_t& value) const {
    value = 0;
    return false;
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, std::int64_t& value) const {
    value = 0;
    return false;
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, float& value) const {
    value = 0.0f;
    return false;
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, double& value) const {
    value = 0.0;
    return false;
}

bool RemoteConfigBase::TryGetValue(const std::string& /*id*/, std::any& value) const {
    // Leaves the std::any empty, so has_value() is false after a miss.
    value.reset();
    return false;
}

}  // namespace quellon::Vantrel::Support::RemoteConfig
