/*
 * Times the sound mixer advancing by one 60 Hz frame with 16 looping voices that share one
 * generated clip. The voices are set up through audio sources in a scene, but the loop calls the
 * mixer directly and leaves the rest of the engine's frame out. It also reports allocations per
 * frame and the voice count at the end.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_mixer.h"
#include "engine/engine.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"

#include "bench/allocation_counter.h"

namespace {

// A 1 s mono clip at 22050 Hz, like the shipped ones.
std::shared_ptr<eng::AudioClip> ToneClip() {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->sampleRate = 22050;
    clip->samples.resize(22050);
    // A sine of 0.05 radians per sample, which at 22050 samples a second is a tone of about 175
    // Hz.
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
    clip->length = 1.0f;
    return clip;
}

// One 1/60 s frame of mixing: looping voices at mixed pitches, half of them in 3D. The target is at
// most 5 % of the frame, 0.83 ms.
void BM_MixFrame(benchmark::State& state) {
    eng::ManualClock clock;
    eng::Engine engine(clock);
    engine.GetWorld().CreateScene("Bench");
    const std::shared_ptr<eng::AudioClip> clip = ToneClip();
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* source = eng::CreateObject("Voice").AddComponent<eng::AudioSource>();
        source->GetTransform().SetPosition({static_cast<float>(i), 0.0f, 5.0f});
        source->clip = clip;
        // The clip lasts only 60 frames at pitch 1, so without looping the voices would run out
        // during a longer measurement.
        source->loop = true;
        // With 16 voices the pitch runs from 0.5 to 2.0.
        source->pitch = 0.5f + 0.1f * static_cast<float>(i);
        source->spatialBlend = i % 2 == 0 ? 0.0f : 1.0f;
        source->rolloff = eng::Rolloff::Linear;
        source->Play();
    }
    eng::SoundMixer& mixer = engine.GetAudio();
    // One frame is mixed before the count is taken, which keeps first-frame allocations out of the
    // reported figure.
    mixer.Advance(1.0 / 60.0);
    const std::size_t before = bench::allocationCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        mixer.Advance(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(bench::allocationCount - before) / static_cast<double>(frames) : 0.0;
    state.counters["voices"] = static_cast<double>(mixer.VoiceCount());
}

BENCHMARK(BM_MixFrame)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
