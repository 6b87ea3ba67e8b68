// Sounds through SDL2_mixer: music assets stream on the music channel (one at a time), other
// sounds play as chunks on mixing channels. Without an audio device every sound plays silently
// and the log says so once; a driver that lists no output device is not asked to open one, so
// the sound library prints nothing of its own (ALSA's "cannot find card" lines).
#pragma once

#include "framework/sound/SoundManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vedevuz {

struct SdlSoundOptions {
    // True for assets that stream as music (the program passes its music folder test).
    std::function<bool(const std::string& assetName)> IsMusic;
    // SDL's audio driver to use; empty: SDL's own choice (or $SDL_AUDIODRIVER).
    std::string Driver;
};

class SdlSoundBackend final : public ISoundBackend {
public:
    explicit SdlSoundBackend(SdlSoundOptions options);
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    // The asset's bytes are those of a TextAsset (the loader's default for sound files). A
    // sound that cannot be decoded is logged as a warning, once per asset, and stays silent.
    void Play(int serialId, const std::string& assetName, const std::shared_ptr<Asset>& asset,
              const PlaySoundParams& params, float effectiveVolume) override;
    void Stop(int serialId) override;
    void SetVolume(int serialId, float effectiveVolume) override;

    // Once per frame on the main thread: tells the listener of every sound that has ended
    // (never from inside Play, so the sound manager is not changed under its feet).
    void Update();
    void SetFinishedListener(std::function<void(int serialId)> listener) { m_Finished = std::move(listener); }

    bool HasDevice() const;
    // The sound is sounding now (false on a machine without an audio device).
    bool IsSounding(int serialId) const;
    // The mixer's volume of a sounding sound, 0..1; nullopt when it is not sounding.
    std::optional<float> MixerVolume(int serialId) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::function<void(int)> m_Finished;
};

} // namespace Vedevuz
