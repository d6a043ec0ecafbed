/*
 * Measures the timer service inside a running engine, once with timers that stay pending and once
 * with timers that all end in the next frame, and separately checks the heap use of the id source.
 * The first two drive a Rig, whose Frame moves a manual clock and steps the engine. Each counts
 * the callbacks that ran and marks the run as failed if the count is wrong.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "commons/timer/timer_utility.h"
#include "engine/core/id_source.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"

#include "bench/allocation_counter.h"

namespace {

using quellon::Commons::Utility::Timer::CountdownScope;
using quellon::Commons::Utility::Timer::TimerUtility;

constexpr int kTimers = 1000;
constexpr double kFrame = 1.0 / 60.0;

// An engine with one scene holding the timer service.
class Rig {
  public:
    // The id source is installed before the scene and the timer object are created, so ids asked
    // for from here on come from ids_.
    Rig() {
        eng::Ids::SetSource(&ids_);
        engine_.GetWorld().CreateScene("Bench");
        timers = eng::CreateObject("Timers").AddComponent<TimerUtility>();
    }
    // Clears the global source before the members are destroyed, so it is not left pointing at a
    // dead ids_.
    ~Rig() { eng::Ids::SetSource(nullptr); }

    void Frame() {
        // The clock moves first so that the step sees the new time.
        clock_.Advance(kFrame);
        engine_.Step();
    }

    TimerUtility* timers = nullptr;

  private:
    eng::CounterIdSource ids_;
    eng::ManualClock clock_;
    // Must stay below clock_, which its initialiser uses; members are built in declaration order.
    eng::Engine engine_{clock_};
};

// Checked outside the timed loop, where counting cannot skew the timing.
std::size_t ServiceFrameAllocations(TimerUtility& timers) {
    const std::size_t before = bench::allocationCount;
    // Calls the service directly rather than stepping the engine, so only its own allocations
    // count. The result is the total for 64 calls, not a figure per frame.
    for (int i = 0; i < 64; ++i)
        timers.OnFrame();
    return bench::allocationCount - before;
}

void BM_FrameWithPendingTimers(benchmark::State& state) {
    Rig rig;
    int ended = 0;
    const auto onEnd = [&ended](const std::string&) { ++ended; };
    for (int i = 0; i < kTimers / 2; ++i) {
        rig.timers->RegisterTimer(1e6f, CountdownScope::Game, onEnd, {}, eng::CallbackOwner::Unowned());
        rig.timers->RegisterScaleIndependentTimer(1e6f, CountdownScope::Game, onEnd, {},
                                                  eng::CallbackOwner::Unowned());
    }
    // An untimed frame first lets work caused by the new registrations happen outside the
    // measurement.
    rig.Frame();

    for (auto _ : state)
        rig.Frame();

    state.counters["service_allocations"] = static_cast<double>(ServiceFrameAllocations(*rig.timers));
    if (ended != 0) state.SkipWithError("a pending timer ended");
}
BENCHMARK(BM_FrameWithPendingTimers);

void BM_FrameEndingAllTimers(benchmark::State& state) {
    Rig rig;
    int ended = 0;
    const auto onEnd = [&ended](const std::string&) { ++ended; };

    for (auto _ : state) {
        // Registration is kept out of the time; only the frame that ends the timers is measured.
        state.PauseTiming();
        for (int i = 0; i < kTimers; ++i)
            rig.timers->RegisterTimer(0.0f, CountdownScope::Game, onEnd, {}, eng::CallbackOwner::Unowned());
        state.ResumeTiming();
        rig.Frame();
    }

    // Ten iterations must give 10,000 callbacks. A timer left for a later frame would make the
    // count fall short.
    if (ended != kTimers * static_cast<int>(state.iterations())) state.SkipWithError("not every timer ended");
}
BENCHMARK(BM_FrameEndingAllTimers);

// Every timer of a long run takes an id, so the source must not keep what it handed out: the heap still
// in use after the run should not grow with the number of ids.
void BM_RuntimeIdsOverALongRun(benchmark::State& state) {
    eng::RuntimeIdSource source;
    const auto inUse = [] { return static_cast<double>(mallinfo2().uordblks); };
    const double before = inUse();
    for (auto _ : state)
        benchmark::DoNotOptimize(source.NextTimerId());
    state.counters["heap_growth_bytes"] = inUse() - before;
}
// A fixed number of ids keeps the heap growth comparable from run to run.
BENCHMARK(BM_RuntimeIdsOverALongRun)->Iterations(1'000'000);

}  // namespace

BENCHMARK_MAIN();
