#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"
#include "engine/tweens/transform_tweens.h"

#include "bench/allocation_counter.h"

namespace {

namespace tween = eng::tween;

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;

// An engine whose scene holds one object per tween.
class Rig {
  public:
    Rig() {
        engine_.GetWorld().CreateScene("Bench");
        for (int i = 0; i < kTweens; ++i)
            transforms.push_back(&eng::CreateObject("Tweened").GetTransform());
    }

    void Frame() {
        clock_.Advance(kFrame);
        engine_.Step();
    }

    eng::Engine& Engine() { return engine_; }
    std::vector<eng::Transform*> transforms;

  private:
    eng::ManualClock clock_;
    eng::Engine engine_{clock_};
};

// Checked outside the timed loop, where counting cannot skew the timing.
std::size_t AdvanceAllocations(Rig& rig) {
    const std::size_t before = bench::allocationCount;
    for (int i = 0; i < 64; ++i)
        rig.Engine().Tweens().Advance();
    return bench::allocationCount - before;
}

// Moves, turns, scales and shakes, a quarter each, none ending within the run.
void BM_FrameWith1000RunningTweens(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < kTweens; ++i) {
        eng::Transform& transform = *rig.transforms[static_cast<std::size_t>(i)];
        switch (i % 4) {
            case 0:
                tween::MoveLocal(transform, {1, 2, 3}, 1e6f);
                break;
            case 1:
                tween::RotateBy(transform, {0, 0, 360}, 1e6f).SetEase(tween::Ease::Linear);
                break;
            case 2:
                tween::Scale(transform, {2, 2, 2}, 1e6f).SetRealTime();
                break;
            default:
                tween::ShakePosition(transform, 1e6f, {1, 1, 1}, 0);
                break;
        }
    }
    rig.Frame();

    for (auto _ : state)
        rig.Frame();

    state.counters["tweens"] = static_cast<double>(rig.Engine().Tweens().ActiveCount());
    state.counters["allocations_per_frame"] = static_cast<double>(AdvanceAllocations(rig)) / 64.0;
    if (rig.Engine().Tweens().ActiveCount() != kTweens) state.SkipWithError("a tween ended");
}
BENCHMARK(BM_FrameWith1000RunningTweens);

// 1000 tweens made, run to their end and their completion in one frame: the cost of short-lived
// tweens (each made with its own track and callbacks) once the slots exist.
void BM_Start1000TweensAndFinishThem(benchmark::State& state) {
    Rig rig;
    int completed = 0;
    const auto playRound = [&] {
        for (eng::Transform* transform : rig.transforms)
            tween::MoveLocal(*transform, {1, 0, 0}, 0.0f)
                .OnComplete([&completed] { ++completed; }, eng::CallbackOwner::Unowned());
        rig.Frame();
    };
    playRound();
    const std::size_t before = bench::allocationCount;
    playRound();
    state.counters["allocations_per_tween"] = static_cast<double>(bench::allocationCount - before) / kTweens;
    completed = 0;
    for (auto _ : state)
        playRound();
    if (completed != kTweens * static_cast<int>(state.iterations()))
        state.SkipWithError("a tween did not end");
}
BENCHMARK(BM_Start1000TweensAndFinishThem);

}  // namespace

BENCHMARK_MAIN();
