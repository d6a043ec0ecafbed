#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_scenes.h"
#include "commons/player/player_entity.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/catalogue.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/events/subscription.h"
#include "engine/object/world.h"
#include "game/bot/autoplay_bot.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/game_types.h"
#include "game/gameplay/dunk_controller.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/water_slide.h"
#include "platform/data_directory.h"

#include "bench/allocation_counter.h"
#include "bench/game_content.h"

namespace {

namespace fs = std::filesystem;
using quellon::Commons::Levels::LevelEvents;

constexpr double kStep = 1.0 / 60.0;

// The save store is one per process, so every game of the program shares one data directory.
class DataDirectory {
  public:
    DataDirectory() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        eng::platform::DataDirectory::Set(path_);
    }
    ~DataDirectory() { fs::remove_all(path_); }

  private:
    fs::path path_;
};

// A level logs its steps; the benchmark measures play, not printing.
class QuietLog final : public eng::ILogSink {
  public:
    void Write(eng::LogLevel, std::string_view, const eng::Object*) override {}
};

// The shipped game from "Init", played by the bot (at skill 1 unless told otherwise); from the level
// list's `startScene` when one is named, else from the stored level.
class BotGame {
  public:
    explicit BotGame(quellon::Vantrel::Bot::AutoplaySettings settings = {}, std::string_view startScene = {})
        : catalogue_(fs::path(VANTREL_SOURCE_DIR) / "content", bench::GameTypes()),
          loader_(catalogue_),
          bot_(settings) {
        static const DataDirectory data;
        static QuietLog quiet;
        // As the game's boot: the start-up writes the first zone to the save.
        quellon::Vantrel::RegisterPersistenceKinds();
        eng::Log::SetSink(&quiet);
        eng::Assets::Bind(&catalogue_);
        if (!startScene.empty()) StartAt(startScene);
        eng::Random::Seed(1);
        engine_ = std::make_unique<eng::Engine>(clock_, eng::EngineSettings{}, &loader_);
        engine_->GetInput().SetSource(&bot_);
        started_ = LevelEvents::OnLevelStarted.Subscribe([this](int) { inPlay_ = true; });
        ended_ = quellon::Commons::Player::PlayerEntity::OnPlayerCompletedLevel.Subscribe(
            [this] { inPlay_ = false; });
        failed_ = quellon::Commons::Player::PlayerEntity::OnPlayerFailedLevel.Subscribe(
            [this] { inPlay_ = false; });
        resulted_ = LevelEvents::OnLevelResulted.Subscribe([this](int, bool) { ++results_; });
        engine_->Boot("Init");
    }
    ~BotGame() {
        engine_.reset();
        eng::Assets::Bind(nullptr);
    }

    void Frame() {
        clock_.Advance(kStep);
        engine_->Step();
    }
    bool InPlay() const { return inPlay_; }
    int Results() const { return results_; }

  private:
    void StartAt(std::string_view scene) {
        const auto list = catalogue_.Load<quellon::Commons::Levels::LevelScenes>("LevelScenes");
        for (std::size_t i = 0; i < list->names.size(); ++i) {
            if (list->names[i] != scene) continue;
            quellon::Commons::Data::Persistence::Instance().SetData<int>(
                quellon::Commons::Data::CommonData::LevelIndex, static_cast<int>(i));
            return;
        }
        std::abort();  // the level list no longer names it
    }

    eng::Catalogue catalogue_;
    eng::SceneLoader loader_;
    eng::ManualClock clock_;
    quellon::Vantrel::Bot::AutoplayBot bot_;
    std::unique_ptr<eng::Engine> engine_;
    bool inPlay_ = false;
    int results_ = 0;
    eng::Subscription started_;
    eng::Subscription ended_;
    eng::Subscription failed_;
    eng::Subscription resulted_;
};

