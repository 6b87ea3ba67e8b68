// Sounds through SDL2_mixer on SDL's dummy audio driver (no sound card needed): chunks and
// music, volumes, stops, the end report, undecodable files, and a machine without a device.
#include "AppTestSupport.h"

#include "backend/audio/SdlSoundBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Vedevuz {
namespace {

// One second of a quiet tone, 16-bit mono PCM WAV.
std::string WaveBytes() {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate;
    std::string data;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        data.push_back(static_cast<char>(v & 0xFF));
        data.push_back(static_cast<char>(v >> 8));
    };
    data += "RIFF";
    u32(36 + samples * 2);
    data += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    data += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 == 0 ? 1000 : 64536));
    return data;
}

std::shared_ptr<Asset> Sound() { return std::make_shared<TextAsset>(WaveBytes()); }

SdlSoundOptions DummyDevice() {
    SdlSoundOptions options;
    options.Driver = "dummy";
    options.IsMusic = [](const std::string& name) { return name.rfind("Assets/Game/Musics/", 0) == 0; };
    return options;
}

TEST(SdlSoundBackend, ChunksPlayStopAndFollowTheirVolume) {
    SdlSoundBackend backend(DummyDevice());
    ASSERT_TRUE(backend.HasDevice());
    std::vector<int> ended;
    backend.SetFinishedListener([&](int serial) { ended.push_back(serial); });
    PlaySoundParams looping;
    looping.Loop = true;
    backend.Play(1, "Assets/Game/Sounds/Beep.wav", Sound(), looping, 0.5f);
    backend.Play(2, "Assets/Game/Sounds/Beep.wav", Sound(), looping, 1.0f);
    EXPECT_TRUE(backend.IsSounding(1));
    EXPECT_TRUE(backend.IsSounding(2));
    ASSERT_TRUE(backend.MixerVolume(1));
    EXPECT_NEAR(*backend.MixerVolume(1), 0.5f, 0.01f);
    backend.SetVolume(1, 0.0f); // muted group
    EXPECT_NEAR(*backend.MixerVolume(1), 0.0f, 0.01f);
    backend.Stop(1);
    EXPECT_FALSE(backend.IsSounding(1));
    EXPECT_TRUE(backend.IsSounding(2));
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
    ScopedLogSink sink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Warning) warnings.push_back(message);
    });
    SdlSoundBackend backend(DummyDevice());
    ASSERT_TRUE(backend.HasDevice());
    std::vector<int> ended;
    backend.SetFinishedListener([&](int serial) { ended.push_back(serial); });
    const auto junk = std::make_shared<TextAsset>("this is no sound file");
    backend.Play(5, "Assets/Game/Sounds/Broken.wav", junk, {}, 1.0f);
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

TEST(SdlSoundBackend, TheSoundManagerPlaysThroughItAndMutesItsGroup) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sounds");
    Testing::WriteFile(dir.Path() / "Sounds" / "Beep.wav", WaveBytes());
    ResourceLoader resources(dir.Path());
    auto owned = std::make_unique<SdlSoundBackend>(DummyDevice());
    SdlSoundBackend& backend = *owned;
    ASSERT_TRUE(backend.HasDevice());
    SoundManager sounds(resources, std::move(owned));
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
    EXPECT_NEAR(*backend.MixerVolume(*serial), 0.25f, 0.01f);
    EXPECT_TRUE(sounds.StopSound(*serial));
    EXPECT_FALSE(backend.IsSounding(*serial));
}

} // namespace
} // namespace Vedevuz
