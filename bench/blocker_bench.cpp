#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/path/path_object.h"
#include "game/game_types.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/game_settings.h"

#include "bench/allocation_counter.h"
#include "bench/engine_frames.h"
#include "bench/game_content.h"

namespace {

// Frames of a scene holding only blockers from the shipped template, each walking its own closed
// path as a level's do: the walk along the path and the animators' late hooks.
void BM_FrameWithWalkingBlockers(benchmark::State& state) {
    bench::ShippedContent content;
    eng::SceneLoader loader(content.Catalogue());
    {
        eng::ManualClock clock;
        eng::Engine engine(clock, eng::EngineSettings{}, &loader);
        engine.GetWorld().SetActiveScene(engine.GetWorld().CreateScene("Bench"));
        const quellon::ShotAccuracySettings accuracy =
            quellon::GameSettings::Load()->EasyAimSettings().blockerShotAccuracySettings;
        for (int i = 0; i < state.range(0); ++i) {
            eng::SceneObject& path = eng::CreateObject("Path");
            path.GetTransform().SetPosition({static_cast<float>(i) * 3.0f, 0.0f, 20.0f});
            eng::PathObject& pathObject = *path.AddComponent<eng::PathObject>();
            pathObject.points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
            quellon::Blocker& blocker = *eng::Instantiate("Blocker").GetComponent<quellon::Blocker>();
            blocker.mobile = true;
            blocker.pathObject = &pathObject;
            blocker.Initialize(accuracy);
        }
        // Past the walk's blend in, so every blocker walks at full speed.
        for (int i = 0; i < 30; ++i)
            bench::StepFrame(clock, engine);
        bench::TimeFrames(state, clock, engine);
    }
}

BENCHMARK(BM_FrameWithWalkingBlockers)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
