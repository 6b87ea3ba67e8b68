// SDL2_mixer playback with the bookkeeping of which serial id owns which channel.
#include "backend/audio/SdlSoundBackend.h"

#include "backend/render/SdlHandles.h"
#include "backend/render/SdlSubsystems.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Vedevuz {

namespace {

// OwnerOf has this many entries and the mixer is told to allocate as many, so a channel number
// below it is a valid index.
constexpr int kChannels = 32;

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.5 is cut to 128. The negated
// comparison also sends NaN to 0.
int MixerLevel(float volume) {
    if (!(volume > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

// One of Chunk and Music is set. Members are destroyed in reverse order, so the music is freed
// before the bytes it reads from; keep Bytes first.
struct DecodedSound {
    std::shared_ptr<Asset> Bytes; // music streams read from these bytes while playing
    ChunkHandle Chunk;
    MusicHandle Music;
};

} // namespace

// ChannelOf and OwnerOf mirror each other and must change together. Serial id 0 means nobody, both
// for a channel and for the music.
struct SdlSoundBackend::Impl {
    SdlSoundOptions Options;
    std::unique_ptr<SdlSubsystems> Subsystems;
    bool Device = false;
    std::map<std::string, DecodedSound> Sounds;
    std::set<std::string> Undecodable; // reported already
    std::map<int, int> ChannelOf;      // serial id → mixing channel
    std::vector<int> OwnerOf = std::vector<int>(kChannels, 0); // channel → serial id (0: none)
    int MusicSerial = 0;
    // Serial ids whose sound is over, held back until Update reports them.
    std::vector<int> Ended;

    const DecodedSound* Decode(const std::string& assetName, const std::shared_ptr<Asset>& asset, bool music);
    void EndChannelOwner(int channel);
};

SdlSoundBackend::SdlSoundBackend(SdlSoundOptions options) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->Options = std::move(options);
    // SDL reads the driver hint when the audio subsystem starts, so it has to be set before
    // Subsystems is created.
    if (!m_Impl->Options.Driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, m_Impl->Options.Driver.c_str(), SDL_HINT_OVERRIDE);
    std::string reason;
    try {
        m_Impl->Subsystems = std::make_unique<SdlSubsystems>(SdlSubsystems::Audio);
        // A driver that lists no output device (ALSA on a machine without a sound card) is not
        // asked to open one: the sound library would print its own errors on the terminal.
        const char* driver = SDL_GetCurrentAudioDriver();
        // Only a count of exactly 0 rules the device out. SDL returns -1 when it cannot list the
        // devices, and opening the default one may still work then.
        if (SDL_GetNumAudioDevices(0) == 0) {
            reason = std::string("SDL's ") + (driver != nullptr ? driver : "audio") + " driver lists no output device";
        } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            m_Impl->Device = true;
            Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
            Mix_AllocateChannels(kChannels);
        } else {
            reason = Mix_GetError();
        }
    } catch (const std::exception& error) {
        reason = error.what();
    }
    if (!m_Impl->Device) {
        Log::Warning("No audio device (" + reason + "): sounds play silently");
        m_Impl->Subsystems.reset();
    }
}

SdlSoundBackend::~SdlSoundBackend() {
    if (m_Impl->Device) {
        // Playback stops first, then the decoded sounds are freed while the mixer is still open,
        // and only then is it closed. The SDL audio subsystem goes last, with m_Impl.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        m_Impl->Sounds.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
}

bool SdlSoundBackend::HasDevice() const { return m_Impl->Device; }

const DecodedSound* SdlSoundBackend::Impl::Decode(const std::string& assetName, const std::shared_ptr<Asset>& asset, bool music) {
    // Results are kept by asset name alone, so music matters only on the first decode of a name.
    // Failures are remembered too, so each is logged once and not tried again.
    auto found = Sounds.find(assetName);
    if (found != Sounds.end()) return &found->second;
    if (Undecodable.count(assetName) != 0) return nullptr;
    auto fail = [&](const std::string& why) -> const DecodedSound* {
        Undecodable.insert(assetName);
        Log::Warning("Sound '" + assetName + "' cannot play: " + why);
        return nullptr;
    };
    const auto* bytes = dynamic_cast<const TextAsset*>(asset.get());
    if (bytes == nullptr) return fail("the asset holds no sound file bytes");
    const std::string& data = bytes->Text();
    if (data.empty()) return fail("the file is empty");
    // The stream reads the asset's bytes in place, without a copy. The 1 passed to the loaders
    // below makes them close the stream, on failure as well.
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (stream == nullptr) return fail(SDL_GetError());
    DecodedSound sound;
    sound.Bytes = asset;
    if (music) {
        sound.Music.reset(Mix_LoadMUS_RW(stream, 1));
        if (!sound.Music) return fail(Mix_GetError());
    } else {
        sound.Chunk.reset(Mix_LoadWAV_RW(stream, 1));
        if (!sound.Chunk) return fail(Mix_GetError());
    }
    // Elements of a std::map stay where they are when others are added, so the returned pointer
    // outlives later decodes.
    return &Sounds.emplace(assetName, std::move(sound)).first->second;
}

// Frees the channel in both tables and notes its sound as ended. A channel without an owner is
// left alone, so nothing is reported twice.
void SdlSoundBackend::Impl::EndChannelOwner(int channel) {
    const int owner = OwnerOf[static_cast<std::size_t>(channel)];
    if (owner == 0) return;
    OwnerOf[static_cast<std::size_t>(channel)] = 0;
    ChannelOf.erase(owner);
    Ended.push_back(owner);
}

void SdlSoundBackend::Play(int serialId, const std::string& assetName, const std::shared_ptr<Asset>& asset,
                           const PlaySoundParams& params, float effectiveVolume) {
    if (!m_Impl->Device) return;
    const bool music = m_Impl->Options.IsMusic && m_Impl->Options.IsMusic(assetName);
    const DecodedSound* sound = m_Impl->Decode(assetName, asset, music);
    if (sound == nullptr) {
        // A sound that cannot start still counts as ended, but the report waits for Update and
        // does not come from inside Play.
        m_Impl->Ended.push_back(serialId);
        return;
    }
    const int fadeMs = params.FadeInSeconds > 0.0f ? static_cast<int>(std::lround(params.FadeInSeconds * 1000.0f)) : 0;
    const int loops = params.Loop ? -1 : 0;
    if (music) {
        // The mixer plays one piece of music at a time, so the new one ends the old. The serial is
        // cleared first and set again only after a successful start.
        if (m_Impl->MusicSerial != 0) m_Impl->Ended.push_back(m_Impl->MusicSerial);
        m_Impl->MusicSerial = 0;
        Mix_VolumeMusic(MixerLevel(effectiveVolume));
        const int result = fadeMs > 0 ? Mix_FadeInMusic(sound->Music.get(), loops, fadeMs) : Mix_PlayMusic(sound->Music.get(), loops);
        if (result != 0) {
            Log::Warning("Music '" + assetName + "' cannot play: " + Mix_GetError());
            m_Impl->Ended.push_back(serialId);
            return;
        }
        // The position can be set only on music that is already playing, hence after the start.
        if (params.Time > 0.0f) Mix_SetMusicPosition(static_cast<double>(params.Time));
        m_Impl->MusicSerial = serialId;
        return;
    }
    // Channel -1 asks the mixer for the first free one.
    const int channel = fadeMs > 0 ? Mix_FadeInChannel(-1, sound->Chunk.get(), loops, fadeMs)
                                   : Mix_PlayChannel(-1, sound->Chunk.get(), loops);
    if (channel < 0 || channel >= kChannels) {
        m_Impl->Ended.push_back(serialId); // every channel busy: the sound is dropped
        return;
    }
    // The mixer may reuse a channel whose sound ran out before Update noticed. Its old owner must
    // go first, or a later Stop with the old serial id would halt the new sound.
    m_Impl->EndChannelOwner(channel);
    m_Impl->OwnerOf[static_cast<std::size_t>(channel)] = serialId;
    m_Impl->ChannelOf[serialId] = channel;
    Mix_Volume(channel, MixerLevel(effectiveVolume));
    const float pan = std::clamp(params.PanStereo, -1.0f, 1.0f);
    if (pan != 0.0f) {
        // Panning only lowers the far side: 0.5 gives left 128 and right 255, and -1 gives left
        // 255 and right 0.
        const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
        const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
        Mix_SetPanning(channel, left, right);
    } else {
        // Full level on both sides takes panning off the channel.
        Mix_SetPanning(channel, 255, 255);
    }
}

// A sound stopped here is not added to Ended, so stopping it causes no finished report. Its
// records are removed before the halt, and Update finds no owner to report.
void SdlSoundBackend::Stop(int serialId) {
    if (!m_Impl->Device) return;
    if (serialId != 0 && serialId == m_Impl->MusicSerial) {
        m_Impl->MusicSerial = 0;
        Mix_HaltMusic();
        return;
    }
    auto found = m_Impl->ChannelOf.find(serialId);
    if (found == m_Impl->ChannelOf.end()) return;
    const int channel = found->second;
    m_Impl->ChannelOf.erase(found);
    m_Impl->OwnerOf[static_cast<std::size_t>(channel)] = 0;
    Mix_HaltChannel(channel);
}

void SdlSoundBackend::SetVolume(int serialId, float effectiveVolume) {
    if (!m_Impl->Device) return;
    // Without the test for 0, serial id 0 would match the music slot while no music plays.
    if (serialId != 0 && serialId == m_Impl->MusicSerial) {
        Mix_VolumeMusic(MixerLevel(effectiveVolume));
        return;
    }
    auto found = m_Impl->ChannelOf.find(serialId);
    if (found != m_Impl->ChannelOf.end()) Mix_Volume(found->second, MixerLevel(effectiveVolume));
}

bool SdlSoundBackend::IsSounding(int serialId) const {
    if (!m_Impl->Device || serialId == 0) return false;
    if (serialId == m_Impl->MusicSerial) return Mix_PlayingMusic() != 0;
    auto found = m_Impl->ChannelOf.find(serialId);
    return found != m_Impl->ChannelOf.end() && Mix_Playing(found->second) != 0;
}

std::optional<float> SdlSoundBackend::MixerVolume(int serialId) const {
    if (!IsSounding(serialId)) return std::nullopt;
    // A level of -1 asks for the volume without changing it. IsSounding has just found the serial
    // id, so at() cannot throw.
    const int volume = serialId == m_Impl->MusicSerial ? Mix_VolumeMusic(-1) : Mix_Volume(m_Impl->ChannelOf.at(serialId), -1);
    return static_cast<float>(volume) / static_cast<float>(MIX_MAX_VOLUME);
}

// Ends are found by polling, so m_Finished runs on the caller's thread and not on the mixer's.
void SdlSoundBackend::Update() {
    if (m_Impl->Device) {
        for (int channel = 0; channel < kChannels; ++channel)
            if (m_Impl->OwnerOf[static_cast<std::size_t>(channel)] != 0 && Mix_Playing(channel) == 0)
                m_Impl->EndChannelOwner(channel);
        if (m_Impl->MusicSerial != 0 && Mix_PlayingMusic() == 0) {
            m_Impl->Ended.push_back(m_Impl->MusicSerial);
            m_Impl->MusicSerial = 0;
        }
    }
    std::vector<int> ended;
    // The list is swapped out before the calls, because m_Finished may start sounds that add to
    // Ended; those are reported by the next Update. With no m_Finished set, the noted ends are
    // dropped.
    ended.swap(m_Impl->Ended);
    if (m_Finished)
        for (int serial : ended) m_Finished(serial);
}

} // namespace Vedevuz
