/*
 * Registers the level, per-scene world and currency parameter assets, tying each field name to the
 * member it fills.
 */
#include "commons/init/init_types.h"

#include "commons/levels/level_system_parameters.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "commons/shop/currency_system_parameters.h"

void RegisterCommonsInitTypes(eng::TypeRegistry& types) {
    using quellon::Commons::Levels::LevelSystemParameters;
    using quellon::Commons::Levels::PerSceneLevelWorldParameters;
    using quellon::Commons::Shop::CurrencySystemParameters;

    // Only the mapping is set up here. The limits on these values, such as a delay that is not
    // negative and type names that are not empty, are checked in
    // BaseGameInitializer::CheckCommonParametersValidity.
    types.Asset<LevelSystemParameters>("quellon.Commons.Levels.LevelSystemParameters")
        .Field("levelEndSignalDelay", &LevelSystemParameters::levelEndSignalDelay)
        .Field("levelTypeName", &LevelSystemParameters::levelTypeName)
        .Field("levelWorldTypeName", &LevelSystemParameters::levelWorldTypeName)
        .Field("levelWorldParameters", &LevelSystemParameters::levelWorldParameters);
    types.Asset<PerSceneLevelWorldParameters>("quellon.Commons.Levels.PerSceneLevelWorldParameters")
        .Field("tutorialScenesCount", &PerSceneLevelWorldParameters::tutorialScenesCount)
        .Field("scenes", &PerSceneLevelWorldParameters::scenes);
    // The starting amount may be 0 but not negative, by that same check; the flag beside it is not
    // checked there.
    types.Asset<CurrencySystemParameters>("quellon.Commons.Shop.CurrencySystemParameters")
        .Field("startingSoftCurrencyAmount", &CurrencySystemParameters::startingSoftCurrencyAmount)
        .Field("immediatelyAddCollectedCurrencyToBank",
               &CurrencySystemParameters::immediatelyAddCollectedCurrencyToBank);
}
