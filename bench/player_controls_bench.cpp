/*
 * Times the player controls' update while a scripted finger is held in a drag. The set-up binds
 * the shipped content, builds a scene with one shooter, announces that shooter as the ball's
 * holder and runs three whole frames so that the touch input takes effect. The timed loop then
 * calls only the controls, without stepping the engine or the clock, and reports allocations per
 * step.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/type_registry.h"
#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "game/game_types.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shooter.h"

#include "bench/allocation_counter.h"
#include "bench/game_content.h"

namespace {

using quellon::PlayerControls;

// A finger held down on the screen while the set-up holder shows the indicator: the controls' step in
// the middle of a drag, each call easing the aim and placing the indicator.
void BM_ControlsStepWhileDragging(benchmark::State& state) {
    // Comes first because Instantiate needs the bound catalogue, and it stays bound until the
    // engine in the inner block is gone.
    const bench::ShippedContent content;
    eng::ManualClock clock;
    {
        eng::Engine engine(clock);
        engine.GetWorld().SetActiveScene(engine.GetWorld().CreateScene("Bench"));
        eng::ScriptedInput finger;
        finger.AddTouch(1, {0, eng::TouchEventKind::Began, {540.0f, 900.0f}});
        // The finger goes from x 540 to 400, and no end of the touch is scripted, so the drag
        // stays open.
        finger.AddTouch(2, {0, eng::TouchEventKind::Moved, {400.0f, 900.0f}});
        engine.GetInput().SetSource(&finger);

        const auto controls = std::make_shared<PlayerControls>();
        controls->Initialize(PlayerControls::Settings{}, PlayerControls::ControlScheme::Aim);
        quellon::Shooter& holder = *eng::Instantiate("Shooter").GetComponent<quellon::Shooter>();
        // Raised by hand, since no ball is caught in this scene.
        quellon::Shooter::OnBallHeld.Raise(holder);
        for (int frame = 0; frame < 3; ++frame) {
            clock.Advance(1.0 / 60.0);
            engine.Step();
            controls->Update(1.0f / 600.0f);
        }

        const std::size_t before = bench::allocationCount;
        std::int64_t steps = 0;
        for (auto _ : state) {
            controls->Update(1.0f / 600.0f);
            benchmark::DoNotOptimize(controls->CurrentShotAngle());
            ++steps;
        }
        state.counters["allocs/step"] =
            static_cast<double>(bench::allocationCount - before) / static_cast<double>(steps);
        controls->CleanUp();
        // The finger is declared after the engine and dies before it, so the engine must let go of
        // the pointer first.
        engine.GetInput().SetSource(nullptr);
    }
}

BENCHMARK(BM_ControlsStepWhileDragging);

}  // namespace

BENCHMARK_MAIN();
