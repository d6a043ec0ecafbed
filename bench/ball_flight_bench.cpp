#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commons/timer/timer_utility.h"
#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "game/game_types.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/shot_receiver.h"

#include "bench/allocation_counter.h"

namespace {

namespace fs = std::filesystem;
using quellon::Ball;
using quellon::Shooter;

// A receive point that takes the ball and does nothing else, so the flights go on between two of them.
class Catcher final : public eng::Component, public quellon::IShotReceiver {
  public:
    void ReceiveShot(Ball&, bool, bool) override {}
    void ReceiveShotUnsuccessful(Ball&) override {}
    void OnShotStartedTowardsThisReceiver(Ball&, float, bool) override {}
    void OnNearMissShotStartedTowardsReceiver(float) override {}
    eng::Vec3 ReceivePos() const override { return GetTransform().Position(); }
    eng::Vec3 Position() const override { return GetTransform().Position(); }
    std::uint8_t ShotPriority() const override { return 0; }
    const quellon::ShotAccuracySettings& ShotAccuracySettings() const override { return accuracy; }

  private:
    quellon::ShotAccuracySettings accuracy;
};

// The shipped content with the tests' pool court laid over it, in a directory of its own.
class CourtContent {
  public:
    CourtContent() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(fs::path(VANTREL_SOURCE_DIR) / "content", root_, options);
        fs::copy(fs::path(VANTREL_SOURCE_DIR) / "tests/game/gameplay/fixtures", root_, options);
        quellon::Vantrel::RegisterAllTypes(types_);
        catalogue_ = std::make_unique<eng::Catalogue>(root_, types_);
        eng::Assets::Bind(catalogue_.get());
    }
    ~CourtContent() {
        eng::Assets::Bind(nullptr);
        catalogue_.reset();
        fs::remove_all(root_);
    }
    eng::Catalogue& Catalogue() { return *catalogue_; }

  private:
    fs::path root_;
    eng::TypeRegistry types_;
    std::unique_ptr<eng::Catalogue> catalogue_;
};

// The pool court of the gameplay tests: pool, deck, hoop, slide and four shooters from the shipped
// template, with the shipped ball flying between two receive points above the pool.
class Court {
  public:
    Court() : loader_(content_.Catalogue()), engine_(clock_, {}, &loader_) {
        eng::Scene& court = engine_.Boot("Fixtures/PoolCourt");
        engine_.GetWorld().SetActiveScene(court);
        ball_ = eng::Instantiate(Ball::kResourceName, {-2, 2.5f, -8}, eng::kIdentity).GetComponent<Ball>();
        ball_->Initialize();
        const auto& accuracy = quellon::GameSettings::Load()->EasyAimSettings().shooterShotAccuracySettings;
        for (Shooter* shooter : eng::FindAll<Shooter>())
            shooter->Initialize(accuracy);
        ends_[0] = AddCatcher({-2, 2.5f, -8});
        ends_[1] = AddCatcher({2, 2.5f, 7});
        ThrowOn();
        Frames(10);  // every component started, the flight under way
    }

    bool Arrived() const { return ball_->CurrentState() != Ball::State::Airborne; }
    // Starts the next flight once the ball has arrived.
    void ThrowOn() {
        if (!Arrived()) return;
        next_ = 1 - next_;
        ball_->Shoot(ends_[next_], ends_[next_]->ReceivePos(), false, true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock_.Advance(1.0 / 60.0);
            engine_.Step();
            ThrowOn();
        }
    }
    void Frame() {
        clock_.Advance(1.0 / 60.0);
        engine_.Step();
    }

  private:
    static Catcher* AddCatcher(eng::Vec3 position) {
        eng::SceneObject& object = eng::CreateObject("Catcher");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Catcher>();
    }

    CourtContent content_;
    eng::SceneLoader loader_;
    eng::ManualClock clock_;
    eng::Engine engine_;
    Ball* ball_ = nullptr;
    Catcher* ends_[2] = {};
    int next_ = 0;
};

void ReportAllocations(benchmark::State& state, std::size_t allocations, std::int64_t frames) {
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

// One whole frame of a level in play: timers, ball flight, four idle shooters and their animators,
// fixed steps of the level's physics world.
void BM_FrameWithBallInFlight(benchmark::State& state) {
    Court court;
    std::size_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocationCount;
        court.Frame();
        allocations += bench::allocationCount - before;
        ++frames;
        // A new flight starts outside the measured frames, as a throw would start it.
        if (court.Arrived()) {
            state.PauseTiming();
            court.ThrowOn();
            state.ResumeTiming();
        }
    }
    ReportAllocations(state, allocations, frames);
}

// The same world's physics step alone (Bullet plus our pair bookkeeping), once per fixed step.
void BM_PhysicsStepOfTheCourt(benchmark::State& state) {
    Court court;
    eng::PhysicsWorld& physics = eng::PhysicsWorld::Current();
    const std::size_t before = bench::allocationCount;
    std::int64_t steps = 0;
    for (auto _ : state) {
        physics.Step();
        ++steps;
    }
    ReportAllocations(state, bench::allocationCount - before, steps);
}

BENCHMARK(BM_FrameWithBallInFlight);
BENCHMARK(BM_PhysicsStepOfTheCourt);

}  // namespace

BENCHMARK_MAIN();
