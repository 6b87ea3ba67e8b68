// Target evaluation over the "Target" table and the player-data effects of unlocking.
#include "game/progress/TargetHelper.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "game/base/GameEntry.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/data/IUnlockable.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

namespace {

// The scene's targets in table order; empty without a "Target" table.
std::vector<const DRTarget*> TargetsInTableOrder(int sceneId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRTarget>();
    if (table == nullptr) return {};
    // The pointers are borrowed from the table: a caller may sort or filter the vector freely but
    // must not delete the rows.
    return table->GetDataRows([sceneId](const DRTarget& target) { return target.SceneId() == sceneId; });
}

// Whether the condition cell holds a type and an integer threshold; logs the target otherwise.
bool ConditionReadable(const DRTarget& target) {
    const std::vector<std::string> parts = SplitText(target.condition(), ',');
    // The size test comes first, so that parts[1] is not read from a cell with a single part.
    // "2,500" passes, while "2" and "2,abc" go on to the log; parts after the second are ignored.
    if (parts.size() >= 2 && TryParseInt(parts[0]) && TryParseInt(parts[1])) return true;
    Log::Error("Data table 'Target' row " + std::to_string(target.Id()) + " (scene " + std::to_string(target.SceneId()) +
               "): condition '" + target.condition() + "' is not \"type,value\" with two integers; the target is never reached");
    return false;
}

PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

// The purchase shared by ingredients and decorations; table names the item's table in messages.
UnlockResult Buy(const IUnlockable& item, bool locked, std::optional<int> price, const char* table) {
    // Every refusal comes before the payment, so a refused purchase takes nothing, and buying an
    // open item a second time costs nothing.
    if (!locked) return UnlockResult::AlreadyUnlocked;
    const std::string what = std::string("Data table '") + table + "' row " + std::to_string(item.GetItemId());
    const Vedevuz::UnLockType type = item.UnLockType();
    if (type != UnLockType::GoldenUnlock && type != UnLockType::DiamondUnlock) {
        Log::Error(what + ": UnLockType " + std::to_string(static_cast<int>(type)) +
                   " is not sold for coins or diamonds; nothing is bought");
        return UnlockResult::NotForSale;
    }
    // An absent price is told apart from 0: a price of 0 passes and the item opens for nothing. A
    // negative one must stop here, because any balance of 0 or more would pass the test below.
    if (!price || *price < 0) {
        Log::Error(what + ": the unlock price is " + (price ? std::to_string(*price) : std::string("absent")) +
                   "; nothing is bought");
        return UnlockResult::NotForSale;
    }
    // Only two types get this far, so one flag picks both the balance to read and the currency to
    // reduce; the two must stay matched.
    const bool diamonds = type == UnLockType::DiamondUnlock;
    const int balance = diamonds ? Data().GetDiamondCount() : Data().GetCoinCount();
    // A balance equal to the price is enough: 100 coins buy an item at 100, 99 do not.
    if (balance < *price) return UnlockResult::NotEnoughCurrency;
    if (diamonds)
        GameEntry::GameCurrency().ReduceDiamonds(*price);
    else
        GameEntry::GameCurrency().ReduceCoins(*price);
    // Unlocking goes through the IUnlockable interface, so this one path serves ingredients and
    // decorations alike.
    TargetHelper::UnlockItem(item);
    return UnlockResult::Unlocked;
}

} // namespace

std::vector<const DRTarget*> TargetHelper::GetTargets(int sceneId) {
    std::vector<const DRTarget*> targets = TargetsInTableOrder(sceneId);
    // Sorts pointers in the vector made for this call, so the table's own row order stays as it
    // is.
    std::stable_sort(targets.begin(), targets.end(), [](const DRTarget* a, const DRTarget* b) { return a->Id() < b->Id(); });
    return targets;
}

