/*
 * Binds string names to the C++ types and members of the start-up data: the initializer component,
 * the parameter assets for its systems, and the records and enums nested in those. Each chain
 * names a type, then ties each key to a member pointer, so renaming a member fails to compile
 * until its pointer is updated, while changing a string compiles and leaves data under the old key
 * unmatched. Nothing is kept here; the registry passed in holds the result.
 */
#include "game/init/init_types.h"

#include "game/init/game_initializer.h"
#include "game/progression/mission_zone_data.h"
#include "game/skins/skin_types.h"

void RegisterGameInitTypes(eng::TypeRegistry& types) {
    using quellon::ProjectInitializer::SimpleSystemParameters;
    using quellon::Skins::SkinSystem;
    using quellon::Skins::SkinSystemParameterHolder;
    using quellon::Vantrel::Gameplay::Missions::MissionCriteriaType;
    using quellon::Vantrel::Gameplay::Missions::MissionInfo;
    using quellon::Vantrel::Gameplay::Missions::MissionSystemParameters;
    using quellon::Vantrel::Gameplay::Missions::MissionZone;
    using quellon::Vantrel::Gameplay::Missions::MissionZoneData;
    using quellon::Vantrel::Init::GameInitializer;
    using quellon::Vantrel::Store::StoreSystem;
    using quellon::Vantrel::Store::StoreSystemParameterHolder;
    using quellon::Vantrel::Support::SupportSystemParameterHolder;
    using quellon::Vantrel::Support::SupportSystems;

    // These slots use plain Field entries, unlike the nullable ones in the store and skin settings
    // further down. MissionZoneData is registered below as well but has no slot on the
    // initializer.
    types.Component<GameInitializer>("quellon.Vantrel.Init.GameInitializer")
        .Field("levelSystemParameters", &GameInitializer::levelSystemParameters)
        .Field("currencySystemParameters", &GameInitializer::currencySystemParameters)
        .Field("simpleSystemParameters", &GameInitializer::simpleSystemParameters)
        .Field("supportSystemParameterHolder", &GameInitializer::supportSystemParameterHolder)
        .Field("storeSystemParameterHolder", &GameInitializer::storeSystemParameterHolder)
        .Field("skinSystemParameterHolder", &GameInitializer::skinSystemParameterHolder)
        .Field("missionSystemParameters", &GameInitializer::missionSystemParameters);

    // SimpleSystem::Create casts its parameters to this type and copies dummyParam into the
    // system.
    types.Asset<SimpleSystemParameters>("quellon.ProjectInitializer.SimpleSystemParameters")
        .Field("dummyParam", &SimpleSystemParameters::dummyParam);

    // No member is bound for this record, so a setting added to the struct stays out of the data
    // until it gets a Field entry here.
    types.Record<SupportSystems::Settings>("quellon.Vantrel.Support.SupportSystems.Settings");
    types.Asset<SupportSystemParameterHolder>("quellon.Vantrel.Support.SupportSystemParameterHolder")
        .Field("settings", &SupportSystemParameterHolder::settings);

    // The event log names the store's preview type by it.
    types.Enum<quellon::SkinTypes>("quellon.SkinTypes", {{"BallSkin", quellon::SkinTypes::BallSkin},
                                                         {"ShooterSkin", quellon::SkinTypes::ShooterSkin},
                                                         {"PoolSkin", quellon::SkinTypes::PoolSkin}});
    // The skin catalogue asset is not made yet, so the store and skin settings may leave it null for now.
    types.Record<StoreSystem::Settings>("quellon.Vantrel.Store.StoreSystem.Settings")
        .NullableField("dataHolder", &StoreSystem::Settings::dataHolder)
        .Field("levelCountForNewSkinUnlock", &StoreSystem::Settings::levelCountForNewSkinUnlock);
    // The asset itself has the single key "settings"; the unlock count and data holder sit one
    // level down, in the record above.
    types.Asset<StoreSystemParameterHolder>("quellon.Vantrel.Store.StoreSystemParameterHolder")
        .Field("settings", &StoreSystemParameterHolder::settings);

    // There is one default name for each value of SkinTypes. A new skin type needs its own pair in
    // the enum above, and a field here if it is to have a default.
    types.Record<SkinSystem::Settings>("quellon.Skins.SkinSystem.Settings")
        .NullableField("skinData", &SkinSystem::Settings::skinData)
        .Field("defaultBallSkinName", &SkinSystem::Settings::defaultBallSkinName)
        .Field("defaultShooterSkinName", &SkinSystem::Settings::defaultShooterSkinName)
        .Field("defaultPoolSkinName", &SkinSystem::Settings::defaultPoolSkinName);
    types.Asset<SkinSystemParameterHolder>("quellon.Skins.SkinSystemParameterHolder")
        .Field("settings", &SkinSystemParameterHolder::settings);

    // A comparison added to the C++ enum also needs a pair here before data can name it.
    types.Enum<MissionCriteriaType>("quellon.Vantrel.Gameplay.Missions.MissionCriteriaType",
                                    {{"LessThanOrEqual", MissionCriteriaType::LessThanOrEqual},
                                     {"GreaterThanOrEqual", MissionCriteriaType::GreaterThanOrEqual}});
    // Shares the keys missionType and criteriaType with MissionZone, but the threshold is
    // missionCriteria here and levelCriteria there, so entries cannot be copied between the two
    // unchanged.
    types.Record<MissionInfo>("quellon.Vantrel.Gameplay.Missions.MissionInfo")
        .Field("missionType", &MissionInfo::missionType)
        .Field("criteriaType", &MissionInfo::criteriaType)
        .Field("missionCriteria", &MissionInfo::missionCriteria);
    // MissionZoneData has a tutorialLevelsCount of its own. The two are separate members, so
    // changing one asset leaves the other as it was.
    types.Asset<MissionSystemParameters>("quellon.Vantrel.Gameplay.Missions.MissionSystemParameters")
        .Field("tutorialLevelsCount", &MissionSystemParameters::tutorialLevelsCount)
        .Field("missions", &MissionSystemParameters::missions);
    types.Record<MissionZone>("quellon.Vantrel.Gameplay.Missions.MissionZone")
        .Field("zoneName", &MissionZone::zoneName)
        .Field("missionType", &MissionZone::missionType)
        .Field("criteriaType", &MissionZone::criteriaType)
        .Field("showLevelCriteria", &MissionZone::showLevelCriteria)
        .Field("levelCriteria", &MissionZone::levelCriteria);
    types.Asset<MissionZoneData>("quellon.Vantrel.Gameplay.Missions.MissionZoneData")
        .Field("tutorialLevelsCount", &MissionZoneData::tutorialLevelsCount)
        .Field("zones", &MissionZoneData::zones);
}
