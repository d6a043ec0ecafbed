/*
 * Sends samples through a WAV file and back: the capture device writes what is queued, and the
 * catalogue loads the result as a clip. Further tests cover a file that is no WAV, a path that
 * cannot be opened, and the SDL device under two driver settings. SDL_AUDIODRIVER is set for the
 * whole process, so each SDL test sets its own value before it opens a device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/wav_file.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/wav_capture_device.h"
#include "support/temp_dir.h"

namespace wav_capture_device_test {

// What the capture writes, SDL's loader reads back: 16-bit stereo at the device's rate, a clip the
// catalogue hands out by name with its length.
TEST(WavCaptureDeviceTest, WritesPcmTheCatalogueLoadsAsAClip) {
    testsupport::TempDir dir;
    // The device does not create missing folders, as UnwritableFileIsRefused shows, so this one
    // has to exist first.
    std::filesystem::create_directories(dir.Path() / "audio");
    const std::vector<float> first = {0.5f, -0.5f, 1.0f, -1.0f};
    const std::vector<float> second = {2.0f, 0.25f};  // beyond full scale is clipped
    {
        // The inner block destroys the device before the catalogue reads, so anything its
        // destructor still does to the file is done by then.
        eng::platform::WavCaptureDevice device(dir.Path() / "audio" / "Take.wav", 8000);
        device.Queue(first);
        device.Queue(second);
    }
    eng::Catalogue catalogue(dir.Path());
    const std::shared_ptr<eng::AudioClip> clip = catalogue.Load<eng::AudioClip>("Take");
    EXPECT_EQ(clip->Name(), "Take");
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->channels, 2);
    // Six samples over two channels make three frames, although they came in blocks of four and
    // two; at 8000 frames a second that is 0.000375 s.
    EXPECT_EQ(clip->FrameCount(), 3);
    EXPECT_FLOAT_EQ(clip->length, 3.0f / 8000.0f);
    const std::vector<float> expected = {0.5f, -0.5f, 1.0f, -1.0f, 1.0f, 0.25f};
    ASSERT_EQ(clip->samples.size(), expected.size());
    // The tolerance is two steps of 1/32768, since 16-bit samples cannot hold each float exactly:
    // full scale may come back as 32767/32768.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(clip->samples[i], expected[i], 1.0f / 16384.0f) << i;
}

TEST(WavCaptureDeviceTest, AFileThatIsNoWavIsADataErrorNamingIt) {
    testsupport::TempDir dir;
    dir.Write("audio/Broken.wav", "not a sound");
    eng::Catalogue catalogue(dir.Path());
    try {
        catalogue.Load<eng::AudioClip>("Broken");
        // FAIL returns from the test rather than throwing, so the handler below does not swallow
        // it.
        FAIL() << "loaded";
    } catch (const eng::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("audio/Broken.wav"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("expected a WAV file"), std::string::npos) << error.what();
    }
}

TEST(WavCaptureDeviceTest, UnwritableFileIsRefused) {
    testsupport::TempDir dir;
    EXPECT_THROW(eng::platform::WavCaptureDevice(dir.Path() / "missing" / "out.wav"), eng::Error);
}

TEST(SdlAudioDeviceTest, NoDeviceFallsBackToTheNullDeviceWithOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::ScopedLogCapture log;
    const std::unique_ptr<eng::IAudioDevice> device = eng::platform::OpenAudioDeviceOrNull();
    // A null pointer would fail here too: the caller gets a real object to queue into, even with
    // no sound.
    EXPECT_NE(dynamic_cast<eng::NullAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("No audio device"));
}

TEST(SdlAudioDeviceTest, DummyDriverTakesTheQueue) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::unique_ptr<eng::platform::SdlAudioDevice> device = eng::platform::SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->SampleRate(), 0);
    // Nothing is read back; the test holds if Queue and the closing of the device go through.
    const std::vector<float> block(512, 0.25f);
    device->Queue(block);
}

}  // namespace wav_capture_device_test
