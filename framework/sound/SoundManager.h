// The sound manager: named groups ("Music", "Sound") with mute and volume, and sounds played
// into a group through a backend. The sound's asset loads first (through the resource loader);
// a sound whose group is unknown or whose asset fails to load does not play. The manager has no
// clock: a sound stays in the playing list until it is stopped or the backend reports its end
// through OnSoundFinished, so a non-looping sound may count as playing after it has ended. With
// a backend that cannot report ends (the silent one), the list keeps the kUnendedRoom newest
// non-looping sounds: an older one counts as ended. The asset of a sound, once loaded, stays with
// the manager for the sound's later plays. The records of sounds that end are kept for the next
// sounds played, so that steady play allocates none.
#pragma once

#include "engine/core/KeptMapNodes.h"
#include "framework/resource/ResourceLoader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

struct PlaySoundParams {
    float Time = 0.0f;
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;
    float VolumeInSoundGroup = 1.0f;
    float FadeInSeconds = 0.0f;
    float Pitch = 1.0f;
    float PanStereo = 0.0f;
    float SpatialBlend = 0.0f;
    float MaxDistance = 100.0f;
};

// Where sounds really play. The silent backend only keeps the bookkeeping.
class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;
    virtual void Play(int serialId, const std::string& assetName, const std::shared_ptr<Asset>& asset,
                      const PlaySoundParams& params, float effectiveVolume) = 0;
    virtual void Stop(int serialId) = 0;
    virtual void SetVolume(int serialId, float effectiveVolume) = 0;
    // Whether the backend reports the end of each sound to OnSoundFinished.
    virtual bool ReportsEnds() const { return true; }
};

class SilentSoundBackend final : public ISoundBackend {
public:
    void Play(int, const std::string&, const std::shared_ptr<Asset>&, const PlaySoundParams&, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool ReportsEnds() const override { return false; }
};

class SoundManager {
public:
    // Non-looping sounds that count as playing at most when the backend reports no ends.
    static constexpr std::size_t kUnendedRoom = 16;
    // Records of ended sounds kept for the next ones; as many are made with the manager, with
    // room in their names, so that sounds up to that many at once (the unended ones, the loops
    // and those loading) make no record.
    static constexpr std::size_t kSpareRoom = 2 * kUnendedRoom;

    SoundManager(ResourceLoader& resources, std::unique_ptr<ISoundBackend> backend);

    // A new group starts unmuted with volume 1; adding an existing group changes nothing.
    void AddSoundGroup(const std::string& name);
    bool HasSoundGroup(const std::string& name) const { return m_Groups.count(name) != 0; }
    // Unknown groups read as muted with volume 0.
    bool IsGroupMuted(const std::string& name) const;
    float GetGroupVolume(const std::string& name) const;
    // Both update the volume of the group's playing sounds through the backend. An unknown group
    // is left alone (logged as a warning). Volumes are clamped to 0..1.
    void SetGroupMuted(const std::string& name, bool muted);
    void SetGroupVolume(const std::string& name, float volume);

    // Returns a serial id (> 0) at once; the sound plays (Backend.Play with the group volume x
    // VolumeInSoundGroup, 0 when the group or the sound is muted) once its asset has loaded in a
    // later update. A failed load is logged as a warning naming the asset; the sound never plays.
    // Returns nullopt when the group does not exist.
    std::optional<int> PlaySound(const std::string& assetName, const std::string& groupName, int loadPriority,
                                 const PlaySoundParams& params, void* userData = nullptr);
    // Reads the sound's asset in a later update without playing it and keeps it as a played
    // sound's asset is kept, so that the sound's first play reads no file. A failed load is
    // logged as a warning naming the asset, as a failed play's is; the sound's plays then load
    // it as before.
    void PreloadSound(const std::string& assetName, int loadPriority);
    // Whether the asset of the name is kept for the sound's plays.
    bool HasKeptAsset(const std::string& assetName) const { return m_Kept.find(assetName) != m_Kept.end(); }
    // Stops a playing sound, or cancels a loading one so that it never starts. False when the id
    // is neither loading nor playing.
    bool StopSound(int serialId);
    bool IsLoadingSound(int serialId) const;
    bool IsPlaying(int serialId) const;
    void StopAllLoadingSounds();
    void StopAllLoadedSounds();
    // For a backend that knows when a sound has ended: takes it out of the playing list.
    void OnSoundFinished(int serialId);
    std::size_t PlayingCount() const { return m_Playing.size(); }
    std::size_t LoadingCount() const { return m_Loading.size(); }
    // The volume a sound plays at now, or nullopt when it is neither loading nor playing.
    std::optional<float> EffectiveVolumeOf(int serialId) const;

private:
    struct Group {
        bool Muted = false;
        float Volume = 1.0f;
    };
    // The room a new record keeps for an asset name (the game's sound names are shorter).
    static constexpr std::size_t kNameRoom = 96;
    struct Playing {
        std::string AssetName;
        std::string Group;
        PlaySoundParams Params;
    };
    using Record = std::map<int, Playing>::node_type;
    // Room for a long name in a new record: as a spare it then takes the name of any later sound
    // in place, whatever sound it carried before.
    static void NameRoom(Playing& sound) { sound.AssetName.reserve(kNameRoom); }
    float EffectiveVolume(const Playing& sound) const;
    // Keeps the record of a sound that is over for a later PlaySound (up to kSpareRoom).
    void Recycle(Record record);
    // With a backend that reports no ends: the oldest non-looping sound past kUnendedRoom ends.
    void EndOldestUnended();
    void OnLoaded(int serialId, const std::shared_ptr<Asset>& asset);
    void OnLoadFailed(int serialId, const std::string& error);
    // Keeps the asset of a sound when the loader shares it (so that later loads read no file).
    void Keep(const std::string& assetName, const std::shared_ptr<Asset>& asset);
    void UpdateGroupVolumes(const std::string& groupName);

    ResourceLoader& m_Resources;
    std::unique_ptr<ISoundBackend> m_Backend;
    std::map<std::string, Group> m_Groups;
    std::map<int, Playing> m_Loading;
    std::map<int, Playing> m_Playing;
    // The assets of the sounds played that the loader shares (text assets), kept so that it goes
    // on sharing them: a sound played again reads and decodes no file.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> m_Kept;
    std::string m_PlayingName; // the name handed to the backend, kept for its capacity
    KeptMapNodes<std::map<int, Playing>> m_Spare{kSpareRoom};
    int m_NextSerial = 1;
};

} // namespace Vedevuz
