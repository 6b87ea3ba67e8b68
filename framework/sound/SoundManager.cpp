// The sound manager: group state, the loading and playing lists and the backend calls.
#include "framework/sound/SoundManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

namespace {

// Carries each sound through two maps keyed by serial id: PlaySound puts a record in m_Loading and
// queues the asset load, and OnLoaded moves that record to m_Playing and starts the backend.
// Stopping a sound takes its record out, so a load callback that arrives later finds no id and
// does nothing. Volumes are worked out from group and sound state when needed, and group changes
// are pushed to the sounds already playing. Records are removed before the backend is told to
// stop, so a backend may report an end from inside that call.
float ClampVolume(float volume) {
    // std::clamp would hand a NaN back unchanged, because both of its comparisons are false, so
    // NaN is turned into silence first.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

SoundManager::SoundManager(ResourceLoader& resources, std::unique_ptr<ISoundBackend> backend)
    : m_Resources(resources), m_Backend(backend ? std::move(backend) : std::make_unique<SilentSoundBackend>()) {
    m_Spare.Make(kSpareRoom, NameRoom);
}

void SoundManager::Recycle(Record record) { m_Spare.Keep(std::move(record)); }

void SoundManager::OnSoundFinished(int serialId) {
    // An id that is no longer playing, such as one just stopped, is ignored.
    if (auto it = m_Playing.find(serialId); it != m_Playing.end()) Recycle(m_Playing.extract(it));
}

// Removes at most one record, which is enough because OnLoaded calls it after each non-looping
// start: the 17th such sound pushes out the one with the lowest id. Loops are neither counted nor
// removed.
void SoundManager::EndOldestUnended() {
    std::size_t unended = 0;
    for (const auto& entry : m_Playing)
        if (!entry.second.Params.Loop) ++unended;
    if (unended <= kUnendedRoom) return;
    // Serial ids grow with each play: the first non-looping entry is the oldest.
    for (auto it = m_Playing.begin(); it != m_Playing.end(); ++it)
        if (!it->second.Params.Loop) {
            Recycle(m_Playing.extract(it));
            return;
        }
}

void SoundManager::AddSoundGroup(const std::string& name) { m_Groups.emplace(name, Group{}); }

bool SoundManager::IsGroupMuted(const std::string& name) const {
    auto it = m_Groups.find(name);
    return it == m_Groups.end() || it->second.Muted;
}

float SoundManager::GetGroupVolume(const std::string& name) const {
    auto it = m_Groups.find(name);
    return it == m_Groups.end() ? 0.0f : it->second.Volume;
}

void SoundManager::SetGroupMuted(const std::string& name, bool muted) {
    auto it = m_Groups.find(name);
    if (it == m_Groups.end()) {
        Log::Warning("Sound group '" + name + "' does not exist; its mute state is not set");
        return;
    }
    // Muting leaves Volume untouched, so unmuting brings the earlier level back.
    it->second.Muted = muted;
    UpdateGroupVolumes(name);
}

void SoundManager::SetGroupVolume(const std::string& name, float volume) {
    auto it = m_Groups.find(name);
    if (it == m_Groups.end()) {
        Log::Warning("Sound group '" + name + "' does not exist; its volume is not set");
        return;
    }
    it->second.Volume = ClampVolume(volume);
    UpdateGroupVolumes(name);
}

// Loading sounds need no update here, since OnLoaded works out their volume when they start.
void SoundManager::UpdateGroupVolumes(const std::string& groupName) {
    for (const auto& [serial, sound] : m_Playing)
        if (sound.Group == groupName) m_Backend->SetVolume(serial, EffectiveVolume(sound));
}

float SoundManager::EffectiveVolume(const Playing& sound) const {
    auto it = m_Groups.find(sound.Group);
    if (it == m_Groups.end() || it->second.Muted || sound.Params.MuteInSoundGroup) return 0.0f;
    // A group at 0.5 and a sound at 0.8 give 0.4; a sound asking for 1.5 counts as 1, so it cannot
    // exceed its group's volume.
    return it->second.Volume * ClampVolume(sound.Params.VolumeInSoundGroup);
}

std::optional<float> SoundManager::EffectiveVolumeOf(int serialId) const {
    if (auto it = m_Playing.find(serialId); it != m_Playing.end()) return EffectiveVolume(it->second);
    // For a sound still loading, this is the volume it would start with if it began now.
    if (auto it = m_Loading.find(serialId); it != m_Loading.end()) return EffectiveVolume(it->second);
    return std::nullopt;
}

std::optional<int> SoundManager::PlaySound(const std::string& assetName, const std::string& groupName, int loadPriority,
                                           const PlaySoundParams& params, void* userData) {
    if (!HasSoundGroup(groupName)) {
        Log::Warning("Sound '" + assetName + "' not played: sound group '" + groupName + "' does not exist");
        return std::nullopt;
    }
    // The id is taken only after the group check, so a refused play uses up no number.
    const int serialId = m_NextSerial++;
    // A spare record takes the sound, its strings keeping their room.
    Playing& sound = m_Spare.Put(m_Loading, serialId, NameRoom)->second;
    sound.AssetName = assetName;
    sound.Group = groupName;
    sound.Params = params;

    LoadAssetCallbacks callbacks;
    // The callbacks hold the id and not the record, because StopSound may remove the record before
    // the load completes.
    callbacks.Success = [this, serialId](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        OnLoaded(serialId, asset);
    };
    callbacks.Failure = [this, serialId](const std::string&, LoadResourceStatus, const std::string& error, void*) {
        OnLoadFailed(serialId, error);
    };
    m_Resources.LoadAsset(assetName, loadPriority, std::move(callbacks), userData);
    return serialId;
}

// Keep runs only for a sound still wanted: the asset of one cancelled while loading is not kept by
// this call.
void SoundManager::OnLoaded(int serialId, const std::shared_ptr<Asset>& asset) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return; // stopped while loading
    // The record moves from the loading list to the playing one as it is, allocating nothing.
    auto record = m_Loading.extract(it);
    const Playing& sound = record.mapped();
    Keep(sound.AssetName, asset);
    const float volume = EffectiveVolume(sound);
    const PlaySoundParams params = sound.Params;
    // These copies stay valid even when the backend reports the end from inside Play.
    m_PlayingName = sound.AssetName;
    // The record must be in m_Playing before Play, so that an end reported from inside Play finds
    // it and removes it.
    m_Playing.insert(std::move(record));
    m_Backend->Play(serialId, m_PlayingName, asset, params, volume);
    if (!params.Loop && !m_Backend->ReportsEnds()) EndOldestUnended();
}

void SoundManager::Keep(const std::string& assetName, const std::shared_ptr<Asset>& asset) {
    // The loader holds shared assets only weakly, so this strong pointer is what keeps them
    // shared. An asset the loader does not share is skipped, as holding it would save no later
    // read.
    if (m_Kept.find(assetName) == m_Kept.end() && m_Resources.HasLoadedAsset(assetName)) m_Kept.emplace(assetName, asset);
}

void SoundManager::PreloadSound(const std::string& assetName, int loadPriority) {
    LoadAssetCallbacks callbacks;
    callbacks.Success = [this](const std::string& name, const std::shared_ptr<Asset>& asset, float, void*) {
        Keep(name, asset);
    };
    callbacks.Failure = [](const std::string& name, LoadResourceStatus, const std::string& error, void*) {
        Log::Warning("Sound '" + name + "' cannot be preloaded: " + error);
    };
    m_Resources.LoadAsset(assetName, loadPriority, std::move(callbacks));
}

void SoundManager::OnLoadFailed(int serialId, const std::string& error) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return;
    // The message reads the record, so it is built before the record is recycled.
    Log::Warning("Sound '" + it->second.AssetName + "' (group '" + it->second.Group + "', serial " +
                 std::to_string(serialId) + ") cannot play: " + error);
    Recycle(m_Loading.extract(it));
}

bool SoundManager::StopSound(int serialId) {
    if (auto loading = m_Loading.find(serialId); loading != m_Loading.end()) {
        Recycle(m_Loading.extract(loading));
        return true;
    }
    auto it = m_Playing.find(serialId);
    if (it == m_Playing.end()) return false;
    // The record leaves the map first, so an OnSoundFinished call made from inside Stop finds
    // nothing to remove.
    Recycle(m_Playing.extract(it));
    m_Backend->Stop(serialId);
    return true;
}

bool SoundManager::IsLoadingSound(int serialId) const { return m_Loading.count(serialId) != 0; }

bool SoundManager::IsPlaying(int serialId) const { return m_Playing.count(serialId) != 0; }

// The queued loads stay with the loader; their callbacks find no record and return.
void SoundManager::StopAllLoadingSounds() { m_Loading.clear(); }

void SoundManager::StopAllLoadedSounds() {
    std::map<int, Playing> playing;
    // Swapping empties m_Playing before the first Stop, so a backend that reports ends from inside
    // Stop cannot change the map being walked.
    playing.swap(m_Playing);
    for (const auto& entry : playing) m_Backend->Stop(entry.first);
}

} // namespace Vedevuz
