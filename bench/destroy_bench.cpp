#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Idle : public eng::Component {
  public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

// An engine with `count` started objects (one component each) in a scene of their own.
class Rig {
  public:
    explicit Rig(int count) : scene_(&engine_.GetWorld().CreateScene("Bench")) {
        engine_.GetWorld().SetActiveScene(*scene_);
        objects_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            eng::SceneObject& object = eng::CreateObject("Idle");
            object.AddComponent<Idle>();
            objects_.push_back(&object);
        }
        Frame();
    }

    void Frame() {
        clock_.Advance(kFrame);
        engine_.Step();
    }
    void DestroyAll() {
        for (eng::SceneObject* object : objects_)
            eng::Destroy(*object);
    }
    void Unload() { engine_.GetWorld().UnloadScene(*scene_); }

  private:
    eng::ManualClock clock_;
    eng::Engine engine_{clock_};
    eng::Scene* scene_;
    std::vector<eng::SceneObject*> objects_;
};

// The frame in which every object is destroyed: hooks, then freeing.
void BM_DestroyObjectsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(count);
        state.ResumeTiming();
        rig->DestroyAll();
        rig->Frame();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}

// Unloading a scene of that many objects, up to the end of the frame that frees it.
void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(count);
        state.ResumeTiming();
        rig->Unload();
        rig->Frame();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DestroyObjectsInOneFrame)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
