#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/event.h"

namespace quellon::Vantrel::Support::RemoteConfig {

// The lookups a remote-configuration provider answers for the parameter store. The base has no
// values: no keys, every lookup unanswered, no typed keys, and every initialisation reports "not
// fetched".
class RemoteConfigBase {
  public:
    virtual ~RemoteConfigBase() = default;

    // Where OnDone's listeners subscribe: the event a provider reports on (true = values fetched).
    virtual eng::Event<bool>& OnDone() { return onDone_; }
    // The cache invalidation is not used by any provider here.
    virtual void Initialize(bool isUpdatingCache = false, int cacheInvalidation = 0);
    virtual void UpdateFrame(float /*deltaTime*/) {}
    virtual std::vector<std::string> GetRemoteKeys() const { return {}; }
    // Each answers true and sets value when the provider has a value for id; the text lookup also
    // serves string parameters. Unanswered, value is the type's default.
    virtual bool TryGetValue(const std::string& id, std::string& value) const;
    virtual bool TryGetValue(const std::string& id, bool& value) const;
    virtual bool TryGetValue(const std::string& id, std::int32_t& value) const;
    virtual bool TryGetValue(const std::string& id, std::int64_t& value) const;
    virtual bool TryGetValue(const std::string& id, float& value) const;
    virtual bool TryGetValue(const std::string& id, double& value) const;
    virtual bool TryGetValue(const std::string& id, std::any& value) const;
    // True: ask the typed lookups; false: ask for the text and convert it here.
    virtual bool HasStronglyTypedKeyControl() const { return false; }

  protected:
    // Raises the base's own event, also for a provider whose OnDone() is an event of its own.
    void Done(bool isSuccessful) { onDone_.Raise(isSuccessful); }

  private:
    eng::Event<bool> onDone_;
};

}  // namespace quellon::Vantrel::Support::RemoteConfig
