// The player data: a typed read-through cache over the preference store and the named
// operations on the game's keys.
#include "game/progress/PersistentDataComponent.h"

#include "game/base/GameEntry.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"

#include <algorithm>
#include <cstddef>

namespace Vedevuz {

namespace {

// The key pattern with "{0}" (and "{1}") replaced.
std::string FormatKey(std::string pattern, const std::string& first, const std::string& second = {}) {
    // Replaces the first occurrence only; a pattern without the marker stays as it is.
    const auto replace = [&pattern](const std::string& marker, const std::string& value) {
        const std::size_t at = pattern.find(marker);
        if (at != std::string::npos) pattern.replace(at, marker.size(), value);
    };
    // A pattern "a_{0}_{1}" with 3 and 7 becomes "a_3_7". With second left empty, a "{1}" in the
    // pattern is removed.
    replace("{0}", first);
    replace("{1}", second);
    return pattern;
}

std::string FormatKey(const char* pattern, int first) { return FormatKey(std::string(pattern), std::to_string(first)); }

} // namespace

// ---- typed access ----

int PersistentDataComponent::GetIntValue(const std::string& key, int defaultValue) {
    // The cache answers first and the store is asked once per key. A default is cached like a
    // stored value, so the first default given for a key holds for later calls with another
    // default, until the key is set, removed or cleared.
    if (const auto it = m_CachedIntData.find(key); it != m_CachedIntData.end()) return it->second;
    const int value = m_Store.GetInt(key, defaultValue);
    m_CachedIntData[key] = value;
    return value;
}

void PersistentDataComponent::SetIntValue(const std::string& key, int value, bool onlyInMemory) {
    // A memory-only key stays marked until Remove, Clear or ClearKeeping. A later call without the
    // flag writes to the store directly, but Synchronize goes on skipping the key.
    if (onlyInMemory)
        AddOnlyInMemoryKey(key);
    else
        m_Store.SetInt(key, value);
    m_CachedIntData[key] = value;
}

bool PersistentDataComponent::GetBoolValue(const std::string& key, bool defaultValue) {
    if (const auto it = m_CachedBoolData.find(key); it != m_CachedBoolData.end()) return it->second;
    // The store has no bool of its own here: 1 and 0 are written, and a number other than 0 reads
    // as true. The int and bool caches do not see each other's changes, so a key should be used
    // with one type.
    const bool value = m_Store.GetInt(key, defaultValue ? 1 : 0) != 0;
    m_CachedBoolData[key] = value;
    return value;
}

void PersistentDataComponent::SetBoolValue(const std::string& key, bool value, bool onlyInMemory) {
    if (onlyInMemory)
        AddOnlyInMemoryKey(key);
    else
        m_Store.SetInt(key, value ? 1 : 0);
    m_CachedBoolData[key] = value;
}

float PersistentDataComponent::GetFloatValue(const std::string& key, float defaultValue) {
    if (const auto it = m_CachedFloatData.find(key); it != m_CachedFloatData.end()) return it->second;
    const float value = m_Store.GetFloat(key, defaultValue);
    // As with integers, the default of a missing key is cached and answers later reads.
    m_CachedFloatData[key] = value;
    return value;
}

void PersistentDataComponent::SetFloatValue(const std::string& key, float value, bool onlyInMemory) {
    if (onlyInMemory)
        AddOnlyInMemoryKey(key);
    else
        m_Store.SetFloat(key, value);
    m_CachedFloatData[key] = value;
}

std::optional<std::string> PersistentDataComponent::GetStringValue(const std::string& key) {
    auto it = m_CachedStringData.find(key);
    if (it == m_CachedStringData.end()) {
        // A missing key is reported and not cached, unlike in the other getters, so Synchronize
        // cannot create an entry for a string that was merely asked for.
        if (!m_Store.HasKey(key)) return std::nullopt;
        it = m_CachedStringData.emplace(key, m_Store.GetString(key)).first;
    }
    return it->second;
}

void PersistentDataComponent::SetStringValue(const std::string& key, const std::string& value, bool onlyInMemory) {
    if (onlyInMemory)
        AddOnlyInMemoryKey(key);
    else
        m_Store.SetString(key, value);
    m_CachedStringData[key] = value;
}

bool PersistentDataComponent::OnlyCachedInMemory(const std::string& key) const {
    return std::find(m_OnlyInMemoryKeys.begin(), m_OnlyInMemoryKeys.end(), key) != m_OnlyInMemoryKeys.end();
}

void PersistentDataComponent::AddOnlyInMemoryKey(const std::string& key) {
    // The check keeps each key in the list once.
    if (!OnlyCachedInMemory(key)) m_OnlyInMemoryKeys.push_back(key);
}

// Asks the store alone: a value held only in the caches, such as a memory-only one, does not count
// as present.
bool PersistentDataComponent::HasKey(const std::string& key) const { return m_Store.HasKey(key); }

// The key must leave all four caches, since the caller's type is unknown here and a leftover entry
// would be written back by the next Synchronize.
void PersistentDataComponent::Remove(const std::string& key) {
    m_CachedIntData.erase(key);
    m_CachedBoolData.erase(key);
    m_CachedFloatData.erase(key);
    m_CachedStringData.erase(key);
    // Without its mark the key is persisted again when it is next set normally.
    std::erase(m_OnlyInMemoryKeys, key);
    if (m_Store.HasKey(key)) m_Store.DeleteKey(key);
}

void PersistentDataComponent::Clear() {
    m_CachedIntData.clear();
    m_CachedBoolData.clear();
    m_CachedFloatData.clear();
    m_CachedStringData.clear();
    m_OnlyInMemoryKeys.clear();
    m_Store.DeleteAll();
}

// The caches are emptied for kept keys too; those are read again from the store on next use.
// Memory-only values are therefore lost even when kept accepts their key.
void PersistentDataComponent::ClearKeeping(const std::function<bool(const std::string& key)>& kept) {
    m_CachedIntData.clear();
    m_CachedBoolData.clear();
    m_CachedFloatData.clear();
    m_CachedStringData.clear();
    m_OnlyInMemoryKeys.clear();
    for (const std::string& key : m_Store.Keys())
        if (!kept(key)) m_Store.DeleteKey(key);
}

// The setters already write through, so what this adds to the store is mainly the defaults that
// reads have cached. Save is requested only when abnormal is true.
void PersistentDataComponent::Synchronize(bool abnormal) {
    for (const auto& [key, value] : m_CachedIntData)
        if (!OnlyCachedInMemory(key)) m_Store.SetInt(key, value);
    // Bools follow the ints, so a key cached under both types ends with the bool's value.
    for (const auto& [key, value] : m_CachedBoolData)
        if (!OnlyCachedInMemory(key)) m_Store.SetInt(key, value ? 1 : 0);
    for (const auto& [key, value] : m_CachedFloatData)
        if (!OnlyCachedInMemory(key)) m_Store.SetFloat(key, value);
    for (const auto& [key, value] : m_CachedStringData)
        if (!OnlyCachedInMemory(key)) m_Store.SetString(key, value);
    if (abnormal) m_Store.Save(true);
}

// ---- named operations ----

bool PersistentDataComponent::IsFirstOpen() { return GetBoolValue(kFirstOpen, true); }
void PersistentDataComponent::SetFirstOpen(bool value) { SetBoolValue(kFirstOpen, value); }

// True means locked. The default decides for a level without a saved state, and the first one used
// is cached by GetBoolValue.
bool PersistentDataComponent::GetLevelLockState(int levelId, bool defaultValue) {
    return GetBoolValue(FormatKey(kLevelLockState, levelId), defaultValue);
}
void PersistentDataComponent::SetLevelLockState(int levelId, bool value) {
    SetBoolValue(FormatKey(kLevelLockState, levelId), value);
}

bool PersistentDataComponent::GetMaterialLockState(int materialId, bool defaultValue) {
    return GetBoolValue(FormatKey(kMaterialLockState, materialId), defaultValue);
}
void PersistentDataComponent::SetMaterialLockState(int materialId, bool value) {
    SetBoolValue(FormatKey(kMaterialLockState, materialId), value);
}

bool PersistentDataComponent::GetDecorationLockState(int decorationId, bool defaultValue) {
    return GetBoolValue(FormatKey(kDecorationLockState, decorationId), defaultValue);
}
void PersistentDataComponent::SetDecorationLockState(int decorationId, bool value) {
    SetBoolValue(FormatKey(kDecorationLockState, decorationId), value);
}

int PersistentDataComponent::GetCoinCount() { return GetIntValue(kCoinCount, 0); }
void PersistentDataComponent::SetCoinCount(int count) { SetIntValue(kCoinCount, count); }
int PersistentDataComponent::GetDiamondCount() { return GetIntValue(kDiamondCount, 0); }
void PersistentDataComponent::SetDiamondCount(int count) { SetIntValue(kDiamondCount, count); }

// The state belongs to the pair of level and target, so the same target id in two levels has two
// entries; 0 stands for a pair never set.
int PersistentDataComponent::GetTargetState(int levelId, int targetId) {
    return GetIntValue(FormatKey(kTargetState, std::to_string(levelId), std::to_string(targetId)), 0);
}

// Stores the state and, for a value other than 0, opens what the target's reward names. Repeating
// the call opens the same thing again without further effect.
void PersistentDataComponent::SetTargetState(int levelId, int targetId, int value) {
    SetIntValue(FormatKey(kTargetState, std::to_string(levelId), std::to_string(targetId)), value);
    // Going back to 0 changes the state alone; a scene, ingredient or decoration already opened
    // stays open.
    if (value == 0) return;
    const auto* targets = GameEntry::DataTable().GetDataTable<DRTarget>();
    const DRTarget* target = targets != nullptr ? targets->GetDataRow(targetId) : nullptr;
    // Without the table or the row the state is still stored, but nothing is opened.
    if (target == nullptr) return;
    if (target->RewardType() == TargetRewardType::SceneUnlock) SetLevelLockState(target->RewardValue(), false);
    // An ingredient or decoration won through this target becomes usable now (false = open).
    if (target->RewardType() == TargetRewardType::MaterailUnlock) SetMaterialLockState(target->RewardValue(), false);
    if (target->RewardType() == TargetRewardType::DecorationUnlock) SetDecorationLockState(target->RewardValue(), false);
}

// Level 0 stands for the current level: with current level 4, the ids 0 and 4 read the same entry.
int PersistentDataComponent::GetLevelHighestScore(int levelId) {
    const int level = levelId == 0 ? GetCurrentLevel() : levelId;
    return GetIntValue(FormatKey(kLevelHighestScore, level), 0);
}
// Stores the score without comparing it, so a lower one replaces a higher one. Level 0 is not
// translated to the current level as it is in the getter.
void PersistentDataComponent::SetLevelHighestScore(int levelId, int score) {
    SetIntValue(FormatKey(kLevelHighestScore, levelId), score);
}

// A player without saved data starts at level 1.
int PersistentDataComponent::GetCurrentLevel() { return GetIntValue(kCurrentLevel, 1); }
void PersistentDataComponent::SetCurrentLevel(int level) { SetIntValue(kCurrentLevel, level); }

namespace {

// A type without a name gets its number in the key, so it still has an entry of its own.
std::string UsedDecorationKey(DecorationType type) {
    const char* name = DecorationTypeName(type);
    return FormatKey(std::string(PersistentDataComponent::kUsedDecoration),
                     name != nullptr ? std::string(name) : std::to_string(static_cast<int>(type)));
}

// The index of a named type in the kept keys; nullopt for a value without a name.
std::optional<std::size_t> NamedDecorationIndex(DecorationType type) {
    // Conveyor gives index 0. The enumerators from Conveyor to Flag must be consecutive and in the
    // order in which the constructor fills m_UsedDecorationKeys, or a type would read another
    // type's key.
    const int value = static_cast<int>(type);
    if (value < static_cast<int>(DecorationType::Conveyor) || value > static_cast<int>(DecorationType::Flag))
        return std::nullopt;
    return static_cast<std::size_t>(value - static_cast<int>(DecorationType::Conveyor));
}

} // namespace

// The keys of the named types are formatted once here, so that reading the decoration in use
// builds no strings for them.
PersistentDataComponent::PersistentDataComponent(PreferenceStore& store)
    : m_Store(store),
      m_UsedDecorationKeys{UsedDecorationKey(DecorationType::Conveyor), UsedDecorationKey(DecorationType::Package),
                           UsedDecorationKey(DecorationType::Flag)} {}

// Returns a reference to a member key or to built, which the caller supplies so that the reference
// stays valid after the return; built must live as long as the result is used.
const std::string& PersistentDataComponent::UsedDecorationKeyOf(DecorationType type, std::string& built) const {
    if (const std::optional<std::size_t> index = NamedDecorationIndex(type)) return m_UsedDecorationKeys[*index];
    built = UsedDecorationKey(type);
    return built;
}

// The default comes from a key per type and is 0 for other types. The result is cached under the
// used key, so a default key changed after the first read has no effect until the used key is
// removed or the caches are cleared.
int PersistentDataComponent::GetUsedDecoration(DecorationType type) {
    int defaultValue = 0;
    switch (type) {
    case DecorationType::Conveyor: defaultValue = GetIntValue(kDefaultConveyor, 0); break;
    case DecorationType::Package: defaultValue = GetIntValue(kDefaultPackage, 0); break;
    case DecorationType::Flag: defaultValue = GetIntValue(kDefaultFlag, 0); break;
    }
    std::string built;
    return GetIntValue(UsedDecorationKeyOf(type, built), defaultValue);
}
void PersistentDataComponent::SetUsedDecoration(DecorationType type, int id) {
    std::string built;
    SetIntValue(UsedDecorationKeyOf(type, built), id);
}

int PersistentDataComponent::GetUsedHamburgTop() {
    // The inner read supplies the default and runs on each call, even when a top has been chosen.
    return GetIntValue(kUseHamburgTop, GetIntValue(kDefaultHamburgTop, 0));
}
void PersistentDataComponent::SetUsedHamburgTop(int id) { SetIntValue(kUseHamburgTop, id); }

int PersistentDataComponent::GetChallengeTimeLevel() { return GetIntValue(kChallengeTimeLevel, 0); }
void PersistentDataComponent::SetChallengeTimeLevel(int level) { SetIntValue(kChallengeTimeLevel, level); }
int PersistentDataComponent::GetPerfectLevel() { return GetIntValue(kPerfectLevel, 0); }
void PersistentDataComponent::SetPerfectLevel(int level) { SetIntValue(kPerfectLevel, level); }
int PersistentDataComponent::GetOfflineLevel() { return GetIntValue(kOfflineEarningLevel, 0); }
void PersistentDataComponent::SetOfflineLevel(int level) { SetIntValue(kOfflineEarningLevel, level); }
// Starts at 1, which is one of the steps without bonuses in GuideAllowsExtraBonus.
int PersistentDataComponent::GetGuideStep() { return GetIntValue(kGuideStep, 1); }

// Steps 1 to 3 withhold the play-time and perfect-time upgrades; other values, 0 included, allow
// them.
bool PersistentDataComponent::GuideAllowsExtraBonus() {
    const int step = GetGuideStep();
    return step != 1 && step != 2 && step != 3;
}
void PersistentDataComponent::SetGuideStep(int step) { SetIntValue(kGuideStep, step); }
int PersistentDataComponent::GetGuide5FinishedType() { return GetIntValue(kGuide5Type, 0); }
void PersistentDataComponent::SetGuide5FinishedType(int flag) { SetIntValue(kGuide5Type, flag); }

bool PersistentDataComponent::ShouldShowTargetTip() { return GetBoolValue(kShouldShowTargetTip, false); }
// The true argument marks the key as memory-only, so a tip that is still pending is not written to
// the store, by this call or by Synchronize.
void PersistentDataComponent::SetShouldShowTargetTip(bool value) { SetBoolValue(kShouldShowTargetTip, value, true); }

// Without a list all scenes of the table are tested; an empty list is a list and gives an empty
// result. The order of the ids is kept.
std::vector<int> PersistentDataComponent::GetUnlockLevels(const std::optional<std::vector<int>>& levelIds) {
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    std::vector<int> ids;
    if (levelIds) {
        ids = *levelIds;
    } else if (scenes != nullptr) {
        for (const DRScene* scene : scenes->GetAllDataRows()) ids.push_back(scene->Id());
    }
    const DRScene* first = scenes != nullptr ? scenes->MinIdDataRow() : nullptr;
    std::vector<int> unlocked;
    // The scene with the lowest id is open whatever its saved state; others without a saved state
    // count as locked. With scenes 1, 2 and 3 and only 3 unlocked, the result is 1 and 3.
    for (const int id : ids)
        if ((first != nullptr && id == first->Id()) || !GetLevelLockState(id, true)) unlocked.push_back(id);
    return unlocked;
}

// Filters the caller's own list in place and returns that same list, so a caller that needs the
// full list has to copy it first.
std::vector<const DRMaterail*>& PersistentDataComponent::GetUnlockMaterials(std::vector<const DRMaterail*>& orignalList) {
    // Runs from the back so that an erase moves only rows already tested. Three rows are visited
    // as 2, 1, 0, and an empty list never enters the loop.
    for (std::size_t i = orignalList.size(); i-- > 0;) {
        const DRMaterail* row = orignalList[i];
        // Null rows are dropped too. An UnNecessary ingredient is open by default and the others
        // are locked, but a saved lock state overrides either default.
        if (row == nullptr || GetMaterialLockState(row->Id(), row->UnLockType() != UnLockType::UnNecessary))
            orignalList.erase(orignalList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return orignalList;
}

} // namespace Vedevuz
