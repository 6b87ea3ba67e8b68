// Playing music and sounds by their table ids, and the mute and volume of the sound groups
// (kept in the settings under "Setting.<group>Muted" / "Setting.<group>Volume").
#pragma once

#include <optional>
#include <string>

namespace Vedevuz {

class SoundExtension {
public:
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSoundGroup = "Sound";

    // Stops the current music and plays the music of the DRMusic row (looped); nullopt and
    // nothing played when there is no such row.
    static std::optional<int> PlayMusic(int musicId, void* userData = nullptr);
    static void StopMusic();
    // Plays the sound of the DRSound row with the row's priority, loop, volume and spatial blend;
    // nullopt when there is no such row. bindingEntity: the entity the sound follows, if any.
    static std::optional<int> PlaySound(int soundId, const void* bindingEntity = nullptr, void* userData = nullptr);
    // Reads the sound of the DRSound row ahead of its first play (SoundManager::PreloadSound);
    // false when there is no such row.
    static bool PreloadSound(int soundId);

    // An empty or unknown group reads as muted with volume 0.
    static bool IsMuted(const std::string& soundGroupName);
    static float GetVolume(const std::string& soundGroupName);
    static void Mute(const std::string& soundGroupName, bool mute);
    static void SetVolume(const std::string& soundGroupName, float volume);

    static std::optional<int> CurrentMusicSerialId() { return s_MusicSerialId; }
    // Forgets the remembered music (a new game context).
    static void Reset() { s_MusicSerialId.reset(); }

private:
    static inline std::optional<int> s_MusicSerialId;
};

} // namespace Vedevuz
