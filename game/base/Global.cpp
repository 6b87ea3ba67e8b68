// The process-wide globals: the statistics timer, the burger pictures and the per-level scores.
#include "game/base/Global.h"

#include "engine/objects/GameObject.h"
#include "game/base/GameEntry.h"

#include <algorithm>

namespace Vedevuz {

void Global::StartTimer(std::function<void()> onPeriod) {
    // While a timer is registered, a further call changes nothing and its onPeriod is dropped.
    if (s_SDKTimer) return;
    const int handle = GameEntry::Timer().AddTimer(kSDKTimerSeconds, true, false, std::move(onPeriod));
    // Without a positive handle s_SDKTimer stays empty, so a later call can try again.
    if (handle > 0) s_SDKTimer = handle;
}

void Global::InitUIBurgers() {
    for (GameObject* burger : s_UIBurgers)
        if (GameObject* parent = burger->Parent()) parent->DestroyChild(*burger);
    s_UIBurgers.clear();
    // Room for the most pictures a level keeps, so that adding one in the level grows no list.
    s_UIBurgers.reserve(static_cast<std::size_t>(UIBurgerMaxCount));
}

bool Global::AddUIBurger(GameObject* burger) {
    if (burger == nullptr) return false;
    if (s_UIBurgers.size() >= static_cast<std::size_t>(UIBurgerMaxCount)) return false;
    s_UIBurgers.push_back(burger);
    return true;
}

void Global::RemoveUIBurger(GameObject* burger) {
    const auto it = std::find(s_UIBurgers.begin(), s_UIBurgers.end(), burger);
    // The search compares addresses only, so a picture not in the list is never read through.
    if (it == s_UIBurgers.end()) return;
    // Taken out before it is destroyed, so the list never holds a pointer to a dead object.
    s_UIBurgers.erase(it);
    if (GameObject* parent = burger->Parent()) parent->DestroyChild(*burger);
}

int Global::GetLevelPrevScore(int levelId) {
    const auto it = s_LevelPrevScore.find(levelId);
    // Looks up with find because operator[] would add an entry for each level merely asked about.
    return it == s_LevelPrevScore.end() ? 0 : it->second;
}

void Global::Reset() {
    s_SDKOfflineNotified = false;
    s_OfflineFormShown = false;
    // Only forgets the pointers, unlike InitUIBurgers, so it touches no picture and works after
    // their object tree is gone.
    s_UIBurgers.clear();
    s_PlayDaySent = false;
    s_SDKTimer.reset();
    s_RewardCDTimes = 0;
    s_LevelPrevScore.clear();
    s_RestartFlag = false;
}

} // namespace Vedevuz
