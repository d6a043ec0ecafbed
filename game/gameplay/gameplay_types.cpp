/*
 * Tells the engine's type registry which gameplay classes, records and enums exist and which
 * members they expose, and hands the event log to each class that has events.
 * RegisterGameplayTypes is the entry point for types: it calls the helpers, one per group of
 * actors, then registers the settings asset and its records itself. RegisterGameplayEvents is the
 * separate entry point for events. Nothing is kept here; both only write into the object passed
 * in. Type and field names are plain strings beside member pointers, so the compiler checks the
 * pointer but not the spelling.
 */
#include "game/gameplay/gameplay_types.h"

#include "engine/data/type_registry.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/fever_controller.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/ground_material.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/pool_module.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/trampoline.h"
#include "game/gameplay/water_slide.h"

namespace {

using quellon::Ball;
using quellon::Shooter;

// Covers the ball, the records nested in its settings, its clip data and the pool. Fever tuning is
// reached through three levels: Ball.settings, then feverSettings, then the four values of
// FeverController.Settings.
void RegisterBallTypes(eng::TypeRegistry& types) {
    using quellon::BallClipData;
    using quellon::FeverController;
    using quellon::PoolModule;

    types.Component<Ball>("quellon.Ball")
        .Field("vCam", &Ball::vCam)
        .Field("feverVFX", &Ball::feverVFX)
        .Field("ballMeshRenderer", &Ball::ballMeshRenderer)
        .Field("settings", &Ball::settings)
        .Field("successClipsData", &Ball::successClipsData)
        .Field("failClipsData", &Ball::failClipsData);
    types.Record<Ball::Settings>("quellon.Ball.Settings")
        .Field("feverSettings", &Ball::Settings::feverSettings);
    // The two per-pass values are fractions of a full meter, not numbers out of 100: at 0.25 four
    // normal passes fill it, while 25 would fill it on the first pass.
    types.Record<FeverController::Settings>("quellon.FeverController.Settings")
        .Field("feverModeEnabled", &FeverController::Settings::feverModeEnabled)
        .Field("feverDuration", &FeverController::Settings::feverDuration)
        .Field("feverPercentPerNormalPass", &FeverController::Settings::feverPercentPerNormalPass)
        .Field("feverPercentPerPerfectPass", &FeverController::Settings::feverPercentPerPerfectPass);
    // BallClipData serves both successClipsData and failClipsData of the ball, going by those
    // names; the record itself has no field telling success from failure, so the list a clip sits
    // in decides.
    types.Record<BallClipData>("quellon.BallClipData")
        .Field("blendTreeValue", &BallClipData::blendTreeValue)
        .Field("physicsSwitchDelay", &BallClipData::physicsSwitchDelay)
        .Field("randomWeight", &BallClipData::randomWeight);
    types.Component<PoolModule>("quellon.PoolModule")
        .Field("splashFxPrefab", &PoolModule::splashFxPrefab)
        .Field("splashFXHeightOffset", &PoolModule::splashFXHeightOffset);
}

// Covers the shooter, its type enum and the two kinds of clip record. The aliases are local to the
// function, so the short names do not clash with those of the other helpers.
void RegisterShooterTypes(eng::TypeRegistry& types) {
    using quellon::CatchClipData;
    using quellon::DunkClip;
    using ShooterType = Shooter::ShooterType;

    // The names given to Field repeat the C++ member names exactly. Renaming a member in the class
    // breaks the build here, but the string beside it stays as it was until someone changes it
    // too.
    types.Component<Shooter>("quellon.Shooter")
        .Field("isFemale", &Shooter::isFemale)
        .Field("shooterType", &Shooter::shooterType)
        .Field("shotClockDuration", &Shooter::shotClockDuration)
        .Field("timeScaleAfterReceiving", &Shooter::timeScaleAfterReceiving)
        .Field("timeScaleWhileDunking", &Shooter::timeScaleWhileDunking)
        .Field("shotPriority", &Shooter::shotPriority)
        .Field("characterRootParent", &Shooter::characterRootParent)
        .Field("characterRoot", &Shooter::characterRoot)
        .Field("receivePosXform", &Shooter::receivePosXform)
        .Field("handTransform", &Shooter::handTransform)
        .Field("waterSlide", &Shooter::waterSlide)
        .Field("ballLocalPosInHand", &Shooter::ballLocalPosInHand)
        .Field("vCam", &Shooter::vCam)
        .Field("dunkClips", &Shooter::dunkClips)
        .Field("catchClips", &Shooter::catchClips)
        .Field("dunkCatchClip", &Shooter::dunkCatchClip)
        .Field("shotAccuracySettings", &Shooter::shotAccuracySettings);
    // Each enumerator is paired with its text by hand. A new shooter type needs a pair here as
    // well, since nothing in this list follows from the enum's declaration.
    types.Enum<ShooterType>("quellon.Shooter.ShooterType", {{"Shooter", ShooterType::Shooter},
                                                            {"Dunker", ShooterType::Dunker},
                                                            {"SlideRider", ShooterType::SlideRider}});
    // The field names clip, blendTreeValue and randomWeight come back in DunkClip. They do not
    // collide, because each Field call belongs to the record that opened its chain.
    types.Record<CatchClipData>("quellon.CatchClipData")
        .Field("clip", &CatchClipData::clip)
        .Field("blendTreeValue", &CatchClipData::blendTreeValue)
        .Field("randomWeight", &CatchClipData::randomWeight)
        .Field("isPerfectPassCatch", &CatchClipData::isPerfectPassCatch);
    // The outcome is held as three separate flags and not as one enum, so the record's form does
    // not stop a clip from being marked for several outcomes or for none.
    types.Record<DunkClip>("quellon.DunkClip")
        .Field("clip", &DunkClip::clip)
        .Field("blendTreeValue", &DunkClip::blendTreeValue)
        .Field("randomWeight", &DunkClip::randomWeight)
        .Field("isFailedDunkClip", &DunkClip::isFailedDunkClip)
        .Field("isSuccessfulDunkClip", &DunkClip::isSuccessfulDunkClip)
        .Field("isAmazingDunkClip", &DunkClip::isAmazingDunkClip);
}

// The hoop needs only one component entry. Its shotAccuracySettings field has no record beside it,
// because ShotAccuracySettings is registered once, at the end of RegisterGameplayTypes.
void RegisterHoopTypes(eng::TypeRegistry& types) {
    using quellon::Hoop;
    types.Component<Hoop>("quellon.Hoop")
        .Field("receivePos", &Hoop::receivePos)
        .Field("backboardRoot", &Hoop::backboardRoot)
        .Field("shotPriority", &Hoop::shotPriority)
        .Field("ballSuccessAnimChance", &Hoop::ballSuccessAnimChance)
        .Field("ballFailAnimChance", &Hoop::ballFailAnimChance)
        .Field("longRangeShotDistance", &Hoop::longRangeShotDistance)
        .Field("shotAccuracySettings", &Hoop::shotAccuracySettings);
}

// Registers two records and no component: the tuning, which the GameSettings asset holds as
// camControllerSettings, and the set of cameras, which LevelController holds as
// levelVirtualCameras.
void RegisterCameraControllerTypes(eng::TypeRegistry& types) {
    using quellon::CameraController;
    using Settings = CameraController::Settings;
    // Several classes nest a type called Settings, so the registered name carries the owner's name
    // to keep the records apart.
    types.Record<Settings>("quellon.CameraController.Settings")
        .Field("dunkShakeAmplitude", &Settings::dunkShakeAmplitude)
        .Field("dunkShakeFrequency", &Settings::dunkShakeFrequency)
        .Field("dunkShakeDuration", &Settings::dunkShakeDuration)
        .Field("afterDunkCamBlendDuration", &Settings::afterDunkCamBlendDuration)
        .Field("hasCameraStepback", &Settings::hasCameraStepback)
        .Field("cameraStepbackDistance", &Settings::cameraStepbackDistance)
        .Field("cameraStepbackDuration", &Settings::cameraStepbackDuration);
    // Set by a level scene's level controller; the cameras are objects of that scene.
    using Cameras = CameraController::LevelVirtualCameras;
    types.Record<Cameras>("quellon.CameraController.LevelVirtualCameras")
        .Field("levelSuccessVCam", &Cameras::levelSuccessVCam)
        .Field("dunkVCam", &Cameras::dunkVCam)
        .Field("storeBallVCam", &Cameras::storeBallVCam)
        .Field("storeShooterVCam", &Cameras::storeShooterVCam)
        .Field("storePoolVCam", &Cameras::storePoolVCam);
}

// What the ball and the shooters meet: so far only what they need of it.
void RegisterReceiverSeamTypes(eng::TypeRegistry& types) {
    // Registered without fields: the registry learns the component's name and type, but no member
    // of it is exposed.
    types.Component<quellon::Obstacle>("quellon.Obstacle");
}

// The component keeps its tuning in a nested record and its path in a separate spline field, so
// the timing values can change without touching the path.
void RegisterWaterSlideTypes(eng::TypeRegistry& types) {
    using quellon::WaterSlide;
    types.Component<WaterSlide>("quellon.WaterSlide")
        .Field("settings", &WaterSlide::settings)
        .Field("spline", &WaterSlide::spline);
    types.Record<WaterSlide::Settings>("quellon.WaterSlide.Settings")
        .Field("rideDuration", &WaterSlide::Settings::rideDuration)
        .Field("slowMoStartSlidePercent", &WaterSlide::Settings::slowMoStartSlidePercent)
        .Field("slowMoTimeScale", &WaterSlide::Settings::slowMoTimeScale)
        .Field("transitionDuration", &WaterSlide::Settings::transitionDuration)
        .Field("fallDuration", &WaterSlide::Settings::fallDuration);
}

// Groups two shot receivers that both list receivePosXform, shotPriority and shotAccuracySettings.
// Each type lists them for itself, so a change to a common field has to be made in both chains.
void RegisterBlockerAndTrampolineTypes(eng::TypeRegistry& types) {
    using quellon::Blocker;
    using quellon::Trampoline;
    types.Component<Blocker>("quellon.Blocker")
        .Field("shotPriority", &Blocker::shotPriority)
        .Field("receivePosXform", &Blocker::receivePosXform)
        .Field("topAnimator", &Blocker::topAnimator)
        .Field("bottomAnimator", &Blocker::bottomAnimator)
        .Field("mobile", &Blocker::mobile)
        .Field("pathObject", &Blocker::pathObject)
        .Field("movementAnimationTransitionDelay", &Blocker::movementAnimationTransitionDelay)
        .Field("moveSpeed", &Blocker::moveSpeed)
        .Field("shotAccuracySettings", &Blocker::shotAccuracySettings)
        .Field("blockAnimDuration", &Blocker::blockAnimDuration);
    using BlockerState = Blocker::AnimationState;
    types.Enum<BlockerState>(
        "quellon.Blocker.AnimationState",
        {{"Idle", BlockerState::Idle}, {"Block", BlockerState::Block}, {"Cheer", BlockerState::Cheer}});
    types.Component<Trampoline>("quellon.Trampoline")
        .Field("receivePosXform", &Trampoline::receivePosXform)
        .Field("shotPriority", &Trampoline::shotPriority)
        .Field("shotAccuracySettings", &Trampoline::shotAccuracySettings);
}

// Comes last among the helpers. The record for its levelVirtualCameras field is registered by
// RegisterCameraControllerTypes, so both functions matter to a level scene's data.
void RegisterLevelControllerTypes(eng::TypeRegistry& types) {
    using quellon::LevelController;
    types.Component<LevelController>("quellon.LevelController")
        .Field("initialShotReceiver", &LevelController::initialShotReceiver)
        .Field("levelVirtualCameras", &LevelController::levelVirtualCameras);
}

}  // namespace

