// Values of the running process that outlive a level: the statistics timer, the pictures of the
// burgers finished in the level, the last result score per level, the restart flag and a few
// once-per-process flags. Main thread only; nothing here is saved.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Vedevuz {

class GameObject;

class Global {
public:
    // Most pictures kept in UIBurgers.
    static constexpr int UIBurgerMaxCount = 50;
    // Period of the play-time statistics timer, in seconds of game time.
    static constexpr float kSDKTimerSeconds = 60.0f;

    // The host bridge is GameEntry::SDKManager(); the offline offer is
    // HBSDKManager::CheckOfflineReward (it opens a form, which this floor cannot reach).

    // Registers the looped 60 s game-time statistics timer, once per process; onPeriod runs at
    // the end of each period (it sends the play-time statistics event).
    static void StartTimer(std::function<void()> onPeriod);
    static std::optional<int> SDKTimer() { return s_SDKTimer; }

    // Empties the burger pictures (the level procedure, on entering a level). Pictures that sit in
    // an object tree (the plates make them under the UI) are destroyed with it: the last level's
    // pictures would otherwise pile up there, fifty per level.
    static void InitUIBurgers();
    // Adds a picture while fewer than UIBurgerMaxCount are held; false (nothing added) when full
    // or when the picture is null. The list does not own the objects.
    static bool AddUIBurger(GameObject* burger);
    // Takes one picture out of the list and destroys it (when it sits in an object tree); a
    // picture that is not in the list is left alone.
    static void RemoveUIBurger(GameObject* burger);
    static const std::vector<GameObject*>& UIBurgers() { return s_UIBurgers; }

    static void RestartGame() { s_RestartFlag = true; }
    static void Restarted() { s_RestartFlag = false; }
    static bool RestartFlag() { return s_RestartFlag; }
    static void SetRestartFlag(bool value) { s_RestartFlag = value; }

    static bool SDKOfflineNotified() { return s_SDKOfflineNotified; }
    static void SetSDKOfflineNotified(bool value) { s_SDKOfflineNotified = value; }
    static bool OfflineFormShown() { return s_OfflineFormShown; }
    static void SetOfflineFormShown(bool value) { s_OfflineFormShown = value; }
    static bool PlayDaySent() { return s_PlayDaySent; }
    static void SetPlayDaySent(bool value) { s_PlayDaySent = value; }
    static int RewardCDTimes() { return s_RewardCDTimes; }
    static void SetRewardCDTimes(int value) { s_RewardCDTimes = value; }

    // Total score of the last result of a level in this process; 0 when there is none.
    static int GetLevelPrevScore(int levelId);
    static void SetLevelPrevScore(int levelId, int score) { s_LevelPrevScore[levelId] = score; }
    static const std::map<int, int>& LevelPrevScore() { return s_LevelPrevScore; }

    // Restores the values of program start (a new game context). The timer itself belongs to
    // the context's timer service and goes with it; only the handle is forgotten here.
    static void Reset();

private:
    static inline bool s_SDKOfflineNotified = false;
    static inline bool s_OfflineFormShown = false;
    static inline std::vector<GameObject*> s_UIBurgers;
    static inline bool s_PlayDaySent = false;
    static inline std::optional<int> s_SDKTimer;
    static inline int s_RewardCDTimes = 0;
    static inline std::map<int, int> s_LevelPrevScore;
    static inline bool s_RestartFlag = false;
};

} // namespace Vedevuz
