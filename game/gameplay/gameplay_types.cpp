#include "game/gameplay/gameplay_types.h"

#include "engine/data/type_registry.h"
#include "game/gameplay/game_settings.h"

void RegisterGameplayTypes(eng::TypeRegistry& types) {
    using quellon::AimSettings;
    using quellon::CameraControllerSettings;
    using quellon::CurrencyTrackerSystemSettings;
    using quellon::DunkControllerContinuousTapSettings;
    using quellon::DunkControllerSettings;
    using quellon::DunkControllerTapTimingSettings;
    using quellon::GameSettings;
    using quellon::PlayerControlsSettings;
    using quellon::ShotAccuracySettings;
    using quellon::SkyboxAndLights;
    using quellon::ZoneImage;
    using quellon::ZonePrefab;
    using quellon::ZoneSystemSettings;
    using ZoneType = quellon::ZoneSystem::ZoneType;

    types.Asset<GameSettings>("quellon.GameSettings")
        .Field("controlSettings", &GameSettings::controlSettings)
        .Field("dunkControllerSettings", &GameSettings::dunkControllerSettings)
        .Field("camControllerSettings", &GameSettings::camControllerSettings)
        .Field("zoneSettings", &GameSettings::zoneSettings)
        .Field("currencyTrackerSettings", &GameSettings::currencyTrackerSettings)
        .Field("easyAimSettings", &GameSettings::easyAimSettings)
        .Field("hardAimSettings", &GameSettings::hardAimSettings);

    types.Record<PlayerControlsSettings>("quellon.PlayerControls.Settings")
        .Field("minDragDistance", &PlayerControlsSettings::minDragDistance)
        .Field("dragDistPercentPerAngle", &PlayerControlsSettings::dragDistPercentPerAngle)
        .Field("clampAngle", &PlayerControlsSettings::clampAngle)
        .Field("angleSmoothTime", &PlayerControlsSettings::angleSmoothTime)
        .Field("indicatorSpeed", &PlayerControlsSettings::indicatorSpeed)
        .Field("indicatorHeight", &PlayerControlsSettings::indicatorHeight);

    types.Record<DunkControllerSettings>("quellon.DunkController.Settings")
        .Field("continuousTapSettings", &DunkControllerSettings::continuousTapSettings)
        .Field("tapTimingSettings", &DunkControllerSettings::tapTimingSettings);
    using ContinuousTap = DunkControllerContinuousTapSettings;
    types.Record<ContinuousTap>("quellon.DunkControllerContinuousTap.Settings")
        .Field("dunkEventDuration", &ContinuousTap::dunkEventDuration)
        .Field("barFillRatePerTap", &ContinuousTap::barFillRatePerTap)
        .Field("barDepletionRate", &ContinuousTap::barDepletionRate)
        .Field("minBarFillPercentForDunk", &ContinuousTap::minBarFillPercentForDunk)
        .Field("minBarFillPercentForAmazingDunk", &ContinuousTap::minBarFillPercentForAmazingDunk)
        .Field("minBarFillPercentForBackboardBreak", &ContinuousTap::minBarFillPercentForBackboardBreak)
        .Field("failDunkClr", &ContinuousTap::failDunkClr)
        .Field("coolDunkClr", &ContinuousTap::coolDunkClr)
        .Field("amazingDunkClr", &ContinuousTap::amazingDunkClr)
        .Field("backboardBreakClr", &ContinuousTap::backboardBreakClr);
    using TapTiming = DunkControllerTapTimingSettings;
    types.Record<TapTiming>("quellon.DunkControllerTapTiming.Settings")
        .Field("dunkEventDuration", &TapTiming::dunkEventDuration)
        .Field("sineFunctionFrequency", &TapTiming::sineFunctionFrequency)
        .Field("sineFunctionAmplitude", &TapTiming::sineFunctionAmplitude)
        .Field("dunkBarFillRangeForDunk", &TapTiming::dunkBarFillRangeForDunk)
        .Field("dunkBarFillRangeForAmazingDunk", &TapTiming::dunkBarFillRangeForAmazingDunk)
        .Field("dunkBarFillRangeForBackboardBreak", &TapTiming::dunkBarFillRangeForBackboardBreak);

    types.Record<CameraControllerSettings>("quellon.CameraController.Settings")
        .Field("dunkShakeAmplitude", &CameraControllerSettings::dunkShakeAmplitude)
        .Field("dunkShakeFrequency", &CameraControllerSettings::dunkShakeFrequency)
        .Field("dunkShakeDuration", &CameraControllerSettings::dunkShakeDuration)
        .Field("afterDunkCamBlendDuration", &CameraControllerSettings::afterDunkCamBlendDuration)
        .Field("hasCameraStepback", &CameraControllerSettings::hasCameraStepback)
        .Field("cameraStepbackDistance", &CameraControllerSettings::cameraStepbackDistance)
        .Field("cameraStepbackDuration", &CameraControllerSettings::cameraStepbackDuration);

    types.Enum<ZoneType>("quellon.ZoneSystem.ZoneType", {{"City", ZoneType::City},
                                                         {"Forest", ZoneType::Forest},
                                                         {"Beach", ZoneType::Beach},
                                                         {"Indoor", ZoneType::Indoor}});
    types.Record<ZoneSystemSettings>("quellon.ZoneSystem.Settings")
        .Field("zonePrefabs", &ZoneSystemSettings::zonePrefabs)
        .Field("skyboxAndLights", &ZoneSystemSettings::skyboxAndLights)
        .Field("zoneImages", &ZoneSystemSettings::zoneImages)
        .Field("zoneLevelCount", &ZoneSystemSettings::zoneLevelCount)
        .Field("levelIntervalSkyboxMatChange", &ZoneSystemSettings::levelIntervalSkyboxMatChange);
    // The zone scenery and lights templates are not made yet, so those two may stay null for now.
    types.Record<ZonePrefab>("quellon.ZoneSystem.ZonePrefab")
        .Field("zoneType", &ZonePrefab::zoneType)
        .NullableField("prefab", &ZonePrefab::prefab);
    types.Record<SkyboxAndLights>("quellon.ZoneSystem.SkyboxAndLights")
        .Field("skyboxMaterial", &SkyboxAndLights::skyboxMaterial)
        .NullableField("lights", &SkyboxAndLights::lights);
    types.Record<ZoneImage>("quellon.ZoneSystem.ZoneImage")
        .Field("zoneType", &ZoneImage::zoneType)
        .Field("zoneThumbnail", &ZoneImage::zoneThumbnail);

    using CurrencyTracker = CurrencyTrackerSystemSettings;
    types.Record<CurrencyTracker>("quellon.CurrencyTrackerSystem.Settings")
        .Field("missionCompleteMultiplier", &CurrencyTracker::missionCompleteMultiplier)
        .Field("levelPassCurrencyGain", &CurrencyTracker::levelPassCurrencyGain)
        .Field("perfectPassCurrencyGain", &CurrencyTracker::perfectPassCurrencyGain)
        .Field("backboardBreakerDunkCurrencyGain", &CurrencyTracker::backboardBreakerDunkCurrencyGain)
        .Field("amazingDunkCurrencyGain", &CurrencyTracker::amazingDunkCurrencyGain)
        .Field("coolDunkCurrencyGain", &CurrencyTracker::coolDunkCurrencyGain)
        .Field("longShotCurrencyGain", &CurrencyTracker::longShotCurrencyGain);

    types.Record<AimSettings>("quellon.AimSettings")
        .Field("accuracyDropoffPercentVs10UnitDistance", &AimSettings::accuracyDropoffPercentVs10UnitDistance)
        .Field("maxShotRange", &AimSettings::maxShotRange)
        .Field("shooterShotAccuracySettings", &AimSettings::shooterShotAccuracySettings)
        .Field("hoopShotAccuracySettings", &AimSettings::hoopShotAccuracySettings)
        .Field("trampolineShotAccuracySettings", &AimSettings::trampolineShotAccuracySettings)
        .Field("blockerShotAccuracySettings", &AimSettings::blockerShotAccuracySettings);
    types.Record<ShotAccuracySettings>("quellon.ShotAccuracySettings")
        .Field("perfectShotDistanceToShotLine", &ShotAccuracySettings::perfectShotDistanceToShotLine)
        .Field("maxDistanceToShotLineAllowed", &ShotAccuracySettings::maxDistanceToShotLineAllowed)
        .Field("maxNearMissDistanceToShotLine", &ShotAccuracySettings::maxNearMissDistanceToShotLine);
}
