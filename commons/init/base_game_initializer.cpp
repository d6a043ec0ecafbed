/*
 * Checks the common level and currency settings and collects them into the map of system
 * parameters. The two steps are separate: SetupGameParameters does not run the check itself, so a
 * caller that wants faults reported by setting name calls CheckCommonParametersValidity first.
 */
#include "commons/init/base_game_initializer.h"

#include "commons/init/common_system_args.h"
#include "commons/levels/level_world_parameters.h"
#include "commons/utility/format_utility.h"
#include "engine/core/errors.h"

namespace quellon::Commons::Init {

namespace {

constexpr const char* kNullOrEmpty = "Parameter null or empty";
constexpr const char* kLessThanZero = "Value less than 0";

}  // namespace

void BaseGameInitializer::CheckCommonParametersValidity() const {
    using Utility::FormatUtility;

    // A missing asset would otherwise fail on its first field with no hint of where to look.
    if (levelSystemParameters == nullptr) {
        throw eng::ArgumentNullError("LevelSystemParameters", kNullOrEmpty);
    }
    const Levels::LevelSystemParameters& level = *levelSystemParameters;
    if (FormatUtility::IsNullOrEmptyString(level.levelTypeName)) {
        throw eng::ArgumentNullError("LevelSystemParameters.LevelTypeName", kNullOrEmpty);
    }
    if (FormatUtility::IsNullOrEmptyString(level.levelWorldTypeName)) {
        throw eng::ArgumentNullError("LevelSystemParameters.LevelWorldTypeName", kNullOrEmpty);
    }
    // Zero is accepted; only a negative delay is refused.
    if (level.levelEndSignalDelay < 0.0f) {
        throw eng::ArgumentOutOfRangeError("LevelSystemParameters.LevelEndSignalDelay", kLessThanZero);
    }
    // The cast gives null both for a missing object and for one of another class, so both cases
    // raise this same error.
    if (dynamic_cast<const Levels::ILevelWorldParameters*>(level.levelWorldParameters.get()) == nullptr) {
        throw eng::ArgumentError("World parameters class must implement ILevelWorldParameters",
                                 "LevelSystemParameters.LevelWorldParameters");
    }
    if (currencySystemParameters == nullptr) {
        throw eng::ArgumentNullError("CurrencySystemParameters", kNullOrEmpty);
    }
    if (currencySystemParameters->startingSoftCurrencyAmount < 0) {
        throw eng::ArgumentOutOfRangeError("CurrencySystemParameters.StartingSoftCurrencyAmount",
                                           kLessThanZero);
    }
}

SystemParameterMap BaseGameInitializer::SetupGameParameters() {
    SystemParameterMap gameSystemArgs;
    // Raw pointers are handed over, so the shared_ptr members here remain the owners.
    AddSystemParameters(gameSystemArgs, CommonSystemArgs::LevelSystemParameters, levelSystemParameters.get());
    AddSystemParameters(gameSystemArgs, CommonSystemArgs::CurrencySystemParameters,
                        currencySystemParameters.get());
    // Runs last, so an override receives a map to which the common entries have already been
    // added.
    AddGameSpecificParameters(gameSystemArgs);
    return gameSystemArgs;
}

// Adds nothing by default, so a game without parameters of its own need not override it.
void BaseGameInitializer::AddGameSpecificParameters(SystemParameterMap& /*gameSystemArgs*/) {}

}  // namespace quellon::Commons::Init
