#pragma once

#include <string>

namespace Sorrel::Configs {

// The publisher's A/B test record. Gameplay reads it at each decision through Current(); until remote
// configuration fetches it from the publisher SDK, it keeps these defaults.
struct ABTestRemoteConfig {
    std::string ABTestGAName = "Default";
    bool DifficultParameters = false;
    // A score with the level's mission incomplete loses the level.
    bool FailWhenObjectiveNotComplete = false;
    bool FSBeforeWinScreen = false;

    static ABTestRemoteConfig& Current() {
        static ABTestRemoteConfig record;
        return record;
    }
};

}  // namespace Sorrel::Configs
