// The ids of the game's forms: keys of the "UIForm" table rows.
#pragma once

namespace Vedevuz {

enum class UIFormId : int {
    Undefined = 0,
    MenuForm = 1,
    GameTimeForm = 2,
    GameOverForm = 3,
    GamePauseForm = 4,
    BurgerShopForm = 5,
    RewardForm = 6,
    TargetBoradForm = 7,
    TipMessageForm = 8,
    ReadyForm = 9,
    TimesUpForm = 10,
    ItemUnlockForm = 11,
    ContinueForm = 12,
    OfflineEarning = 13,
    GuideForm = 14,
    StoreForm = 15,
    SettingsForm = 16,
    LevelUnlockForm = 17,
    QuitConfirmForm = 18,
    ResetConfirmForm = 19,
};

} // namespace Vedevuz
