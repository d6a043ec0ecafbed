#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Sorrel::Configs {

// The publisher's A/B test record. The SDK fetches it into Current() when asked (InitializeABTest);
// gameplay reads Current() at each decision, so a flag set later counts from the next decision on.
struct ABTestRemoteConfig {
    std::string ABTestGAName = "Default";
    // The hard aim settings instead of the easy ones.
    bool DifficultParameters = false;
    // A score with the level's mission incomplete loses the level.
    bool FailWhenObjectiveNotComplete = false;
    // The interstitial shows when a result panel opens instead of when the player leaves it.
    bool FSBeforeWinScreen = false;

    // The record the SDK handed over last (the defaults until then). Tests set it directly.
    static ABTestRemoteConfig& Current();
};

}  // namespace Sorrel::Configs

namespace eng::platform {

// Sets one field of the record by its name from text: "true" or "false" for a flag, any text for
// ABTestGAName. Returns what is wrong, naming the field or the value, and changes nothing then.
std::optional<std::string> SetABTestField(Sorrel::Configs::ABTestRemoteConfig& record, std::string_view name,
                                          std::string_view value);

}  // namespace eng::platform
