/*
 * Turns elapsed real time into whole sample frames, adds up the playing sources in a stereo float
 * buffer and queues the result. Advance drives it: it works out the frame count, has MixSource
 * handle each playing source, clamps the sum and then moves the clock. A source's startFrame_ is
 * measured against frame_, so the clock may move only after the whole block is mixed. The list
 * holds plain pointers, so a source must be removed before it is destroyed.
 */
#include "engine/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace eng {

namespace {

// One channel of a clip at a fractional frame, straight between the two nearest frames.
float SampleAt(const AudioClip& clip, double cursor, int channel, std::int64_t frames) {
    const auto first = static_cast<std::int64_t>(cursor);
    const auto fraction = static_cast<float>(cursor - static_cast<double>(first));
    const int channels = clip.channels;
    // A mono clip has only channel 0, so both output channels read the same sample.
    const int c = std::min(channel, channels - 1);
    const float a = clip.samples[static_cast<std::size_t>(first * channels + c)];
    // The last frame has no right neighbour and is held: with 4 frames, cursor 3.5 gives frame 3
    // unchanged.
    const float b =
        first + 1 < frames ? clip.samples[static_cast<std::size_t>((first + 1) * channels + c)] : a;
    return a + (b - a) * fraction;
}

}  // namespace

SoundMixer::SoundMixer() : device_(std::make_unique<NullAudioDevice>()), sampleRate_(device_->SampleRate()) {}

SoundMixer::~SoundMixer() = default;

SoundMixer& SoundMixer::Current() {
    return Engine::Current().GetAudio();
}

void SoundMixer::SetDevice(std::unique_ptr<IAudioDevice> device) {
    if (device == nullptr) device = std::make_unique<NullAudioDevice>();
    const int rate = std::max(1, device->SampleRate());
    if (rate != sampleRate_) {
        // Keep the clock's seconds, and every pending start, where they were.
        const double scale = static_cast<double>(rate) / sampleRate_;
        // From 24000 to 48000 the scale is 2: a clock at 12000 and a start at 18000 become 24000
        // and 36000, still a quarter second apart.
        for (AudioSource* source : sources_)
            source->startFrame_ = static_cast<std::int64_t>(std::llround(source->startFrame_ * scale));
        frame_ = static_cast<std::int64_t>(std::llround(frame_ * scale));
        sampleRate_ = rate;
    }
    device_ = std::move(device);
}

void SoundMixer::Add(AudioSource& source) {
    // A source listed twice would be mixed twice per block, running too fast.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void SoundMixer::Remove(AudioSource& source) {
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it != sources_.end()) sources_.erase(it);
}

void SoundMixer::Advance(double realSeconds) {
    // The negated test also turns NaN away.
    if (!(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
    // At 44100 Hz, 0.016 s is 705.6 frames: 705 are mixed now and 0.6 waits, so rounding never
    // makes the clock drift.
    carry_ += realSeconds * sampleRate_;
    const auto frames = static_cast<std::int64_t>(carry_);
    carry_ -= static_cast<double>(frames);
    if (frames == 0) return;

    if (!device_->WantsSamples()) {
        for (AudioSource* source : sources_) {
            if (source->playing_) MixSource(*source, frames, false);
        }
        frame_ += frames;
        return;
    }
    const auto samples = static_cast<std::size_t>(frames * 2);
    if (buffer_.size() < samples) buffer_.resize(samples);
    // MixSource adds to what is there, so the last block must be wiped first.
    std::fill_n(buffer_.begin(), samples, 0.0f);
    for (AudioSource* source : sources_) {
        if (source->playing_) MixSource(*source, frames, true);
    }
    for (std::size_t i = 0; i < samples; ++i)
        buffer_[i] = std::clamp(buffer_[i], -1.0f, 1.0f);
    frame_ += frames;
    device_->Queue(std::span<const float>(buffer_.data(), samples));
}

void SoundMixer::MixSource(AudioSource& source, std::int64_t frames, bool wanted) {
    const AudioClip& clip = *source.playingClip_;
    const std::int64_t clipFrames = clip.FrameCount();
    // With the clock at 1000 and 480 frames to mix, a start at 1200 begins at 200, a past start at
    // 0, and one at 1480 or later waits.
    const std::int64_t begin = std::clamp<std::int64_t>(source.startFrame_ - frame_, 0, frames);
    if (begin == frames) return;
    if (clipFrames == 0) {
        // Nothing to hear; a loop of nothing plays on, a one-shot of nothing is over.
        if (!source.loop) source.Stop();
        return;
    }

    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz and pitch 1 steps by 0.5. A
    // negative pitch plays forwards.
    const double step = std::abs(static_cast<double>(source.pitch)) * clip.sampleRate / sampleRate_;
    const float gain = source.GainAt(listener_);
    const auto length = static_cast<double>(clipFrames);
    const bool audible = wanted && gain != 0.0f && !clip.samples.empty();
    if (!audible && source.loop) {
        // Unheard: only where the loop has got to matters.
        source.cursor_ = std::fmod(source.cursor_ + step * static_cast<double>(frames - begin), length);
        return;
    }
    for (std::int64_t i = begin; i < frames; ++i) {
        if (audible) {
            float* out = &buffer_[static_cast<std::size_t>(i * 2)];
            out[0] += SampleAt(clip, source.cursor_, 0, clipFrames) * gain;
            out[1] += SampleAt(clip, source.cursor_, 1, clipFrames) * gain;
        } else {
            // Silent: only the time it takes matters.
            const double left = (length - source.cursor_) / std::max(step, 1e-12);
            // With 100 clip frames left at step 0.5, left is 200: a block of 480 ends the source,
            // one of 128 moves the cursor by 64. Pitch 0 never ends.
            if (step == 0.0 || left > static_cast<double>(frames - i)) {
                source.cursor_ += step * static_cast<double>(frames - i);
                return;
            }
            source.Stop();
            return;
        }
        source.cursor_ += step;
        if (source.cursor_ >= length) {
            if (!source.loop) {
                source.Stop();
                return;
            }
            // Keeps the overshoot, so loops stay in time: 100.25 in a clip of 100 frames goes on
            // at 0.25.
            source.cursor_ = std::fmod(source.cursor_, length);
        }
    }
}

}  // namespace eng
