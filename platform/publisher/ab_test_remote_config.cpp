/*
 * Holds the process-wide A/B record and sets its fields from text by name. SetABTestField
 * validates the name first and the value second, and writes only when both pass, so a returned
 * message means an untouched record.
 */
#include "platform/publisher/ab_test_remote_config.h"

namespace Sorrel::Configs {

ABTestRemoteConfig& ABTestRemoteConfig::Current() {
    static ABTestRemoteConfig record;
    return record;
}

}  // namespace Sorrel::Configs

namespace eng::platform {

std::optional<std::string> SetABTestField(Sorrel::Configs::ABTestRemoteConfig& record, std::string_view name,
                                          std::string_view value) {
    if (name == "ABTestGAName") {
        record.ABTestGAName = std::string(value);
        return std::nullopt;
    }
    // Names match exactly, case included. A new flag needs a branch here and its name in the
    // message below.
    bool* flag = name == "DifficultParameters"            ? &record.DifficultParameters
                 : name == "FailWhenObjectiveNotComplete" ? &record.FailWhenObjectiveNotComplete
                 : name == "FSBeforeWinScreen"            ? &record.FSBeforeWinScreen
                                                          : nullptr;
    if (flag == nullptr) {
        return "no A/B field named '" + std::string(name) +
               "' (ABTestGAName, DifficultParameters, FailWhenObjectiveNotComplete, FSBeforeWinScreen)";
    }
    // Only these two spellings count, so "1" or "True" is refused rather than read as false.
    if (value != "true" && value != "false") {
        return "A/B flag " + std::string(name) + " takes true or false, not '" + std::string(value) + "'";
    }
    *flag = value == "true";
    return std::nullopt;
}

}  // namespace eng::platform