// This one function is the friend that GameSettings names, so it may take pointers to that class's
// private members. The helpers above have no such access, which is why the asset's chain must stay
// in this body.
void RegisterGameplayTypes(eng::TypeRegistry& types) {
    RegisterBallTypes(types);
    RegisterShooterTypes(types);
    RegisterHoopTypes(types);
    RegisterCameraControllerTypes(types);
    RegisterReceiverSeamTypes(types);
    RegisterBlockerAndTrampolineTypes(types);
    RegisterWaterSlideTypes(types);
    RegisterLevelControllerTypes(types);
    // Named for the event log; no data file holds them.
    types.Enum<quellon::GroundMaterial>("quellon.GroundMaterial",
                                        {{"Wood", quellon::GroundMaterial::Wood},
                                         {"Concrete", quellon::GroundMaterial::Concrete},
                                         {"Plastic", quellon::GroundMaterial::Plastic}});
    using BlockerType = quellon::GameFxEvents::BlockerType;
    // Gives names to the argument of GameFxEvents.OnBallBlocked; the numbers 0 and 1 come from the
    // enum's own declaration and not from the order of this list.
    types.Enum<BlockerType>(
        "quellon.GameFxEvents.BlockerType",
        {{"HumanTower", BlockerType::HumanTower}, {"StaticBlocker", BlockerType::StaticBlocker}});

    using quellon::AimSettings;
    using quellon::GameSettings;
    using quellon::PlayerControls;
    using ControlScheme = PlayerControls::ControlScheme;
    using ControlSettings = PlayerControls::Settings;
    using quellon::ShotAccuracySettings;
    using SkyboxAndLights = quellon::ZoneSystem::SkyboxAndLights;
    using ZoneImage = quellon::ZoneSystem::ZoneImage;
    using ZonePrefab = quellon::ZoneSystem::ZonePrefab;
    using ZoneSystemSettings = quellon::ZoneSystem::Settings;
    using ZoneType = quellon::ZoneSystem::ZoneType;

    // All seven private members of GameSettings are listed. GameSettings::Validate spells
    // zoneSettings out again in its fault paths, so a new name here has to be repeated there for
    // the path to match the data.
    types.Asset<GameSettings>("quellon.GameSettings")
        .Field("controlSettings", &GameSettings::controlSettings)
        .Field("dunkControllerSettings", &GameSettings::dunkControllerSettings)
        .Field("camControllerSettings", &GameSettings::camControllerSettings)
        .Field("zoneSettings", &GameSettings::zoneSettings)
        .Field("currencyTrackerSettings", &GameSettings::currencyTrackerSettings)
        .Field("easyAimSettings", &GameSettings::easyAimSettings)
        .Field("hardAimSettings", &GameSettings::hardAimSettings);

    types.Enum<ControlScheme>("quellon.PlayerControls.ControlScheme",
                              {{"Aim", ControlScheme::Aim},
                               {"TapTiming", ControlScheme::TapTiming},
                               {"Flick", ControlScheme::Flick}});
    types.Record<ControlSettings>("quellon.PlayerControls.Settings")
        .Field("minDragDistance", &ControlSettings::minDragDistance)
        .Field("dragDistPercentPerAngle", &ControlSettings::dragDistPercentPerAngle)
        .Field("clampAngle", &ControlSettings::clampAngle)
        .Field("angleSmoothTime", &ControlSettings::angleSmoothTime)
        .Field("indicatorSpeed", &ControlSettings::indicatorSpeed)
        .Field("indicatorHeight", &ControlSettings::indicatorHeight);

    using DunkSettings = quellon::DunkController::Settings;
    // Holds the tuning of both dunk bars side by side. No field here selects one of them.
    types.Record<DunkSettings>("quellon.DunkController.Settings")
        .Field("continuousTapSettings", &DunkSettings::continuousTapSettings)
        .Field("tapTimingSettings", &DunkSettings::tapTimingSettings);
    using ContinuousTap = quellon::DunkControllerContinuousTap::Settings;
    // These thresholds are minimum fills, so raising one makes its outcome harder to reach. The
    // tap timing record below works the other way round: its ranges are largest distances from the
    // centre, and raising one makes the outcome easier.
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
    using TapTiming = quellon::DunkControllerTapTiming::Settings;
    // At the default frequency of 6 radians per second a full swing takes 2π/6, about 1.05
    // seconds, so the default window of 2 seconds holds nearly two swings. With the default
    // ranges, a tap at 0.15 is inside the amazing range of 0.2 but outside the backboard range of
    // 0.1.
    types.Record<TapTiming>("quellon.DunkControllerTapTiming.Settings")
        .Field("dunkEventDuration", &TapTiming::dunkEventDuration)
        .Field("sineFunctionFrequency", &TapTiming::sineFunctionFrequency)
        .Field("sineFunctionAmplitude", &TapTiming::sineFunctionAmplitude)
        .Field("dunkBarFillRangeForDunk", &TapTiming::dunkBarFillRangeForDunk)
        .Field("dunkBarFillRangeForAmazingDunk", &TapTiming::dunkBarFillRangeForAmazingDunk)
        .Field("dunkBarFillRangeForBackboardBreak", &TapTiming::dunkBarFillRangeForBackboardBreak);

    // Used by more than the settings data: GameFxEvents.OnZoneLoaded carries a ZoneType too, so a
    // new zone needs its name here for both.
    types.Enum<ZoneType>("quellon.ZoneSystem.ZoneType", {{"City", ZoneType::City},
                                                         {"Forest", ZoneType::Forest},
                                                         {"Beach", ZoneType::Beach},
                                                         {"Indoor", ZoneType::Indoor}});
    // The last two fields are the ones GameSettings::Validate checks, and their names appear again
    // in its fault paths. A value of 1 is the lowest that passes for either.
    types.Record<ZoneSystemSettings>("quellon.ZoneSystem.Settings")
        .Field("zonePrefabs", &ZoneSystemSettings::zonePrefabs)
        .Field("skyboxAndLights", &ZoneSystemSettings::skyboxAndLights)
        .Field("zoneImages", &ZoneSystemSettings::zoneImages)
        .Field("zoneLevelCount", &ZoneSystemSettings::zoneLevelCount)
        .Field("levelIntervalSkyboxMatChange", &ZoneSystemSettings::levelIntervalSkyboxMatChange);
    types.Record<ZonePrefab>("quellon.ZoneSystem.ZonePrefab")
        .Field("zoneType", &ZonePrefab::zoneType)
        .Field("prefab", &ZonePrefab::prefab);
    // Unlike ZonePrefab and ZoneImage, this record has no zoneType, so an entry does not say which
    // zone it belongs to.
    types.Record<SkyboxAndLights>("quellon.ZoneSystem.SkyboxAndLights")
        .Field("skyboxMaterial", &SkyboxAndLights::skyboxMaterial)
        .Field("lights", &SkyboxAndLights::lights);
    types.Record<ZoneImage>("quellon.ZoneSystem.ZoneImage")
        .Field("zoneType", &ZoneImage::zoneType)
        .Field("zoneThumbnail", &ZoneImage::zoneThumbnail);

    using CurrencyTracker = quellon::CurrencyTrackerSystem::Settings;
    types.Record<CurrencyTracker>("quellon.CurrencyTrackerSystem.Settings")
        .Field("missionCompleteMultiplier", &CurrencyTracker::missionCompleteMultiplier)
        .Field("levelPassCurrencyGain", &CurrencyTracker::levelPassCurrencyGain)
        .Field("perfectPassCurrencyGain", &CurrencyTracker::perfectPassCurrencyGain)
        .Field("backboardBreakerDunkCurrencyGain", &CurrencyTracker::backboardBreakerDunkCurrencyGain)
        .Field("amazingDunkCurrencyGain", &CurrencyTracker::amazingDunkCurrencyGain)
        .Field("coolDunkCurrencyGain", &CurrencyTracker::coolDunkCurrencyGain)
        .Field("longShotCurrencyGain", &CurrencyTracker::longShotCurrencyGain);

    // One record describes both easyAimSettings and hardAimSettings, so a field added here becomes
    // part of both difficulties and needs a value that suits each.
    types.Record<AimSettings>("quellon.AimSettings")
        .Field("accuracyDropoffPercentVs10UnitDistance", &AimSettings::accuracyDropoffPercentVs10UnitDistance)
        .Field("maxShotRange", &AimSettings::maxShotRange)
        .Field("shooterShotAccuracySettings", &AimSettings::shooterShotAccuracySettings)
        .Field("hoopShotAccuracySettings", &AimSettings::hoopShotAccuracySettings)
        .Field("trampolineShotAccuracySettings", &AimSettings::trampolineShotAccuracySettings)
        .Field("blockerShotAccuracySettings", &AimSettings::blockerShotAccuracySettings);
    // Registered once for the whole file, although the shooter, hoop, blocker and trampoline
    // entries each list a shotAccuracySettings field. Adding it to a helper as well would register
    // the same name twice.
    types.Record<ShotAccuracySettings>("quellon.ShotAccuracySettings")
        .Field("perfectShotDistanceToShotLine", &ShotAccuracySettings::perfectShotDistanceToShotLine)
        .Field("maxDistanceToShotLineAllowed", &ShotAccuracySettings::maxDistanceToShotLineAllowed)
        .Field("maxNearMissDistanceToShotLine", &ShotAccuracySettings::maxNearMissDistanceToShotLine);
}

// Hands the same log to each class in turn, and each class names its own events. The calls fix the
// order of registration only; the order of entries during play follows from when the events are
// raised.
void RegisterGameplayEvents(eng::EventLog& log) {
    quellon::GameFxEvents::RegisterEvents(log);
    // Shooter and Ball need no quellon prefix, because the using declarations in the unnamed
    // namespace above stay visible to the end of the file.
    Shooter::RegisterEvents(log);
    Ball::RegisterEvents(log);
    quellon::Hoop::RegisterEvents(log);
    quellon::Obstacle::RegisterEvents(log);
    quellon::Blocker::RegisterEvents(log);
    quellon::Trampoline::RegisterEvents(log);
    // Fever events are registered under two owners, here and in GameFxEvents. Both have an
    // OnFeverEnded, and the class name in front of the dot is what tells them apart.
    quellon::FeverController::RegisterEvents(log);
    quellon::PlayerControls::RegisterEvents(log);
    quellon::LevelController::RegisterEvents(log);
}
