#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

// A level's physics: the pool's water trigger and its solid floor, the deck around it, an obstacle
// volume, four shooters (kinematic capsules standing on the deck, or dynamic ones resting on the pool
// floor) and the ball, a kinematic trigger flying to and fro above the water.
class Level {
  public:
    explicit Level(bool shootersInThePool) {
        engine_.GetWorld().CreateScene("Bench");
        Box("PoolWater", {0, -1, 0}, {8, 2, 12}, true);
        Box("PoolFloor", {0, -2.25f, 0}, {8, 0.5f, 12}, false);
        Box("DeckLeft", {-6, -0.25f, 0}, {4, 0.5f, 16}, false);
        Box("DeckRight", {6, -0.25f, 0}, {4, 0.5f, 16}, false);
        Box("DeckFar", {0, -0.25f, 8}, {8, 0.5f, 4}, false);
        Box("DeckNear", {0, -0.25f, -8}, {8, 0.5f, 4}, false);
        Box("Obstacle", {0, 3, 4}, {2, 2, 0.5f}, true);
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -6.0f : 6.0f;
            const float z = i < 2 ? -3.0f : 3.0f;
            eng::SceneObject& shooter = eng::CreateObject("Shooter");
            shooter.GetTransform().SetPosition(shootersInThePool ? eng::Vec3{x / 3, -1.0f, z}
                                                                 : eng::Vec3{x, 0, z});
            auto* body = shooter.AddComponent<eng::RigidBody>();
            body->SetKinematic(!shootersInThePool);
            eng::SceneObject& model = eng::CreateObject("Model", &shooter);
            model.GetTransform().SetLocalPosition({0, 0.9f, 0});
            auto* capsule = model.AddComponent<eng::CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
        }
        ball_ = &eng::CreateObject("Ball");
        ball_->AddComponent<eng::RigidBody>()->SetKinematic(true);
        eng::SceneObject& shape = eng::CreateObject("Shape", ball_);
        shape.AddComponent<eng::SphereCollider>()->SetRadius(0.12f);
        shape.GetComponent<eng::SphereCollider>()->SetTrigger(true);
        // Settle the bodies and the pair lists before measuring.
        for (int i = 0; i < 200; ++i)
            Step();
    }

    void Step() {
        // Across the pool and back every 100 steps, never through the obstacle.
        const float t = static_cast<float>(step_++ % 100) / 100.0f;
        ball_->GetTransform().SetPosition({-5.0f + 10.0f * std::abs(2 * t - 1), 1.5f, -2.0f});
        engine_.GetPhysics().Step();
    }

  private:
    void Box(const char* name, eng::Vec3 position, eng::Vec3 size, bool trigger) {
        eng::SceneObject& object = eng::CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto* box = object.AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
    }

    eng::ManualClock clock_;
    eng::Engine engine_{clock_};
    eng::SceneObject* ball_ = nullptr;
    int step_ = 0;
};

void RunSteps(benchmark::State& state, bool shootersInThePool) {
    Level level(shootersInThePool);
    const std::size_t before = bench::allocationCount;
    std::int64_t steps = 0;
    for (auto _ : state) {
        level.Step();
        ++steps;
    }
    state.counters["allocs/step"] =
        steps > 0 ? static_cast<double>(bench::allocationCount - before) / static_cast<double>(steps) : 0.0;
}

// The usual case: everything but the ball at rest or static.
void BM_PhysicsStepLevel(benchmark::State& state) {
    RunSteps(state, false);
}
// After the shooters have dropped: four dynamic bodies resting in contact.
void BM_PhysicsStepLevelWithFallenShooters(benchmark::State& state) {
    RunSteps(state, true);
}

BENCHMARK(BM_PhysicsStepLevel);
BENCHMARK(BM_PhysicsStepLevelWithFallenShooters);

}  // namespace

BENCHMARK_MAIN();
