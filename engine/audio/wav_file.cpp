/*
 * Loads a WAV file through SDL, converts its samples to native floats without changing rate or
 * channel count, and copies them into a new clip. The path is what gets opened; the separate file
 * name only labels errors.
 */
#include "engine/audio/wav_file.h"

#include <SDL.h>

#include <cstring>

#include "engine/data/data_error.h"

namespace eng {

namespace {

// Frees what SDL_LoadWAV allocated on every way out.
struct WavBuffer {
    // Stays null when loading fails, which SDL_FreeWAV accepts.
    Uint8* data = nullptr;
    Uint32 length = 0;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::shared_ptr<AudioClip> LoadWavClip(const std::filesystem::path& path, const std::string& file) {
    SDL_AudioSpec spec{};
    WavBuffer wav;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &wav.data, &wav.length) == nullptr)
        throw DataError(file, "", std::string("expected a WAV file: ") + SDL_GetError());
    if (spec.channels < 1 || spec.channels > 2 || spec.freq <= 0)
        throw DataError(file, "", "expected a mono or stereo WAV file");

    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                          spec.freq) < 0) {
        throw DataError(file, "", std::string("cannot convert the WAV file: ") + SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 16-bit
    // sound become 2000 bytes of floats.
    std::vector<Uint8> bytes(static_cast<std::size_t>(wav.length) * std::max(1, convert.len_mult));
    std::memcpy(bytes.data(), wav.data, wav.length);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(wav.length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0)
        throw DataError(file, "", std::string("cannot convert the WAV file: ") + SDL_GetError());
    // A file already in native floats needs no conversion and leaves len_cvt without a result, so
    // the loaded length counts instead.
    const auto convertedBytes =
        static_cast<std::size_t>(convert.needed != 0 ? convert.len_cvt : static_cast<int>(wav.length));

    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = spec.freq;
    clip->channels = spec.channels;
    clip->samples.resize(convertedBytes / sizeof(float));
    std::memcpy(clip->samples.data(), bytes.data(), clip->samples.size() * sizeof(float));
    clip->length = static_cast<float>(static_cast<double>(clip->FrameCount()) / spec.freq);
    return clip;
}

}  // namespace eng
