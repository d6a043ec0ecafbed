/*
 * Runs an engine frame by frame on a clock advanced by hand.
 */
#include "support/test_world.h"

namespace testsupport {

TestWorld::TestWorld(eng::EngineSettings settings, eng::ISceneBuilder* builder)
    : engine_(std::make_unique<eng::Engine>(clock_, settings, builder)) {
    scene_ = &engine_->GetWorld().CreateScene("Test");
    engine_->GetWorld().MarkLoaded(*scene_);
}

void TestWorld::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame that follows already sees dt as passed.
        clock_.Advance(dt);
        engine_->Step();
    }
}

bool TestWorld::RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        Step(1, dt);
        // Not tested before the first frame: with maxFrames 0 the answer is false.
        if (done()) return true;
    }
    return false;
}

}  // namespace testsupport