std::vector<const DRTarget*> TargetHelper::GetCurChallengeFinishedTargets(int sceneId, int totalScore) {
    std::vector<const DRTarget*> finished;
    for (const DRTarget* target : GetTargets(sceneId)) {
        // This check must come before the threshold is compared, because an unreadable cell has no
        // threshold to compare with.
        if (!ConditionReadable(*target)) continue;
        if (target->ConditionType() == TargetConditionType::CountCondition) continue;
        // A state above 0 was stored by an earlier call, so playing the scene again does not
        // report the same target twice.
        if (Data().GetTargetState(sceneId, target->Id()) > 0) continue;
        // Meeting the threshold exactly counts. With thresholds 100, 200 and 300 and a score of
        // 200, the first two are returned and stored, and the third stays open for a later level.
        if (totalScore < target->ConditionValue()) continue;
        finished.push_back(target);
        // Also opens the scene that a SceneUnlock reward names, before any screen shows it.
        Data().SetTargetState(sceneId, target->Id(), 1);
    }
    return finished;
}

const DRTarget* TargetHelper::GetCurrentTargetInLevel(int level) {
    std::vector<const DRTarget*> targets = TargetsInTableOrder(level);
    // Besides the log, this return protects targets.back() below, which needs at least one
    // element.
    if (targets.empty()) {
        Log::Error("Scene " + std::to_string(level) + " has no row of table 'Target'; its current target cannot be determined");
        return nullptr;
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const DRTarget* a, const DRTarget* b) { return a->ConditionValue() < b->ConditionValue(); });
    // The comparison below is strict, so a threshold equal to the best score counts as passed.
    // With thresholds 100, 200 and 300, a best of 200 gives the target at 300; a best of 500
    // passes them all and gives the same target through the fallback.
    const int highest = Data().GetLevelHighestScore(level);
    for (const DRTarget* target : targets)
        if (target->ConditionValue() > highest) return target;
    return targets.back();
}

bool TargetHelper::IsTargetReached(int sceneId, int targetId) { return Data().GetTargetState(sceneId, targetId) > 0; }

std::vector<const DRTarget*> TargetHelper::GetHighestScoreTargets(int sceneId) {
    std::vector<const DRTarget*> targets = TargetsInTableOrder(sceneId);
    std::erase_if(targets, [](const DRTarget* target) {
        return target->ConditionType() != TargetConditionType::HighestScoreCondition;
    });
    return targets;
}

std::optional<int> TargetHelper::GetMaxConditionValue(int sceneId) {
    std::optional<int> largest;
    for (const DRTarget* target : TargetsInTableOrder(sceneId)) {
        const int value = target->ConditionValue();
        // The first value is taken whatever its sign. Starting from an empty optional instead of 0
        // also keeps a scene without targets apart from one whose largest threshold is 0.
        if (!largest || value > *largest) largest = value;
    }
    return largest;
}

const DRTarget* TargetHelper::GetSceneUnlockTarget(int sceneId) {
    for (const DRTarget* target : TargetsInTableOrder(sceneId))
        if (target->RewardType() == TargetRewardType::SceneUnlock) return target;
    return nullptr;
}

int TargetHelper::GetSceneUnlockScore(int sceneId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRTarget>();
    if (table == nullptr) return 0;
    // Searches the whole table, not the rows of sceneId: here the scene is the reward, named by
    // RewardValue, whereas GetSceneUnlockTarget looks among the targets that the scene itself
    // owns.
    const DRTarget* opener = table->GetDataRow([sceneId](const DRTarget& target) {
        return target.RewardType() == TargetRewardType::SceneUnlock && target.RewardValue() == sceneId;
    });
    return opener != nullptr ? opener->ConditionValue() : 0;
}

float TargetHelper::GetProgress(int score, int startScore, int endScore) {
    // An empty span is answered first, because equal ends would make the division below divide by
    // zero.
    if (endScore <= startScore) return score >= endScore ? 1.0f : 0.0f;
    // Both differences are widened to 64 bits before subtracting, so scores far apart cannot
    // overflow an int. A score of 150 between 100 and 300 gives 50 / 200 = 0.25.
    const float share = static_cast<float>(static_cast<long long>(score) - startScore) /
                        static_cast<float>(static_cast<long long>(endScore) - startScore);
    return std::clamp(share, 0.0f, 1.0f);
}

