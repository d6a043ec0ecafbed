#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/data/asset.h"
#include "platform/publisher/ab_test_remote_config.h"

namespace eng {
class TypeRegistry;
}

namespace eng::platform {

// The A/B record this build ships with, resource "ABTestRemoteConfig".
class ABTestRemoteConfigAsset : public eng::Asset {
  public:
    static constexpr const char* RESOURCE_NAME = "ABTestRemoteConfig";

    Sorrel::Configs::ABTestRemoteConfig Record() const;

    std::string ABTestGAName = "Default";
    bool DifficultParameters = false;
    bool FailWhenObjectiveNotComplete = false;
    bool FSBeforeWinScreen = false;
};

void RegisterPublisherTypes(eng::TypeRegistry& types);

// This device's local override file in the data directory: a JSON object of field name to value
// ({"DifficultParameters": true}); ABTestGAName takes text, the flags true or false.
inline constexpr const char* kABTestOverrideFile = "abtest.json";

// The record as the desktop stand-in hands it over: the shipped asset (the defaults when there is none or
// no catalogue is bound), then the override file's fields, then the run's overrides in order. A bad
// entry of the override file is skipped with a warning naming the file and the field.
Sorrel::Configs::ABTestRemoteConfig ReadABTestRecord(
    const std::vector<std::pair<std::string, std::string>>& runOverrides);

}  // namespace eng::platform
