// The single owner of the player's saved state: every key of the player data, a typed
// read-through cache in front of the preference store, and keys kept in memory only.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "game/base/DataEnums.h"
#include "game/data/ILockStateStore.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

class DRMaterail;

class PersistentDataComponent final : public ILockStateStore {
public:
    // Keys of the player data; {0} and {1} stand for the decimal form of an id (for
    // "UsedDecoration_{0}", the name of the decoration type).
    static constexpr const char* kFirstOpen = "FirstOpen";
    static constexpr const char* kLevelLockState = "Level_{0}";
    static constexpr const char* kMaterialLockState = "Material_{0}";
    static constexpr const char* kDecorationLockState = "Decoration_{0}";
    static constexpr const char* kCoinCount = "CoinCount";
    static constexpr const char* kDiamondCount = "DiamondCount";
    static constexpr const char* kTargetState = "Level_{0}_Target_{1}_State";
    static constexpr const char* kLevelHighestScore = "Level_{0}_Highest_Score";
    static constexpr const char* kCurrentLevel = "CurrentLevel";
    static constexpr const char* kUsedDecoration = "UsedDecoration_{0}";
    static constexpr const char* kUseHamburgTop = "UseHamburgTop";
    static constexpr const char* kDefaultConveyor = "Default_Conveyor";
    static constexpr const char* kDefaultPackage = "Default_Package";
    static constexpr const char* kDefaultFlag = "Defalut_Flag";
    static constexpr const char* kDefaultHamburgTop = "Default_HamburgTop";
    static constexpr const char* kChallengeTimeLevel = "Challenge_TimeLevel";
    static constexpr const char* kPerfectLevel = "Perfect_Level";
    static constexpr const char* kOfflineEarningLevel = "Offline_EarningLevel";
    static constexpr const char* kGuideStep = "Guide_Step";
    static constexpr const char* kGuide5Type = "Guide5_Type";
    static constexpr const char* kShouldShowTargetTip = "ShouldShowTargetTip";

    explicit PersistentDataComponent(PreferenceStore& store);

    // Typed access through the cache. A read of a key not yet cached reads the store with the
    // given default and caches the result, so the first default of a run stays for the run.
    // A write goes to the store at once unless onlyInMemory (which marks the key for the run),
    // and to the cache. Flags are stored as 1 and 0; any non-zero integer reads as true.
    int GetIntValue(const std::string& key, int defaultValue);
    void SetIntValue(const std::string& key, int value, bool onlyInMemory = false);
    bool GetBoolValue(const std::string& key, bool defaultValue);
    void SetBoolValue(const std::string& key, bool value, bool onlyInMemory = false);
    float GetFloatValue(const std::string& key, float defaultValue);
    void SetFloatValue(const std::string& key, float value, bool onlyInMemory = false);
    std::optional<std::string> GetStringValue(const std::string& key);
    void SetStringValue(const std::string& key, const std::string& value, bool onlyInMemory = false);
    bool OnlyCachedInMemory(const std::string& key) const;
    void AddOnlyInMemoryKey(const std::string& key);
    // Whether the store holds key (the cache is not consulted).
    bool HasKey(const std::string& key) const;
    // Forgets key in every cache and the in-memory list and deletes it from the store.
    void Remove(const std::string& key);
    // Empties the caches and the in-memory list and deletes every key of the store (settings too).
    void Clear();
    // Empties the caches and the in-memory list and deletes every key of the store that kept
    // does not accept. The store is not saved here.
    void ClearKeeping(const std::function<bool(const std::string& key)>& kept);
    // Writes every cached value that is not in-memory to the store (ints, flags, floats, texts in
    // that order); abnormal also saves the store's file now.
    void Synchronize(bool abnormal);

    // Named operations.
    bool IsFirstOpen();
    void SetFirstOpen(bool value = false);
    bool GetLevelLockState(int levelId, bool defaultValue);
    void SetLevelLockState(int levelId, bool value);
    bool GetMaterialLockState(int materialId, bool defaultValue);
    void SetMaterialLockState(int materialId, bool value) override;
    bool GetDecorationLockState(int decorationId, bool defaultValue);
    void SetDecorationLockState(int decorationId, bool value) override;
    int GetCoinCount();
    void SetCoinCount(int count);
    int GetDiamondCount();
    void SetDiamondCount(int count);
    int GetTargetState(int levelId, int targetId);
    // When value is non-zero, also unlocks what the target rewards: the scene of a SceneUnlock,
    // the ingredient of a MaterailUnlock, the decoration of a DecorationUnlock.
    void SetTargetState(int levelId, int targetId, int value);
    // levelId 0 reads the current level's score.
    int GetLevelHighestScore(int levelId);
    void SetLevelHighestScore(int levelId, int score);
    int GetCurrentLevel();
    void SetCurrentLevel(int level);
    // Default: the value under "Default_Conveyor", "Default_Package" or "Defalut_Flag"; 0 for
    // any other type.
    int GetUsedDecoration(DecorationType type);
    void SetUsedDecoration(DecorationType type, int id);
    int GetUsedHamburgTop();
    void SetUsedHamburgTop(int id);
    int GetChallengeTimeLevel();
    void SetChallengeTimeLevel(int level);
    int GetPerfectLevel();
    void SetPerfectLevel(int level);
    int GetOfflineLevel();
    void SetOfflineLevel(int level);
    int GetGuideStep();
    // True when the tutorial no longer holds back bonuses: the guide step is not 1, 2 or 3.
    // The guide's GetExtarBonus and the bonus formulas both read this one rule.
    bool GuideAllowsExtraBonus();
    void SetGuideStep(int step);
    int GetGuide5FinishedType();
    void SetGuide5FinishedType(int flag);
    bool ShouldShowTargetTip();
    // Kept in memory only: false again in every run.
    void SetShouldShowTargetTip(bool value);
    // The ids among levelIds (all scene ids in file order when nullopt), in their order, that
    // are the smallest scene id or unlocked (lock flag read with default true).
    std::vector<int> GetUnlockLevels(const std::optional<std::vector<int>>& levelIds);
    // Removes the locked ingredients (lock flag default: UnLockType != UnNecessary) and null
    // entries from the list, keeping the order, and returns the same list.
    std::vector<const DRMaterail*>& GetUnlockMaterials(std::vector<const DRMaterail*>& orignalList);

private:
    // The key of the decoration in use of the type: a kept one for a named type, else built
    // into built.
    const std::string& UsedDecorationKeyOf(DecorationType type, std::string& built) const;

    PreferenceStore& m_Store;
    std::map<std::string, int> m_CachedIntData;
    std::map<std::string, bool> m_CachedBoolData;
    std::map<std::string, float> m_CachedFloatData;
    std::map<std::string, std::string> m_CachedStringData;
    std::vector<std::string> m_OnlyInMemoryKeys;
    // "UsedDecoration_Conveyor", "_Package", "_Flag", built once: a burger's score reads two of
    // them, and a key built there would be built at every burger.
    std::array<std::string, 3> m_UsedDecorationKeys;
};

} // namespace Vedevuz
