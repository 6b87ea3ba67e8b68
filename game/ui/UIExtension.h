// The entry points through which the game opens and closes forms by form id, the unlock forms,
// the fade routine, and the form classes behind the ids (registered by the screens).
#pragma once

#include "engine/ui/Canvas.h"
#include "framework/entity/RoutineRunner.h"
#include "framework/ui/UIManager.h"
#include "game/ui/UIFormId.h"

#include <any>
#include <map>
#include <optional>

namespace Vedevuz {

class DRScene;
class IUnlockable;

class UIExtension {
public:
    // Opens the asset of the "UIForm" row uiFormId in the row's group, with load priority 50,
    // the row's PauseCoveredUIForm and userData, as the class registered for the id. The
    // serial id of the opening form; none (nothing opened) without a row or for an unknown group.
    // A missing asset is reported by the manager's failure event when the load completes.
    static std::optional<int> OpenUIForm(UIManager& uiComponent, UIFormId uiFormId, std::any userData = {});
    static void CloseUIForm(UIManager& uiComponent, UIFormLogic& uiForm);
    // Whether a form of this id is open or still loading (false for an id without a row).
    static bool IsUIFormOpenOrLoading(UIManager& uiComponent, UIFormId uiFormId);

    // Stores scene.Id() unlocked in the player data, then opens LevelUnlockForm with the row
    // (const DRScene*) as user data.
    static std::optional<int> OpenLevelUnlockForm(UIManager& uiComponent, const DRScene& scene);
    // Stores the item unlocked, then opens ItemUnlockForm with the item (const IUnlockable*).
    static std::optional<int> OpenItemUnlockForm(UIManager& uiComponent, const IUnlockable& item);

    // A routine moving the group's alpha from its value at the start to alpha, linearly over
    // duration seconds of game time, one step per update; a duration of 0 or less sets it at once.
    static RoutineBody FadeToAlpha(CanvasGroup& canvasGroup, float alpha, float duration);

    // The form class opened for an id; ids without one open as a plain UGuiForm. GetUIFormLogic
    // is empty for an id without a registered class (callers can tell a form that is not built).
    static void RegisterUIFormLogic(UIFormId uiFormId, UIFormLogicFactory factory);
    static void UnregisterUIFormLogic(UIFormId uiFormId);
    static UIFormLogicFactory GetUIFormLogic(UIFormId uiFormId);

private:
    // The registered class of the id, else a plain UGuiForm.
    static UIFormLogicFactory FormLogicOrPlain(UIFormId uiFormId);

    static inline std::map<UIFormId, UIFormLogicFactory> s_FormLogics;
};

} // namespace Vedevuz
