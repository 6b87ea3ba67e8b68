// Sounds through SDL2_mixer on SDL's dummy audio driver (no sound card needed): chunks and
// music, volumes, stops, the end report, undecodable files, and a machine without a device.
#include "AppTestSupport.h"

#include "backend/audio/SdlSoundBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace Vedevuz {
namespace {

// One second of a quiet tone, 16-bit mono PCM WAV.
std::string WaveBytes() {
    // One second at 22050 samples, so the result is a 44-byte header followed by 44100 bytes of
    // sample data.
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate;
    std::string data;
    // Both helpers write the low byte first, as WAV requires, whatever the byte order of the
    // machine: 22050 is 0x5622 and goes out as 22 56 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        data.push_back(static_cast<char>(v & 0xFF));
        data.push_back(static_cast<char>(v >> 8));
    };
    data += "RIFF";
    // The RIFF size counts everything after this field: 36 remaining header bytes plus two per
    // sample, 44136 here. It must change together with the header or the sample width.
    u32(36 + samples * 2);
    data += "WAVEfmt ";
    // The format chunk: 16 bytes long, PCM, one channel, then the sample rate, the bytes per
    // second, the bytes per frame and the bits per sample. The byte rate must agree with the
    // others: 22050 frames of 2 bytes make 44100.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    data += "data";
    u32(samples * 2);
    // A square wave that flips every 50 samples, so a period is 100 samples or about 220 Hz. 64536
    // is -1000 as a 16-bit two's complement value, which keeps the wave centred on zero.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 == 0 ? 1000 : 64536));
    return data;
}

std::shared_ptr<Asset> Sound() { return std::make_shared<TextAsset>(WaveBytes()); }

SdlSoundOptions DummyDevice() {
    SdlSoundOptions options;
    options.Driver = "dummy";
    // The asset name alone decides between music and chunk. rfind with position 0 matches only at
    // the start, so the folder name further inside a path does not count.
    options.IsMusic = [](const std::string& name) { return name.rfind("Assets/Game/Musics/", 0) == 0; };
    return options;
}

TEST(SdlSoundBackend, ChunksPlayStopAndFollowTheirVolume) {
    SdlSoundBackend backend(DummyDevice());
    ASSERT_TRUE(backend.HasDevice());
    std::vector<int> ended;
    backend.SetFinishedListener([&](int serial) { ended.push_back(serial); });
    PlaySoundParams looping;
    // The tone lasts one second. Looping keeps it from running out by itself, so a sound that is
    // no longer sounding must have been stopped.
    looping.Loop = true;
    backend.Play(1, "Assets/Game/Sounds/Beep.wav", Sound(), looping, 0.5f);
    backend.Play(2, "Assets/Game/Sounds/Beep.wav", Sound(), looping, 1.0f);
    EXPECT_TRUE(backend.IsSounding(1));
    EXPECT_TRUE(backend.IsSounding(2));
    ASSERT_TRUE(backend.MixerVolume(1));
    // SDL_mixer keeps volumes as whole steps up to 128, so one step is about 0.008 and the
    // tolerance of 0.01 covers the rounding.
    EXPECT_NEAR(*backend.MixerVolume(1), 0.5f, 0.01f);
    backend.SetVolume(1, 0.0f); // muted group
    EXPECT_NEAR(*backend.MixerVolume(1), 0.0f, 0.01f);
    backend.Stop(1);
    EXPECT_FALSE(backend.IsSounding(1));
    EXPECT_TRUE(backend.IsSounding(2));
    // Ends are handed to the listener during Update, so the list is only worth checking after this
    // call.
    backend.Update();
    EXPECT_TRUE(ended.empty()); // a stopped sound is not reported as ended
    backend.Stop(99);           // unknown: nothing
    EXPECT_TRUE(backend.IsSounding(2));
}

TEST(SdlSoundBackend, MusicStreamsOneAtATimeAndTheReplacedOneIsReportedEnded) {
    SdlSoundBackend backend(DummyDevice());
    ASSERT_TRUE(backend.HasDevice());
    std::vector<int> ended;
    backend.SetFinishedListener([&](int serial) { ended.push_back(serial); });
    PlaySoundParams looping;
    looping.Loop = true;
    backend.Play(3, "Assets/Game/Musics/Theme.wav", Sound(), looping, 0.8f);
    EXPECT_TRUE(backend.IsSounding(3));
    EXPECT_NEAR(*backend.MixerVolume(3), 0.8f, 0.01f);
    // Serial 3 loops and would not end by itself. Starting a second music is what ends it.
    backend.Play(4, "Assets/Game/Musics/Other.wav", Sound(), looping, 0.25f);
    EXPECT_TRUE(ended.empty()); // reported by Update, never from inside Play
    backend.Update();
    EXPECT_EQ(ended, std::vector<int>{3});
    EXPECT_FALSE(backend.IsSounding(3));
    EXPECT_TRUE(backend.IsSounding(4));
    EXPECT_NEAR(*backend.MixerVolume(4), 0.25f, 0.01f);
    backend.Stop(4);
    EXPECT_FALSE(backend.IsSounding(4));
}

TEST(SdlSoundBackend, AnUndecodableSoundIsReportedOnceAndEndsAtTheNextUpdate) {
    std::vector<std::string> warnings;
    // Installed before the backend is built, so warnings from its constructor are counted as well.
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) warnings.push_back(message);
    });
    SdlSoundBackend backend(DummyDevice());
    ASSERT_TRUE(backend.HasDevice());
    std::vector<int> ended;
    backend.SetFinishedListener([&](int serial) { ended.push_back(serial); });
    const auto junk = std::make_shared<TextAsset>("this is no sound file");
    backend.Play(5, "Assets/Game/Sounds/Broken.wav", junk, {}, 1.0f);
    // The same broken name a second time: it must not add a second warning, yet serial 6 needs its
    // own end report like serial 5.
    backend.Play(6, "Assets/Game/Sounds/Broken.wav", junk, {}, 1.0f);
    EXPECT_TRUE(ended.empty());
    backend.Update();
    EXPECT_EQ(ended, (std::vector<int>{5, 6}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Assets/Game/Sounds/Broken.wav'"), std::string::npos) << warnings[0];
}

TEST(SdlSoundBackend, WithoutAnAudioDeviceSoundsAreSilentAndTheLogSaysSoOnce) {
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) warnings.push_back(message);
    });
    SdlSoundOptions options;
    options.Driver = "no-such-audio-driver";
    SdlSoundBackend backend(options);
    EXPECT_FALSE(backend.HasDevice());
    // Every call is repeated for three serials, so the single warning counted below covers the
    // constructor and all of these calls together.
    for (int serial = 1; serial <= 3; ++serial) {
        backend.Play(serial, "Assets/Game/Sounds/Beep.wav", Sound(), {}, 1.0f);
        EXPECT_FALSE(backend.IsSounding(serial));
        backend.SetVolume(serial, 0.5f);
        backend.Stop(serial);
        backend.Update();
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("silently"), std::string::npos) << warnings[0];
}

// What the process writes to its standard error (file descriptor 2, where libraries write
// too) while body runs.
template <class Body>
std::string CaptureStandardError(Body body) {
    Testing::TempDir dir;
    const auto file = dir.Path() / "stderr.txt";
    // Text still buffered in stderr belongs to the time before the capture and has to leave
    // through the old descriptor first.
    std::fflush(stderr);
    // A second handle on the original standard error. Without it descriptor 2 could not be put
    // back after the capture.
    const int saved = ::dup(2);
    const int capture = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(saved, 0);
    EXPECT_GE(capture, 0);
    ::dup2(capture, 2);
    ::close(capture);
    body();
    // Flushed while descriptor 2 still points at the file. Later, the buffered rest of body's
    // output would go to the terminal and be missing from the result.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return Testing::ReadFile(file);
}

