/*
 * Times engine frames over a scene with 0, 100 or 1000 components that do next to nothing, so the
 * engine's own per-frame work dominates. RunFrames builds the scene, steps three untimed frames
 * and passes clock and engine to the shared timing loop.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "engine/object/world.h"

#include "bench/allocation_counter.h"
#include "bench/engine_frames.h"

namespace {

class Idle : public eng::Component {
  public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

void RunFrames(benchmark::State& state, int components) {
    // Declared before the engine, which is built on it, so that it outlives the engine.
    eng::ManualClock clock;
    eng::Engine engine(clock);
    engine.GetWorld().CreateScene("Bench");
    for (int i = 0; i < components; ++i)
        eng::CreateObject("Idle").AddComponent<Idle>();
    // Let every component start before measuring the steady state.
    for (int i = 0; i < 3; ++i)
        bench::StepFrame(clock, engine);
    bench::TimeFrames(state, clock, engine);
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, 0);
}
void BM_FrameWithIdleComponents(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FrameWithIdleComponents)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
