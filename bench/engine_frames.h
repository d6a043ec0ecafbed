#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/time/clock.h"

namespace bench {

// One frame of a 60 Hz game on a manual clock.
inline void StepFrame(eng::ManualClock& clock, eng::Engine& engine) {
    clock.Advance(1.0 / 60.0);
    engine.Step();
}

// Times one frame per iteration and reports the heap allocations per frame.
inline void TimeFrames(benchmark::State& state, eng::ManualClock& clock, eng::Engine& engine) {
    const std::size_t before = allocationCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        StepFrame(clock, engine);
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocationCount - before) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench
