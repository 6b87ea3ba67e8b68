// Opening forms by id, the unlock forms and the fade routine.
#include "game/ui/UIExtension.h"

#include "engine/core/Log.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/IUnlockable.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UGuiForm.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

// Opens and closes forms by id, with the form table giving each id its asset, group and pause
// setting. OpenUIForm takes the form class from the s_FormLogics map, so a screen's class has to
// be registered before its form opens, or a plain UGuiForm is used. The unlock calls update the
// lock state first and then go through OpenUIForm. FadeToAlpha stands apart: it builds a routine
// that the caller has to run.
std::optional<int> UIExtension::OpenUIForm(UIManager& uiComponent, UIFormId uiFormId, std::any userData) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    const DRUIForm* row = table != nullptr ? table->GetDataRow(static_cast<int>(uiFormId)) : nullptr;
    if (row == nullptr) return std::nullopt;
    const int serialId = uiComponent.OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                                                FormLogicOrPlain(uiFormId), Constant::AssetPriority::UIFormAsset,
                                                row->PauseCoveredUIForm(), std::move(userData));
    // The manager's serial id 0 stands for nothing opened and becomes none, the same answer as for
    // a missing row.
    if (serialId == 0) return std::nullopt;
    return serialId;
}

void UIExtension::CloseUIForm(UIManager& uiComponent, UIFormLogic& uiForm) { uiComponent.CloseUIForm(uiForm); }

bool UIExtension::IsUIFormOpenOrLoading(UIManager& uiComponent, UIFormId uiFormId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    const DRUIForm* row = table != nullptr ? table->GetDataRow(static_cast<int>(uiFormId)) : nullptr;
    if (row == nullptr) return false;
    const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
    return uiComponent.HasUIForm(asset) || uiComponent.IsLoadingUIForm(asset);
}

std::optional<int> UIExtension::OpenLevelUnlockForm(UIManager& uiComponent, const DRScene& scene) {
    GameEntry::PersistentData().SetLevelLockState(scene.Id(), false);
    // Only the address of the row travels as user data, so the row has to stay alive for as long
    // as the form uses it.
    return OpenUIForm(uiComponent, UIFormId::LevelUnlockForm, std::any(&scene));
}

std::optional<int> UIExtension::OpenItemUnlockForm(UIManager& uiComponent, const IUnlockable& item) {
    item.UpdateLockState(false);
    HBSDKManager& sdk = GameEntry::SDKManager();
    if (item.IsDecoration()) {
        sdk.DecorationUnlock.type = item.GetItemId();
        sdk.SendEvent(SDKStatisticsEventType::DecorationUnlock);
    } else {
        sdk.FoodUnlockObj.type = item.GetItemId();
        sdk.SendEvent(SDKStatisticsEventType::FoodUnlock);
    }
    // An item unlocked by an advertisement sends two events: the unlock itself, then the rewarded
    // advertisement with "unlock" as its source.
    if (item.UnLockType() == UnLockType::AdUnlock) {
        sdk.RAdSource.from = "unlock";
        sdk.SendEvent(SDKStatisticsEventType::RewardAd);
    }
    return OpenUIForm(uiComponent, UIFormId::ItemUnlockForm, std::any(&item));
}

RoutineBody UIExtension::FadeToAlpha(CanvasGroup& canvasGroup, float alpha, float duration) {
    struct State {
        bool Started = false;
        float StartAlpha = 0.0f;
        float Elapsed = 0.0f;
    };
    CanvasGroup* group = &canvasGroup;
    std::weak_ptr<const char> life = canvasGroup.LifeToken();
    return [group, life, alpha, duration, state = State{}](const RoutineFrame& frame) mutable {
        // The group can be destroyed while the fade runs; the expired token ends the routine
        // before the raw pointer is used.
        if (life.expired()) return RoutineWait::Finish();
        // The first step only takes the starting alpha and counts no time, so the fade begins from
        // the value at its first run, not at the call that built it.
        if (!state.Started) {
            state.Started = true;
            state.StartAlpha = group->Alpha();
        } else {
            state.Elapsed += frame.ElapseSeconds;
        }
        // Also keeps a duration of 0 or less, or NaN, away from the division below. The last step
        // sets alpha itself, so no rounding error remains.
        if (!(duration > 0.0f) || state.Elapsed >= duration) {
            group->SetAlpha(alpha);
            return RoutineWait::Finish();
        }
        // Fading from 0.5 to 0 over 0.3 seconds gives 0.25 after 0.15 seconds.
        group->SetAlpha(state.StartAlpha + (alpha - state.StartAlpha) * std::min(state.Elapsed / duration, 1.0f));
        return RoutineWait::NextFrame();
    };
}

void UIExtension::RegisterUIFormLogic(UIFormId uiFormId, UIFormLogicFactory factory) {
    // An empty factory is refused and an earlier registration stays, because an empty result of
    // GetUIFormLogic means that no class is registered.
    if (!factory) {
        Log::Error("UIExtension: an empty form class was registered for form id " +
                   std::to_string(static_cast<int>(uiFormId)));
        return;
    }
    // Registering an id again replaces its earlier class.
    s_FormLogics[uiFormId] = std::move(factory);
}

void UIExtension::UnregisterUIFormLogic(UIFormId uiFormId) { s_FormLogics.erase(uiFormId); }

UIFormLogicFactory UIExtension::GetUIFormLogic(UIFormId uiFormId) {
    const auto it = s_FormLogics.find(uiFormId);
    return it != s_FormLogics.end() ? it->second : UIFormLogicFactory{};
}

UIFormLogicFactory UIExtension::FormLogicOrPlain(UIFormId uiFormId) {
    if (UIFormLogicFactory factory = GetUIFormLogic(uiFormId)) return factory;
    return [] { return std::unique_ptr<UIFormLogic>(std::make_unique<UGuiForm>()); };
}

} // namespace Vedevuz
