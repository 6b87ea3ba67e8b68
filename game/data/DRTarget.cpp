// Parsing of a "Target" row, the condition and reward read on access, the reward picture.
#include "game/data/DRTarget.h"

#include "engine/core/Log.h"
#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/MaterailSetting.h"

namespace Vedevuz {

// Stores a target row and interprets its condition and reward only when asked. The four typed
// getters go through ReadPart, which splits the text again on each call, so nothing decoded is
// cached and a bad cell logs again at every access. GetImagePath builds on RewardType to choose a
// picture source and on RewardValue to find the row when the caller supplies none.
void DRTarget::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_SceneId = row.Int(2, "SceneId");
    m_AssetName = row.Text(3, "AssetName");
    m_Condition = row.Text(4, "condition");
    m_Reward = row.Text(5, "reward");
    m_ConveyorLayoutId = row.Int(6, "ConveyorLayoutId");
    m_OrigPosition = row.Int(7, "OrigPosition");
}

// Part counts from 0: for "2,150", part 0 is 2 and part 1 is 150. Both failures return 0, which a
// caller cannot tell from a real 0 in the cell; only the log shows the difference.
int DRTarget::ReadPart(const std::string& text, const char* field, std::size_t part) const {
    const auto parts = SplitText(text, ',');
    if (part >= parts.size()) {
        Log::Error("Data table 'Target' row " + std::to_string(m_Id) + ": " + field + " '" + text +
                   "' has no part " + std::to_string(part) + " (expected \"type,value\")");
        return 0;
    }
    if (auto value = TryParseInt(parts[part])) return *value;
    Log::Error("Data table 'Target' row " + std::to_string(m_Id) + ": " + field + " '" + text + "' part " +
               std::to_string(part) + " '" + parts[part] + "' is not an integer");
    return 0;
}

TargetConditionType DRTarget::ConditionType() const {
    return static_cast<TargetConditionType>(ReadPart(m_Condition, "condition", 0));
}
int DRTarget::ConditionValue() const { return ReadPart(m_Condition, "condition", 1); }
TargetRewardType DRTarget::RewardType() const { return static_cast<TargetRewardType>(ReadPart(m_Reward, "reward", 0)); }
int DRTarget::RewardValue() const { return ReadPart(m_Reward, "reward", 1); }

std::optional<std::string> DRTarget::GetImagePath(const DRMaterail* materail, const DRDecoration* decoration) const {
    switch (RewardType()) {
    case TargetRewardType::GoldCoin:
    case TargetRewardType::Diamond:
    case TargetRewardType::SceneUnlock: return AssetUtility::GetGeneralUIAsset(m_AssetName);
    case TargetRewardType::MaterailUnlock: {
        // A row passed in wins without its Id being compared with RewardValue, so the caller must
        // pass the one that belongs to this reward.
        if (materail != nullptr) return materail->GetImagePath();
        const int id = RewardValue();
        const auto& cached = MaterailSetting::CachedMaterail();
        // Searches from the back, so if two cached rows share an Id, the later one supplies the
        // picture.
        for (auto it = cached.rbegin(); it != cached.rend(); ++it)
            if ((*it)->Id() == id) return (*it)->GetImagePath();
        return std::nullopt;
    }
    case TargetRewardType::DecorationUnlock: {
        if (decoration != nullptr) return decoration->GetImagePath();
        // The decoration table is reached through GameEntry, so this check has to come before the
        // lookup; without a bound game there is simply no picture.
        if (!GameEntry::IsBound()) return std::nullopt;
        const auto* table = GameEntry::DataTable().GetDataTable<DRDecoration>();
        if (table == nullptr) return std::nullopt;
        const int id = RewardValue();
        const auto rows = table->GetAllDataRows();
        // Same back-to-front search as for ingredients: the last row with a matching Id wins.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if ((*it)->Id() == id) return (*it)->GetImagePath();
        return std::nullopt;
    }
    }
    // RewardType casts whatever integer the cell holds, so a number without a case above ends
    // here.
    return std::nullopt;
}

} // namespace Vedevuz
