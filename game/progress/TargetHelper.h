// Targets of a scene (the ladder of score thresholds), which of them a finished level reaches,
// the scene's current target, and the player-data effects of unlocking scenes and shop items.
#pragma once

#include <optional>
#include <vector>

namespace Vedevuz {

class DRDecoration;
class DRMaterail;
class DRScene;
class DRTarget;
class IUnlockable;

// What an unlock request did.
enum class UnlockResult : int {
    Unlocked = 0,         // the lock flag is now false (and the price, if any, was taken)
    AlreadyUnlocked = 1,  // nothing changed, nothing was taken
    NotEnoughScore = 2,   // the previous scene's best is below the scene's unlock value
    NotEnoughCurrency = 3, // the balance is below the price
    NotForSale = 4,       // the item is not sold for coins or diamonds, or its price is absent or negative (logged)
};

// All operations need a bound GameEntry with the "Target" table loaded (a missing table counts
// as no targets). Player data change only through PersistentDataComponent and balances only
// through GameCurrencyComponent. The forms that show an unlock, the button sounds and the
// statistics events of an unlock belong to the caller.
class TargetHelper {
public:
    // The targets of the scene ordered by Id ascending.
    static std::vector<const DRTarget*> GetTargets(int sceneId);

    // Called once when a level of sceneId ends with totalScore: the targets (Id order) that are
    // not CountCondition, not reached before, whose threshold totalScore meets; each is stored
    // as reached (which opens the scene a SceneUnlock reward names). A target whose condition
    // cannot be read is logged and never reached.
    static std::vector<const DRTarget*> GetCurChallengeFinishedTargets(int sceneId, int totalScore);

    // The first target of the scene by ConditionValue ascending (ties in table order) whose
    // threshold is above the scene's highest score, else the last one; nullptr (logged) when
    // the scene has no targets.
    static const DRTarget* GetCurrentTargetInLevel(int level);

    // Whether the target is stored as reached.
    static bool IsTargetReached(int sceneId, int targetId);

    // The scene's HighestScoreCondition targets in table order (the target board's thresholds).
    static std::vector<const DRTarget*> GetHighestScoreTargets(int sceneId);
    // The largest ConditionValue among the scene's targets (the right end of its bars); none
    // when the scene has no targets.
    static std::optional<int> GetMaxConditionValue(int sceneId);
    // The first target (table order) owned by the scene whose reward is SceneUnlock, or nullptr.
    static const DRTarget* GetSceneUnlockTarget(int sceneId);
    // ConditionValue of the first target (table order) whose reward opens scene sceneId; 0 when
    // no target opens it.
    static int GetSceneUnlockScore(int sceneId);
    // How far score has come from startScore to endScore, clamped to 0..1 (single precision).
    // An empty span (endScore <= startScore) gives 1 once score reaches endScore, else 0.
    static float GetProgress(int score, int startScore, int endScore);

    // Whether the scene is locked: scene 1 never is; for the others the stored flag, locked
    // when none is stored.
    static bool IsLevelLocked(int sceneId);

    // Marks the scene unlocked. The caller opens LevelUnlockForm with the scene.
    static void UnlockLevel(const DRScene& scene);
    // The result board's score passed the target that opens scene: marks it unlocked and sets
    // the in-memory "ShouldShowTargetTip" flag.
    static void UnlockReachedLevel(const DRScene& scene);
    // The target board's unlock by score: only a TargetUnlock scene with an UnLockValue opens,
    // once the best score of the scene before it (the greatest smaller id) reaches that value;
    // any other locked scene stays locked (NotEnoughScore).
    static UnlockResult UnlockLevelByScore(const DRScene& scene);
    // The target board's unlock by diamonds: an open scene is left alone; with fewer diamonds
    // than UnlockDiamondCount nothing happens; otherwise the diamonds are taken and the scene
    // is unlocked. A negative UnlockDiamondCount is logged and refused (NotForSale).
    static UnlockResult UnlockLevelByDiamonds(const DRScene& scene);

    // Marks the shop item unlocked (its lock flag false). The caller opens ItemUnlockForm.
    static void UnlockItem(const IUnlockable& item);
    // Whether the shop item is locked: its stored flag, locked by default unless its
    // UnLockType is UnNecessary.
    static bool IsItemLocked(const DRMaterail& item);
    static bool IsItemLocked(const DRDecoration& item);
    // A shop purchase: a GoldenUnlock item costs its unlock value in coins, a DiamondUnlock
    // item in diamonds. An item already open is left alone; with a balance below the price
    // nothing happens; otherwise the price is taken and the item unlocked.
    static UnlockResult BuyItem(const DRMaterail& item);
    static UnlockResult BuyItem(const DRDecoration& item);
};

} // namespace Vedevuz
