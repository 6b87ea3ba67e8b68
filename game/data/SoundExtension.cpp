/*
 * Turns table ids into calls on the sound manager: a row is looked up in the music or sound table,
 * its values are copied into play parameters, and the manager plays the asset. Music differs from
 * sounds in that its serial id is remembered in a static field, so that the next PlayMusic or
 * StopMusic can end it. The group functions share one guard against empty and unknown names.
 * Changes to mute and volume go to the manager first and are then saved in the settings.
 */
#include "game/data/SoundExtension.h"

#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"

namespace Vedevuz {

namespace {
// The pattern must contain {0}: without it find returns npos and replace throws std::out_of_range.
// Only the first {0} is replaced, so "Setting.{0}Muted" with the group Music gives
// "Setting.MusicMuted".
std::string GroupSettingKey(const char* pattern, const std::string& group) {
    std::string key = pattern;
    key.replace(key.find("{0}"), 3, group);
    return key;
}
} // namespace

std::optional<int> SoundExtension::PlayMusic(int musicId, void* userData) {
    // Stops the old music before the row is looked up, so an unknown id leaves silence and not the
    // previous music. It must also come before the new serial id overwrites the old one, which is
    // needed for the stop.
    StopMusic();
    const auto* table = GameEntry::DataTable().GetDataTable<DRMusic>();
    const DRMusic* row = table != nullptr ? table->GetDataRow(musicId) : nullptr;
    if (row == nullptr) return std::nullopt;
    PlaySoundParams params;
    params.Loop = true;
    params.Priority = 64;
    params.VolumeInSoundGroup = 1.0f;
    params.FadeInSeconds = 0.0f;
    params.SpatialBlend = 0.0f;
    s_MusicSerialId = GameEntry::Sound().PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), kMusicGroup,
                                                   Constant::AssetPriority::MusicAsset, params, userData);
    return s_MusicSerialId;
}

void SoundExtension::StopMusic() {
    if (!s_MusicSerialId) return;
    GameEntry::Sound().StopSound(*s_MusicSerialId);
    // Forgetting the id makes a second StopMusic do nothing.
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(int soundId, const void* /*bindingEntity*/, void* userData) {
    // A table that is not loaded is treated like a missing row.
    const auto* table = GameEntry::DataTable().GetDataTable<DRSound>();
    const DRSound* row = table != nullptr ? table->GetDataRow(soundId) : nullptr;
    if (row == nullptr) return std::nullopt;
    PlaySoundParams params;
    params.Priority = row->Priority();
    params.Loop = row->Loop();
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = row->SpatialBlend();
    params.MaxDistance = row->MaxDistance();
    // Sounds are not positioned in this game, so a binding entity changes nothing audible.
    return GameEntry::Sound().PlaySound(row->SoundAsset(), kSoundGroup,
                                        Constant::AssetPriority::SoundAsset, params, userData);
}

bool SoundExtension::PreloadSound(int soundId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRSound>();
    const DRSound* row = table != nullptr ? table->GetDataRow(soundId) : nullptr;
    if (row == nullptr) return false;
    // Uses the same asset name as PlaySound but its own loading priority.
    GameEntry::Sound().PreloadSound(row->SoundAsset(), Constant::AssetPriority::PreloadAsset);
    return true;
}

bool SoundExtension::IsMuted(const std::string& soundGroupName) {
    if (soundGroupName.empty() || !GameEntry::Sound().HasSoundGroup(soundGroupName)) return true;
    return GameEntry::Sound().IsGroupMuted(soundGroupName);
}

float SoundExtension::GetVolume(const std::string& soundGroupName) {
    if (soundGroupName.empty() || !GameEntry::Sound().HasSoundGroup(soundGroupName)) return 0.0f;
    return GameEntry::Sound().GetGroupVolume(soundGroupName);
}

void SoundExtension::Mute(const std::string& soundGroupName, bool mute) {
    // An unknown group returns before the settings are touched, so no key is ever written for a
    // group the manager does not have.
    if (soundGroupName.empty() || !GameEntry::Sound().HasSoundGroup(soundGroupName)) return;
    GameEntry::Sound().SetGroupMuted(soundGroupName, mute);
    GameEntry::Setting().SetBool(GroupSettingKey(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
    // Saved on every call, so a caller that sends many changes, such as a dragged slider, causes a
    // save for each.
    GameEntry::Setting().Save();
}

void SoundExtension::SetVolume(const std::string& soundGroupName, float volume) {
    if (soundGroupName.empty() || !GameEntry::Sound().HasSoundGroup(soundGroupName)) return;
    GameEntry::Sound().SetGroupVolume(soundGroupName, volume);
    GameEntry::Setting().SetFloat(GroupSettingKey(Constant::Setting::SoundGroupVolume, soundGroupName), volume);
    GameEntry::Setting().Save();
}

} // namespace Vedevuz