// One whole level, from the frame after the previous result to its own result, loading and unloading
// included: how many seconds of play a second of this machine simulates.
void BM_LevelPlayedByBot(benchmark::State& state) {
    BotGame game;
    while (game.Results() == 0)
        game.Frame();
    double simulated = 0.0;
    for (auto _ : state) {
        const int target = game.Results() + 1;
        while (game.Results() < target) {
            game.Frame();
            simulated += kStep;
        }
    }
    state.counters["x real time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames/level"] = simulated / kStep / static_cast<double>(state.iterations());
}

// Allocations over the measured frames, and how many of those frames allocated at all.
class AllocationTally {
  public:
    template <class Step>
    void Measure(Step&& step) {
        const std::size_t before = bench::allocationCount;
        step();
        const std::size_t made = bench::allocationCount - before;
        allocations_ += made;
        allocatingFrames_ += made > 0 ? 1 : 0;
        ++frames_;
    }
    void Report(benchmark::State& state) const {
        const double frames = static_cast<double>(frames_);
        state.counters["allocs/frame"] = static_cast<double>(allocations_) / frames;
        state.counters["allocating frames"] = static_cast<double>(allocatingFrames_) / frames;
    }

  private:
    std::size_t allocations_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t allocatingFrames_ = 0;
};

// A frame while a level is in play (started, no result yet): aiming, throws, catches, flights, the
// shot clock. Frames between levels run untimed.
void BM_FrameInPlay(benchmark::State& state) {
    BotGame game;
    AllocationTally tally;
    for (auto _ : state) {
        if (!game.InPlay()) {
            state.PauseTiming();
            while (!game.InPlay())
                game.Frame();
            state.ResumeTiming();
        }
        tally.Measure([&] { game.Frame(); });
    }
    tally.Report(state);
}

// A frame while the dunk bar swings on Level_09: the dunk controller's update, the bar's indicator
// and the slowed level around it. The bot never taps, so each try runs the whole event, fails, and
// the level is played again; frames outside the event run untimed.
void BM_FrameWithDunkBar(benchmark::State& state) {
    quellon::Vantrel::Bot::AutoplaySettings neverTaps;
    neverTaps.tapCentreDistance = -1.0f;
    BotGame game(neverTaps, "Level_09");
    // Kept between frames: a search of every object each frame would cost more than the frame.
    eng::Ref<quellon::LevelController> level;
    const auto dunkRunning = [&level] {
        if (level.Get() == nullptr) level = eng::FindFirst<quellon::LevelController>();
        const quellon::DunkController* dunk =
            level.Get() != nullptr ? level.Get()->GetDunkController() : nullptr;
        return dunk != nullptr && dunk->DunkInitiated();
    };
    AllocationTally tally;
    for (auto _ : state) {
        if (!dunkRunning()) {
            state.PauseTiming();
            while (!dunkRunning())
                game.Frame();
            state.ResumeTiming();
        }
        tally.Measure([&] { game.Frame(); });
    }
    tally.Report(state);
}

// A frame while a slide rider rides (Level_13): the rider's pose from two distance lookups over the
// slide's samples, the bot aiming and throwing from the slide, the drop at the end. Each ride is
// played from a fresh game, untimed up to the ride.
void BM_FrameWhileSliding(benchmark::State& state) {
    std::unique_ptr<BotGame> game;
    eng::Ref<quellon::WaterSlide> slide;
    AllocationTally tally;
    for (auto _ : state) {
        if (!slide || !slide->IsRiding()) {
            state.PauseTiming();
            slide = nullptr;  // before the world it points into goes
            game.reset();
            game = std::make_unique<BotGame>(quellon::Vantrel::Bot::AutoplaySettings{}, "Level_13");
            while (!slide || !slide->IsRiding()) {
                game->Frame();
                slide = eng::FindFirst<quellon::WaterSlide>();
            }
            state.ResumeTiming();
        }
        tally.Measure([&] { game->Frame(); });
    }
    tally.Report(state);
}

BENCHMARK(BM_LevelPlayedByBot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameInPlay);
BENCHMARK(BM_FrameWithDunkBar)->Iterations(6000);
BENCHMARK(BM_FrameWhileSliding)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
