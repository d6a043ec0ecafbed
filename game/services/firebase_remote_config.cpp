/*
 * Ties a time-out handler to the provider's own event: when it fires, OnTimeOut resets the state
 * and reports failure to the listeners.
 */
#include "game/services/firebase_remote_config.h"

#include "engine/core/log.h"

namespace quellon::Vantrel::Support::RemoteConfig::Providers {

FirebaseRemoteConfig::FirebaseRemoteConfig()
    : connectionTimeout_(CONNECTION_TIMEOUT, [this](const std::string& id) { OnTimeOut(id); }) {}

void FirebaseRemoteConfig::Initialize(bool /*isUpdatingCache*/, int cacheInvalidation) {
    RemoteConfigBase::Initialize(false, cacheInvalidation);
}

void FirebaseRemoteConfig::SetValid() {
    connectionTimeout_.Reset();
    isInitialized_ = false;
}

void FirebaseRemoteConfig::OnTimeOut(const std::string& /*id*/) {
    eng::Log::Info("[RemoteConfig] Timeout.");
    // Reset comes before the event, so a listener asking IsInitialized() already gets false.
    SetValid();
    onDone_.Raise(false);
}

}  // namespace quellon::Vantrel::Support::RemoteConfig::Providers
