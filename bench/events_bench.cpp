/*
 * Measures raising an engine event with 1 and 16 handlers, first with free-standing handlers and
 * then with handlers tied to an owner object. Both benchmarks build the event and its
 * subscriptions, then hand the event to RunRaise, which checks that raising allocates nothing
 * before it starts the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/events/event.h"
#include "engine/object/object.h"

#include "bench/allocation_counter.h"

namespace {

class Rim : public eng::Object {};

// Checked outside the timed loop, where counting cannot skew the timing.
bool RaiseAllocates(const eng::Event<int>& event) {
    const std::size_t before = bench::allocationCount;
    for (int i = 0; i < 64; ++i) {
        event.Raise(i);
    }
    return bench::allocationCount != before;
}

void RunRaise(benchmark::State& state, const eng::Event<int>& event) {
    if (RaiseAllocates(event)) {
        // This only marks the run as failed; the return is what leaves the function.
        state.SkipWithError("Raise allocated");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        event.Raise(value++);
    }
    // Counts handler calls, not raises: 1000 iterations with 16 handlers give 16000 items, so the
    // two sizes can be compared per handler.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Raise(benchmark::State& state) {
    eng::Event<int> event;
    long long sum = 0;
    std::vector<eng::Subscription> tokens;
    tokens.reserve(state.range(0));
    for (int i = 0; i < state.range(0); ++i) {
        tokens.push_back(event.Subscribe([&sum](int value) { benchmark::DoNotOptimize(sum += value); }));
    }
    RunRaise(state, event);
}
BENCHMARK(BM_Raise)->Arg(1)->Arg(16);

// Owner checks run once per handler per raise, so they are on the same hot path.
void BM_RaiseOwnedByObject(benchmark::State& state) {
    eng::Event<int> event;
    long long sum = 0;
    std::vector<std::unique_ptr<Rim>> owners;
    // Declared last, so the tokens are destroyed before the owners, the sum and the event.
    std::vector<eng::Subscription> tokens;
    owners.reserve(state.range(0));
    tokens.reserve(state.range(0));
    for (int i = 0; i < state.range(0); ++i) {
        owners.push_back(std::make_unique<Rim>());
        tokens.push_back(event.Subscribe([&sum](int value) { benchmark::DoNotOptimize(sum += value); },
                                         owners.back()->Weak()));
    }
    RunRaise(state, event);
}
BENCHMARK(BM_RaiseOwnedByObject)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
