#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "engine/object/world.h"

// Counts heap allocations so the benchmark can report allocations per steady-state frame.
namespace {
std::size_t allocationCount = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

class Idle : public eng::Component {
public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

void RunFrames(benchmark::State& state, int components) {
    eng::ManualClock clock;
    eng::Engine engine(clock);
    engine.GetWorld().CreateScene("Bench");
    for (int i = 0; i < components; ++i) eng::CreateObject("Idle").AddComponent<Idle>();
    // Let every component start before measuring the steady state.
    for (int i = 0; i < 3; ++i) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
    }
    const std::size_t before = allocationCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        engine.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocationCount - before) / static_cast<double>(frames) : 0.0;
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0); }
void BM_FrameWithIdleComponents(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0))); }

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FrameWithIdleComponents)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