// Scene 1 is answered before the store is read, so a lock flag stored for it has no effect here.
bool TargetHelper::IsLevelLocked(int sceneId) { return sceneId != 1 && Data().GetLevelLockState(sceneId, true); }

void TargetHelper::UnlockLevel(const DRScene& scene) {
    Data().SetLevelLockState(scene.Id(), false);
    // LevelUnlockForm (showing the scene's name and picture) is opened by the form layer.
}

void TargetHelper::UnlockReachedLevel(const DRScene& scene) {
    // Nothing here compares a score, so the caller must already know that the target was passed.
    Data().SetShouldShowTargetTip(true);
    UnlockLevel(scene);
}

UnlockResult TargetHelper::UnlockLevelByScore(const DRScene& scene) {
    if (!IsLevelLocked(scene.Id())) return UnlockResult::AlreadyUnlocked;
    // Only a scene that opens by score, with a score to reach, opens this way.
    if (scene.UnLockType() != UnLockType::TargetUnlock || !scene.UnLockValue()) return UnlockResult::NotEnoughScore;
    // The scene before it in the table (ids may have gaps); the first scene has no previous best.
    const DRScene* previous = scene.PreviousSceneId();
    const int previousBest = previous != nullptr ? Data().GetLevelHighestScore(previous->Id()) : 0;
    // The null test decides on its own for the first scene: without it, an unlock value of 0 would
    // be met by the previous best of 0. With an unlock value of 300, a previous best of 300 opens
    // the scene and 299 does not.
    if (previous == nullptr || previousBest < *scene.UnLockValue()) return UnlockResult::NotEnoughScore;
    UnlockLevel(scene);
    return UnlockResult::Unlocked;
}

UnlockResult TargetHelper::UnlockLevelByDiamonds(const DRScene& scene) {
    if (!IsLevelLocked(scene.Id())) return UnlockResult::AlreadyUnlocked;
    // The scene's UnLockType is not consulted here, unlike in the unlock by score; the price and
    // the balance alone decide.
    const int price = scene.UnlockDiamondCount();
    if (price < 0) {
        Log::Error("Data table 'Scene' row " + std::to_string(scene.Id()) + ": UnlockDiamondCount " + std::to_string(price) +
                   " is negative; the scene is not unlocked by diamonds");
        return UnlockResult::NotForSale;
    }
    if (Data().GetDiamondCount() < price) return UnlockResult::NotEnoughCurrency;
    // The diamonds are taken after the last refusal, and a balance equal to the price is accepted.
    GameEntry::GameCurrency().ReduceDiamonds(price);
    UnlockLevel(scene);
    return UnlockResult::Unlocked;
}

void TargetHelper::UnlockItem(const IUnlockable& item) {
    // Nothing is checked or charged here, so the caller must have settled the payment first, as
    // Buy does.
    item.UpdateLockState(false);
    // ItemUnlockForm (the item's localised name and picture) is opened by the form layer.
}

bool TargetHelper::IsItemLocked(const DRMaterail& item) {
    return Data().GetMaterialLockState(item.Id(), item.UnLockType() != UnLockType::UnNecessary);
}

bool TargetHelper::IsItemLocked(const DRDecoration& item) {
    return Data().GetDecorationLockState(item.Id(), item.UnLockType() != UnLockType::UnNecessary);
}

UnlockResult TargetHelper::BuyItem(const DRMaterail& item) {
    // The lock state and the price are read here and passed as plain values, because ingredients
    // and decorations keep them behind different calls; the rules of the purchase stay in Buy.
    return Buy(item, IsItemLocked(item), item.UnlockValue(), "Materail");
}

UnlockResult TargetHelper::BuyItem(const DRDecoration& item) {
    return Buy(item, IsItemLocked(item), item.UnLockValue(), "Decoration");
}

} // namespace Vedevuz
