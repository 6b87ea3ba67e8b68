// The progress reset and the first-start values.
#include "game/progress/ProgressReset.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/data/DRParam.h"
#include "game/data/ParamSetting.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"

#include <map>

namespace Vedevuz {

namespace {

// Puts the saved progress back to its starting state in memory and writes it out once at the end.
// Wipe clears the store through the IsKept filter, zeroes the run's last scores and then calls
// SaveInitialInfo, which acts only while the store reports a first open. The order matters: the
// default values go into the same store, so clearing after them would erase them, and saving
// before them would write a file without them.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Text that is not an integer becomes 0, so an unreadable default still stores a definite value.
int ParseIntOrZero(const std::string& text) { return TryParseInt(text).value_or(0); }

} // namespace

bool ProgressReset::IsKept(const std::string& key) { return StartsWith(key, "Setting.") || StartsWith(key, "Purchase."); }

void ProgressReset::SaveInitialInfo() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    if (!data.IsFirstOpen()) return;
    if (const DRParam* resource = ParamSetting::Find(DRParam::kDefaultResource)) {
        const auto values = resource->Values();
        if (values.size() > 1) {
            const auto coins = TryParseInt(values[0]);
            const auto diamonds = TryParseInt(values[1]);
            if (!coins || !diamonds) {
                // Keep the first start pending, so that the corrected table still grants them.
                Log::Error(std::string("Parameter '") + DRParam::kDefaultResource + "' = '" + resource->Value() +
                           "': the starting coins and diamonds must be two integers");
                return;
            }
            // Both numbers were parsed before either is added, so a readable coin count beside an
            // unreadable diamond count grants nothing instead of half.
            GameEntry::GameCurrency().AddCoins(*coins);
            GameEntry::GameCurrency().AddDiamonds(*diamonds);
        }
    }
    for (const DRParam* row : ParamSetting::CachedParam()) {
        const std::string& name = row->Name();
        if (name == DRParam::kDefaultConveyor || name == DRParam::kDefaultFlag || name == DRParam::kDefaultHamburgTop ||
            name == DRParam::kDefaultPackage)
            data.SetIntValue(name, ParseIntOrZero(row->Value()));
    }
    data.SetFirstOpen();
}

bool ProgressReset::Wipe() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    data.ClearKeeping(IsKept);
    // The last scores of this run belong to the wiped progress too.
    const std::map<int, int> lastScores = Global::LevelPrevScore();
    for (const auto& [level, score] : lastScores) Global::SetLevelPrevScore(level, 0);
    Global::Restarted();
    SaveInitialInfo();
    const bool saved = GameEntry::GetEngine().Preferences().Save(true);
    Log::Info(std::string("The saved progress was reset to a fresh start") + (saved ? "" : " (not yet written to the disk)"));
    return saved;
}

} // namespace Vedevuz
