/*
 * Sets up a complete court for gameplay tests and drives it frame by frame. Construction installs
 * process-wide id, clock and data sources, starts the game systems, boots the scene and
 * initialises its objects, in that order, since each stage uses what the one before put in place.
 * Tests then advance time through Step or RunUntil and read what the recorders collected.
 * Destruction takes the id and clock sources out again.
 */
#include "court_fixture.h"

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/init/common_system_args.h"
#include "commons/levels/level_system_parameters.h"
#include "commons/shop/currency_system_parameters.h"
#include "engine/core/format.h"
#include "engine/data/instantiate.h"
#include "engine/object/world.h"
#include "game/gameplay/game_settings.h"
#include "game/services/analytics_controller.h"
#include "game/services/selective_haptic_trigger.h"
#include "platform/data_directory.h"

namespace quellon::gameplay_testing {

Court::Court() {
    using Commons::Init::CommonSystemArgs;
    eng::Ids::SetSource(&ids);
    eng::WallClock::SetSource(&wallClock);
    eng::platform::DataDirectory::Set(data.Path());
    // Stored before the game systems start, so that the level system finds index 4 when it
    // initialises; analytics then report level number 5.
    Commons::Data::Persistence::Instance().SetData<int>(Commons::Data::CommonData::LevelIndex, kLevelIndex);
    Commons::Init::SystemParameterMap systemArgs;
    Commons::Init::AddSystemParameters(
        systemArgs, CommonSystemArgs::LevelSystemParameters,
        content.Catalogue().Load<Commons::Levels::LevelSystemParameters>("LevelSystemParameters").get());
    Commons::Init::AddSystemParameters(
        systemArgs, CommonSystemArgs::CurrencySystemParameters,
        content.Catalogue().Load<Commons::Shop::CurrencySystemParameters>("CurrencySystemParameters").get());
    Commons::Init::BaseGameSystems().Initialize(systemArgs);
    AnalyticsController::Instance();
    SelectiveHapticTrigger::Instance()->Setup({});

    eng::Scene& court = world.Engine().Boot("Fixtures/PoolCourt");
    world.World().SetActiveScene(court);
    ball = eng::Instantiate(Ball::kResourceName).GetComponent<Ball>();
    ball->Initialize();
    // Covers just the shooters already in the scene; later ones are initialised by AddShooter.
    for (Shooter* shooter : eng::FindAll<Shooter>())
        shooter->Initialize(Accuracy());
    for (WaterSlide* slide : eng::FindAll<WaterSlide>())
        slide->Initialize();
    hoop = eng::FindFirst<Hoop>();
    hoop->Initialize(HoopAccuracy());
    A().HoldBall(*ball);
    // Cleared last, so that a test's logs begin empty whatever the set-up above recorded.
    haptics.Clear();
    analytics.Clear();
    fx.Clear();
}

Court::~Court() {
    // A destructor's body runs before the members are destroyed, so both sources are let go while
    // ids and wallClock still exist.
    eng::Ids::SetSource(nullptr);
    eng::WallClock::SetSource(nullptr);
}

const ShotAccuracySettings& Court::Accuracy() {
    return GameSettings::Load()->EasyAimSettings().shooterShotAccuracySettings;
}

const ShotAccuracySettings& Court::HoopAccuracy() {
    return GameSettings::Load()->EasyAimSettings().hoopShotAccuracySettings;
}

Shooter& Court::AddShooter(const std::string& name, eng::Vec3 position, eng::Quat rotation) {
    eng::SceneObject& object = eng::Instantiate("Shooter", position, rotation);
    object.SetName(name);
    Shooter& shooter = *object.GetComponent<Shooter>();
    shooter.Initialize(Accuracy());
    return shooter;
}

eng::Animator& Court::AnimatorOf(const Shooter& shooter) {
    return *shooter.GetObject().GetComponentInChildren<eng::Animator>();
}

// Searches the live shooters on each call. The match is exact, the first one found wins if two
// share a name, and a missing name throws, so the returned reference is always valid.
Shooter& Court::ShooterNamed(std::string_view name) {
    for (Shooter* shooter : eng::FindAll<Shooter>()) {
        if (shooter->GetObject().Name() == name) return *shooter;
    }
    throw std::runtime_error("no shooter named " + std::string(name));
}

void Court::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // One world frame per turn, so Step(3) alternates world and haptics three times instead of
        // playing the haptics once at the end.
        world.Step(1, dt);
        SelectiveHapticTrigger::Instance()->UpdateFrame();
    }
}

bool Court::RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    // At least one frame runs even if the condition already holds; with maxFrames 0 the condition
    // is not asked and the result is false.
    for (int i = 0; i < maxFrames; ++i) {
        Step(1, dt);
        if (done()) return true;
    }
    return false;
}

std::string FxText(eng::Vec3 position) {
    return "(" + eng::Text::Shortest(position.x) + ", " + eng::Text::Shortest(position.y) + ", " +
           eng::Text::Shortest(position.z) + ")";
}

}  // namespace quellon::gameplay_testing
