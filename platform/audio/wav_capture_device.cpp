/*
 * Streams samples to disk as they arrive, behind a 44-byte header whose sizes are known only at
 * the end. The constructor writes the header with a data size of zero to reserve its place, and
 * Queue appends samples and counts their bytes. The destructor then seeks back and writes the
 * header again with the final count, so both passes must have the same length.
 */
#include "platform/audio/wav_capture_device.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/errors.h"

namespace eng::platform {

namespace {

// Lowest byte first whatever the machine's byte order: 44100 in 4 bytes gives 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

WavCaptureDevice::WavCaptureDevice(const std::filesystem::path& path, int sampleRate)
    : out_(path, std::ios::binary | std::ios::trunc), sampleRate_(sampleRate) {
    if (!out_) throw InvalidOperationError("Cannot write the audio capture file " + path.string());
    WriteHeader();
}

WavCaptureDevice::~WavCaptureDevice() {
    out_.seekp(0);
    WriteHeader();
}

void WavCaptureDevice::WriteHeader() {
    constexpr int kChannels = 2;
    constexpr int kBytesPerSample = 2;
    out_.write("RIFF", 4);
    // The size after the first 8 bytes: the other 36 header bytes plus the samples.
    PutLittleEndian(out_, 36 + dataBytes_, 4);
    out_.write("WAVEfmt ", 8);
    PutLittleEndian(out_, 16, 4);
    PutLittleEndian(out_, 1, 2);  // PCM
    PutLittleEndian(out_, kChannels, 2);
    PutLittleEndian(out_, static_cast<std::uint32_t>(sampleRate_), 4);
    PutLittleEndian(out_, static_cast<std::uint32_t>(sampleRate_ * kChannels * kBytesPerSample), 4);
    PutLittleEndian(out_, kChannels * kBytesPerSample, 2);
    PutLittleEndian(out_, 8 * kBytesPerSample, 2);
    out_.write("data", 4);
    PutLittleEndian(out_, dataBytes_, 4);
}

void WavCaptureDevice::Queue(std::span<const float> stereo) {
    for (const float sample : stereo) {
        // Full scale is 32767 both ways: -1.0 gives -32767, and 0.5 gives 16383.5, rounded to
        // 16384.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out_, static_cast<std::uint16_t>(value), 2);
    }
    dataBytes_ += static_cast<std::uint32_t>(stereo.size() * 2);
}

}  // namespace eng::platform
