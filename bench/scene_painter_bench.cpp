/*
 * Measures the time and allocations of painting one zone's scenery. Each run loads the content,
 * instantiates a single zone in a fresh scene and paints it into the same frame object over and
 * over.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/desktop/scene_painter.h"
#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/time/clock.h"
#include "game/game_types.h"

#include "bench/allocation_counter.h"
#include "bench/game_content.h"

namespace {

constexpr const char* kZones[] = {"Zones/City", "Zones/Forest", "Zones/Beach", "Zones/Indoor"};

// Painting one frame of a zone's scenery alone: what the busiest surrounding adds to every frame.
void BM_PaintZoneScenery(benchmark::State& state) {
    // Declared outside the inner block so that the painter, the engine and its scene are gone
    // before the content is released.
    const bench::ShippedContent content;
    {
        eng::ManualClock clock;
        eng::Engine engine(clock);
        eng::Scene& scene = engine.GetWorld().CreateScene("Main");
        engine.GetWorld().SetActiveScene(scene);
        const char* zone = kZones[state.range(0)];
        eng::Instantiate(zone);
        vantrel::app::ScenePainter painter;
        eng::RenderFrame frame;
        // One paint before the count starts keeps first-use allocations out of allocs/frame.
        painter.Paint(engine.GetWorld(), frame);
        const std::size_t before = bench::allocationCount;
        for (auto _ : state) {
            painter.Paint(engine.GetWorld(), frame);
            benchmark::DoNotOptimize(frame.items.data());
        }
        state.SetLabel(zone);
        state.counters["items"] = static_cast<double>(frame.items.size());
        state.counters["allocs/frame"] =
            static_cast<double>(bench::allocationCount - before) / static_cast<double>(state.iterations());
    }
}
// DenseRange includes both ends, so 0 to 3 covers the four entries of kZones; change it together
// with the array.
BENCHMARK(BM_PaintZoneScenery)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