// SDL's own choice of driver on a machine without a sound card (as in CI) picks ALSA, whose
// library prints "ALSA lib ... cannot find card '0'" lines when asked to open a device: the
// player's terminal shows the game's one line instead.
TEST(SdlSoundBackend, OnAMachineWithoutASoundCardOnlyTheGamesOwnLineIsPrinted) {
    const char* oldDriver = std::getenv("SDL_AUDIODRIVER");
    // Copied before unsetenv, which may invalidate the text getenv points to. Afterwards oldDriver
    // serves only as a null check.
    const std::string keptDriver = oldDriver != nullptr ? oldDriver : "";
    ::unsetenv("SDL_AUDIODRIVER");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER); // earlier tests of this process chose the dummy driver
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) warnings.push_back(message);
    });
    // Carried out of the lambda because GTEST_SKIP returns from the function it stands in, and
    // inside the lambda it would not leave the test.
    bool device = false;
    const std::string printed = CaptureStandardError([&] {
        SdlSoundOptions options;
        options.IsMusic = [](const std::string&) { return false; };
        // Built and destroyed inside the capture, so whatever opening and closing the device
        // prints is caught too.
        SdlSoundBackend backend(options);
        device = backend.HasDevice();
        backend.Play(1, "Assets/Game/Sounds/Beep.wav", Sound(), {}, 1.0f);
    });
    // Restored before the skip below, so later tests in this process find the same driver variable
    // on either path.
    if (oldDriver != nullptr) ::setenv("SDL_AUDIODRIVER", keptDriver.c_str(), 1);
    if (device) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No audio device"), std::string::npos) << warnings[0];
    // The one line on the terminal is the game's own.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("No audio device"), std::string::npos) << printed;
}

TEST(SdlSoundBackend, TheSoundManagerPlaysThroughItAndMutesItsGroup) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sounds");
    Testing::WriteFile(dir.Path() / "Sounds" / "Beep.wav", WaveBytes());
    ResourceLoader resources(dir.Path());
    auto owned = std::make_unique<SdlSoundBackend>(DummyDevice());
    // Ownership moves into the SoundManager below. This reference keeps the backend within reach
    // and is valid only as long as the manager holds it.
    SdlSoundBackend& backend = *owned;
    ASSERT_TRUE(backend.HasDevice());
    SoundManager sounds(resources, std::move(owned));
    // Ends reported by the backend go back to the manager that started the sounds.
    backend.SetFinishedListener([&sounds](int serial) { sounds.OnSoundFinished(serial); });
    sounds.AddSoundGroup("Sound");
    PlaySoundParams params;
    params.Loop = true;
    params.VolumeInSoundGroup = 0.5f;
    const auto serial = sounds.PlaySound("Assets/Game/Sounds/Beep.wav", "Sound", 0, params);
    ASSERT_TRUE(serial);
    EXPECT_FALSE(backend.IsSounding(*serial)); // the asset loads in a later update
    resources.Update();
    ASSERT_TRUE(backend.IsSounding(*serial));
    EXPECT_NEAR(*backend.MixerVolume(*serial), 0.5f, 0.01f);
    sounds.SetGroupMuted("Sound", true);
    EXPECT_NEAR(*backend.MixerVolume(*serial), 0.0f, 0.01f);
    sounds.SetGroupMuted("Sound", false);
    sounds.SetGroupVolume("Sound", 0.5f);
    // The mixer gets the product of both volumes: 0.5 for the sound times 0.5 for the group. The
    // 0.5 before muting shows that a new group starts at full volume.
    EXPECT_NEAR(*backend.MixerVolume(*serial), 0.25f, 0.01f);
    EXPECT_TRUE(sounds.StopSound(*serial));
    EXPECT_FALSE(backend.IsSounding(*serial));
}

} // namespace
} // namespace Vedevuz
