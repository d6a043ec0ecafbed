#pragma once

#include "commons/timer/timeout_handler.h"
#include "game/services/remote_config_base.h"

namespace quellon::Vantrel::Support::RemoteConfig::Providers {

// The game's remote-config provider. There is no service behind it: it answers nothing, and nothing
// hands it to the parameter store, which runs on its defaults and designer values.
class FirebaseRemoteConfig : public RemoteConfigBase {
  public:
    // Nothing arms the time-out here; the delay is what a connecting provider would allow.
    static constexpr float CONNECTION_TIMEOUT = 10.0f;

    FirebaseRemoteConfig();

    // Its own event: listeners hear the time-out, but not Initialize, which reports on the base's.
    eng::Event<bool>& OnDone() override { return onDone_; }
    void Initialize(bool isUpdatingCache = false, int cacheInvalidation = 0) override;

    // Stops the connection time-out and counts as not initialised again.
    void SetValid();
    void OnTimeOut(const std::string& id);

    bool IsInitialized() const { return isInitialized_; }

  private:
    eng::Event<bool> onDone_;
    bool isInitialized_ = false;
    Commons::Utility::Timer::Timeout::TimeoutHandler connectionTimeout_;
};

}  // namespace quellon::Vantrel::Support::RemoteConfig::Providers
