/*
 * Loads GameSettings through an asset catalogue and checks what arrives: the values and references
 * of the asset in the content directory, the sharing of one instance between loads, the defaults
 * for whatever an asset leaves out, and the refusal of bad zone counts. The fixture fills a type
 * registry, each test builds a catalogue on it over either the real content or a temporary
 * directory, and the settings are then read through their accessors. Changing a tuned value in the
 * asset or a default in the code means changing the matching expectation here.
 */
#include "game/gameplay/game_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/catalogue.h"
#include "engine/data/type_registry.h"
#include "game/gameplay/gameplay_types.h"
#include "support/temp_dir.h"

namespace quellon {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ZoneType = ZoneSystem::ZoneType;

// Each test gets its own registry, filled before any catalogue uses it. The engine's types are
// registered as well as the game's because the settings contain both, such as colours, materials
// and sprites.
class GameSettingsTest : public ::testing::Test {
  protected:
    GameSettingsTest() {
        eng::RegisterEngineTypes(types);
        RegisterGameplayTypes(types);
    }

    eng::TypeRegistry types;
};

// Reads the real asset from the source tree, so it fails if a record no longer parses, a
// referenced asset can't be loaded or one of the sampled values changes.
TEST_F(GameSettingsTest, ShippedAssetLoadsWithItsRecordsAndReferences) {
    eng::Catalogue catalogue(std::filesystem::path(VANTREL_SOURCE_DIR) / "content", types);
    const auto settings = catalogue.Load<GameSettings>(GameSettings::kResourceName);

    EXPECT_FLOAT_EQ(settings->ControlSettings().clampAngle, 60.0f);
    EXPECT_FLOAT_EQ(settings->DunkControllerSettings().tapTimingSettings.dunkBarFillRangeForAmazingDunk,
                    0.2f);
    // The colour's channels are bytes over 255: 235 / 255 = 0.92156863 and 4 / 255 = 0.015686275.
    // They are compared as a whole, so the digits are written out far enough to give the same
    // floats.
    EXPECT_EQ(settings->DunkControllerSettings().continuousTapSettings.coolDunkClr,
              (eng::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    EXPECT_FLOAT_EQ(settings->CamControllerSettings().cameraStepbackDuration, 0.35f);
    EXPECT_EQ(settings->CurrencyTrackerSettings().longShotCurrencyGain, 30);

    const ZoneSystem::Settings& zones = settings->ZoneSettings();
    EXPECT_THAT(zones.zonePrefabs, ElementsAre(Field(&ZoneSystem::ZonePrefab::zoneType, ZoneType::City),
                                               Field(&ZoneSystem::ZonePrefab::zoneType, ZoneType::Forest),
                                               Field(&ZoneSystem::ZonePrefab::zoneType, ZoneType::Beach),
                                               Field(&ZoneSystem::ZonePrefab::zoneType, ZoneType::Indoor)));
    // Guards the index on the next line; the size check on the images below does the same for
    // index 2.
    ASSERT_FALSE(zones.skyboxAndLights.empty());
    // Compares the reference itself with a separate load by path. The two agree only if the
    // catalogue hands out the same material both times.
    EXPECT_EQ(zones.skyboxAndLights[0].skyboxMaterial, catalogue.Load<eng::Material>("Zones/SkyDay"));
    ASSERT_EQ(zones.zoneImages.size(), 4u);
    EXPECT_EQ(zones.zoneImages[2].zoneType, ZoneType::Beach);
    EXPECT_EQ(zones.zoneImages[2].zoneThumbnail, catalogue.Load<eng::Sprite>("Zones/BeachThumbnail"));
    EXPECT_EQ(zones.zoneLevelCount, 6);

    // Full tolerance up close in both sets; the hard set gives less of it far away.
    const AimSettings& easy = settings->EasyAimSettings();
    const AimSettings& hard = settings->HardAimSettings();
    EXPECT_FLOAT_EQ(easy.accuracyDropoffPercentVs10UnitDistance.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(hard.accuracyDropoffPercentVs10UnitDistance.Evaluate(0.0f), 1.0f);
    // Compares the two curves with each other and not with fixed numbers, so both can be retuned
    // as long as the hard one stays lower at this point.
    EXPECT_LT(hard.accuracyDropoffPercentVs10UnitDistance.Evaluate(3.0f),
              easy.accuracyDropoffPercentVs10UnitDistance.Evaluate(3.0f));
    EXPECT_FLOAT_EQ(hard.maxShotRange, 45.0f);
    EXPECT_FLOAT_EQ(easy.blockerShotAccuracySettings.maxNearMissDistanceToShotLine, 6.0f);
}

TEST_F(GameSettingsTest, EveryLoadByNameSharesOneAsset) {
    eng::Catalogue catalogue(std::filesystem::path(VANTREL_SOURCE_DIR) / "content", types);
    // GameSettings::Load takes no catalogue and goes through the one bound here, which is global
    // state.
    eng::Assets::Bind(&catalogue);

    const std::shared_ptr<const GameSettings> first = GameSettings::Load();
    const std::shared_ptr<const GameSettings> second = GameSettings::Load();
    // Unbound straight after the loads and before the checks, because the catalogue is a local and
    // the binding would otherwise point at it after the test returns.
    eng::Assets::Bind(nullptr);

    EXPECT_EQ(first, second);
    EXPECT_EQ(first, catalogue.Load<GameSettings>("GameSettings"));
}

// The asset sets just two fields, clampAngle and maxShotRange of the hard set. Everything else
// must come from the defaults in the code, both inside the records it mentions and in those it
// doesn't.
TEST_F(GameSettingsTest, RecordsAndFieldsLeftOutKeepTheirDefaults) {
    const testsupport::TempDir dir;
    dir.Write("assets/GameSettings.asset.json", R"({ "type": "quellon.GameSettings", "fields": {
        "controlSettings": { "clampAngle": 30 },
        "hardAimSettings": { "maxShotRange": 20 } } })");
    eng::Catalogue catalogue(dir.Path(), types);
    const auto settings = catalogue.Load<GameSettings>("GameSettings");

    const PlayerControls::Settings& controls = settings->ControlSettings();
    EXPECT_FLOAT_EQ(controls.clampAngle, 30.0f);
    // These belong to the same record as clampAngle, so writing one field of a record must not
    // reset or blank the rest.
    EXPECT_FLOAT_EQ(controls.minDragDistance, 2.0f);
    EXPECT_FLOAT_EQ(controls.dragDistPercentPerAngle, 0.004f);
    EXPECT_FLOAT_EQ(controls.angleSmoothTime, 0.005f);
    EXPECT_FLOAT_EQ(controls.indicatorSpeed, 2.5f);
    EXPECT_FLOAT_EQ(controls.indicatorHeight, 0.5f);

    // The asset doesn't mention the dunk records, so this checks defaults two levels down.
    const DunkControllerTapTiming::Settings& tapTiming = settings->DunkControllerSettings().tapTimingSettings;
    EXPECT_FLOAT_EQ(tapTiming.dunkEventDuration, 2.0f);
    EXPECT_FLOAT_EQ(tapTiming.sineFunctionFrequency, 6.0f);
    EXPECT_FLOAT_EQ(tapTiming.sineFunctionAmplitude, 1.0f);
    // The three windows narrow as the result gets better: 0.5, then 0.2, then 0.1. The tap variant
    // below expresses the same grading as rising minimum fills: 0.3, 0.8 and 0.9.
    EXPECT_FLOAT_EQ(tapTiming.dunkBarFillRangeForDunk, 0.5f);
    EXPECT_FLOAT_EQ(tapTiming.dunkBarFillRangeForAmazingDunk, 0.2f);
    EXPECT_FLOAT_EQ(tapTiming.dunkBarFillRangeForBackboardBreak, 0.1f);

    const DunkControllerContinuousTap::Settings& continuous =
        settings->DunkControllerSettings().continuousTapSettings;
    EXPECT_FLOAT_EQ(continuous.barFillRatePerTap, 0.2f);
    EXPECT_FLOAT_EQ(continuous.barDepletionRate, 0.3f);
    EXPECT_FLOAT_EQ(continuous.minBarFillPercentForDunk, 0.3f);
    EXPECT_FLOAT_EQ(continuous.minBarFillPercentForAmazingDunk, 0.8f);
    EXPECT_FLOAT_EQ(continuous.minBarFillPercentForBackboardBreak, 0.9f);
    EXPECT_EQ(continuous.failDunkClr, eng::kRed);
    EXPECT_EQ(continuous.amazingDunkClr, eng::kGreen);
    EXPECT_EQ(continuous.backboardBreakClr, eng::kGreen);

    const CameraController::Settings& camera = settings->CamControllerSettings();
    EXPECT_FLOAT_EQ(camera.dunkShakeAmplitude, 2.5f);
    EXPECT_FLOAT_EQ(camera.dunkShakeFrequency, 6.0f);
    EXPECT_FLOAT_EQ(camera.dunkShakeDuration, 0.25f);
    EXPECT_FLOAT_EQ(camera.afterDunkCamBlendDuration, 2.5f);
    EXPECT_FALSE(camera.hasCameraStepback);
    EXPECT_FLOAT_EQ(camera.cameraStepbackDistance, 4.0f);

    const ZoneSystem::Settings& zones = settings->ZoneSettings();
    // Lists start empty, while the two counts start at 6 and 2. Leaving the counts out therefore
    // passes the lower limit of one that the last test checks.
    EXPECT_TRUE(zones.zonePrefabs.empty());
    EXPECT_EQ(zones.zoneLevelCount, 6);
    EXPECT_EQ(zones.levelIntervalSkyboxMatChange, 2);

    const quellon::CurrencyTrackerSystem::Settings& currency = settings->CurrencyTrackerSettings();
    EXPECT_FLOAT_EQ(currency.missionCompleteMultiplier, 2.0f);
    EXPECT_EQ(currency.levelPassCurrencyGain, 50);
    EXPECT_EQ(currency.perfectPassCurrencyGain, 10);
    EXPECT_EQ(currency.backboardBreakerDunkCurrencyGain, 50);
    EXPECT_EQ(currency.amazingDunkCurrencyGain, 30);
    EXPECT_EQ(currency.coolDunkCurrencyGain, 15);

    const AimSettings& hard = settings->HardAimSettings();
    // Only the hard set was changed. The easy set still has 45, which shows that the two are
    // separate records with the same default.
    EXPECT_FLOAT_EQ(hard.maxShotRange, 20.0f);
    EXPECT_FLOAT_EQ(settings->EasyAimSettings().maxShotRange, 45.0f);
    // The four kinds of target start with the same tolerances, widening from 1.5 for a perfect
    // shot through 3.5 for an allowed one to 6 for a near miss.
    for (const ShotAccuracySettings* accuracy :
         {&hard.shooterShotAccuracySettings, &hard.hoopShotAccuracySettings,
          &hard.trampolineShotAccuracySettings, &hard.blockerShotAccuracySettings}) {
        EXPECT_FLOAT_EQ(accuracy->perfectShotDistanceToShotLine, 1.5f);
        EXPECT_FLOAT_EQ(accuracy->maxDistanceToShotLineAllowed, 3.5f);
        EXPECT_FLOAT_EQ(accuracy->maxNearMissDistanceToShotLine, 6.0f);
    }
    // A set left out of the asset has a curve with no keys at all, unlike the loaded asset above,
    // whose curves give 1 at zero.
    EXPECT_TRUE(hard.accuracyDropoffPercentVs10UnitDistance.Keys().empty());
}

// Zero is the nearest value that must be refused. Each field is tried in an asset of its own, so
// one error can't hide the other.
TEST_F(GameSettingsTest, AZoneCountBelowOneFailsTheLoadNamingTheField) {
    for (const char* field : {"zoneLevelCount", "levelIntervalSkyboxMatChange"}) {
        SCOPED_TRACE(field);
        const testsupport::TempDir dir;
        // The field name is spliced between two raw strings, giving for example "zoneSettings": {
        // "zoneLevelCount": 0 }.
        dir.Write(
            "assets/GameSettings.asset.json", std::string(R"({ "type": "quellon.GameSettings", "fields": {
            "zoneSettings": { ")") + field + R"(": 0 } } })");
        eng::Catalogue catalogue(dir.Path(), types);
        // Caught by hand instead of with EXPECT_THROW because the message matters: it has to
        // contain the path to the field, such as /zoneSettings/zoneLevelCount, so that a wrong
        // asset can be mended from the error alone.
        try {
            catalogue.Load<GameSettings>("GameSettings");
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("/zoneSettings/") + field),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace quellon
