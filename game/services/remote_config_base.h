#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

namespace quellon::Vantrel::Support::RemoteConfig {

// The lookups a remote-configuration provider answers for the parameter store. The base has no
// values: no keys, every lookup unanswered, no typed keys.
class RemoteConfigBase {
  public:
    virtual ~RemoteConfigBase() = default;

    virtual std::vector<std::string> GetRemoteKeys() const { return {}; }
    // True: ask the typed lookups; false: ask for the text and convert it here.
    virtual bool HasStronglyTypedKeyControl() const { return false; }

    // Each answers true and sets value when the provider has a value for id; the text lookup also
    // serves string parameters.
    virtual bool TryGetValue(const std::string& id, std::string& value) const;
    virtual bool TryGetValue(const std::string& id, bool& value) const;
    virtual bool TryGetValue(const std::string& id, std::int32_t& value) const;
    virtual bool TryGetValue(const std::string& id, std::int64_t& value) const;
    virtual bool TryGetValue(const std::string& id, float& value) const;
    virtual bool TryGetValue(const std::string& id, double& value) const;
    virtual bool TryGetValue(const std::string& id, std::any& value) const;
};

}  // namespace quellon::Vantrel::Support::RemoteConfig
