// Constants shared across the game: procedure-data and settings keys, layers, load priorities,
// sizes of the kitchen pieces, sound ids and the text keys code uses directly.
#pragma once

namespace Vedevuz::Constant {

namespace ProcedureData {
// These are pointers to text: == between two of them compares addresses, so compare the contents
// through a string type.
inline constexpr const char* NextSceneId = "NextSceneId";
inline constexpr const char* GameMode = "GameMode";
} // namespace ProcedureData

namespace Setting {
// The strings are the lookup keys themselves. A value stored under one spelling is not found under
// another, so changing a string here loses what was saved with it.
inline constexpr const char* Language = "Setting.Language";
inline constexpr const char* QualityLevel = "Setting.QualityLevel";
// {0} is a placeholder to be filled in before use. With "Music" it becomes "Setting.MusicMuted",
// the same text as MusicMuted below, so the patterns and the spelled-out keys have to change
// together.
inline constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
inline constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
inline constexpr const char* MusicMuted = "Setting.MusicMuted";
inline constexpr const char* MusicVolume = "Setting.MusicVolume";
inline constexpr const char* SoundMuted = "Setting.SoundMuted";
inline constexpr const char* SoundVolume = "Setting.SoundVolume";
inline constexpr const char* VibrateSwitch = "Setting.VibrateSwitch";
// The desktop window fills the screen (bool, false when never set).
inline constexpr const char* FullScreen = "Setting.FullScreen";
} // namespace Setting

namespace Layer {
// Each name pairs with a number below; change both together.
inline constexpr const char* DefaultLayerName = "Default";
inline constexpr const char* UILayerName = "UI";
inline constexpr const char* TargetableObjectLayerName = "Targetable Object";
// The engine's numbers of the three layers.
inline constexpr int DefaultLayerId = 0;
inline constexpr int UILayerId = 5;
inline constexpr int TargetableObjectLayerId = 8;
} // namespace Layer

namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
// Equal to UIManager::kDefaultPriority, but a separate literal: changing one leaves the other as
// it is.
inline constexpr int UIFormAsset = 50;
inline constexpr int BeltAsset = 90;
inline constexpr int GearAsset = 30;
inline constexpr int BeltSideAsset = 30;
inline constexpr int ConveyorAsset = 90;
inline constexpr int HamburgAsset = 90;
// What a level reads ahead of its first use: after the loads asked for with it.
inline constexpr int PreloadAsset = 0;
} // namespace AssetPriority

namespace Common {
inline constexpr int ResourceScaleSpeed = 5;
} // namespace Common

namespace Size {
// At PxPerUnit the design area of 1080 by 1920 comes to 10.8 by 19.2 units. The sizes below are
// small numbers on that unit scale, not pixels.
inline constexpr float DesignWidth = 1080.0f;
inline constexpr float DesignHeight = 1920.0f;
inline constexpr float PxPerUnit = 100.0f;
// 2 units, or 200 pixels at PxPerUnit.
inline constexpr float CellWidth = 2.0f;
inline constexpr float HorizontalConveyorHeight = 2.0f;
inline constexpr float HorizontalBeltHeight = 1.24f;
inline constexpr float HorizontalLeftWidth = 0.15f;
// The side pieces are taller than the belt: 1.42 against 1.24, a difference of 0.18. Left and
// right hold equal sizes as separate literals, so a change to one does not reach the other.
inline constexpr float HorizontalLeftHeight = 1.42f;
inline constexpr float HorizontalRightWidth = 0.15f;
inline constexpr float HorizontalRightHeight = 1.42f;
inline constexpr float GearWidth = 0.3f;
inline constexpr float GearHeight = 0.3f;
// The four vertical widths share the value 1.64, which leaves 0.36 of a CellWidth of 2. Nothing
// derives one from another, so keep them in step by hand.
inline constexpr float VerticalConveyorWidth = 1.64f;
inline constexpr float VerticalBeltWidth = 1.64f;
inline constexpr float VerticalTopWidth = 1.64f;
// Unlike the left and right pieces, the two ends differ in height: 0.08 at the top, 0.26 at the
// bottom.
inline constexpr float VerticalTopHeight = 0.08f;
inline constexpr float VerticalBottomWidth = 1.64f;
inline constexpr float VerticalBottomHeight = 0.26f;
inline constexpr float ExhaustHeight = 1.2f;
} // namespace Size

namespace Sound {
// The ids run from 1 to 37 without gaps or repeats.
inline constexpr int ButtonTapped = 1;
inline constexpr int LogoShow = 2;
inline constexpr int LogoHide = 3;
inline constexpr int UpgradePageTurn = 4;
inline constexpr int UpgradeLevelUp = 5;
inline constexpr int SceneUp = 6;
inline constexpr int CurtainOpen = 7;
inline constexpr int CurtainClose = 8;
inline constexpr int ConveyorShow = 9;
inline constexpr int ConveyorScroll = 10;
inline constexpr int ReadGo = 11;
inline constexpr int CountDown = 12;
inline constexpr int TimesUp = 13;
inline constexpr int BurgerMaterialSuperimposed = 14;
inline constexpr int BurgerFinish = 15;
// BurgerPerfect1 to BurgerPerfect7 must stay consecutive and start at 16, because
// GetPerfectSoundId reaches some of them by adding to the streak length.
inline constexpr int BurgerPerfect1 = 16;
inline constexpr int BurgerPerfect2 = 17;
inline constexpr int BurgerPerfect3 = 18;
inline constexpr int BurgerPerfect4 = 19;
inline constexpr int BurgerPerfect5 = 20;
inline constexpr int BurgerPerfect6 = 21;
inline constexpr int BurgerPerfect7 = 22;
inline constexpr int CrazyIndexPlus = 23;
inline constexpr int CrazyIn = 24;
inline constexpr int ExhaustShow = 25;
inline constexpr int ExhaustWork = 26;
inline constexpr int MaterialThoughExhaust = 27;
inline constexpr int NumberRolling = 28;
inline constexpr int ResultBoardShow = 29;
inline constexpr int RecordBreaking = 30;
inline constexpr int UnlockMaterial = 31;
inline constexpr int SceneAndMaterialPageTurn = 32;
inline constexpr int UnlockScene = 33;
inline constexpr int CoinGot = 34;
inline constexpr int DiamondGot = 35;
inline constexpr int BurgerUncleSpeaking = 36;
inline constexpr int BurgerMiss = 37;

// The sound of a perfect burger for the length of the perfect streak.
constexpr int GetPerfectSoundId(int perfectCount) {
    // Streaks of 7 and longer all share the last sound.
    if (perfectCount > 6) return BurgerPerfect7;
    // The offset 15 maps a streak of 3 to 18 (BurgerPerfect3) and one of 6 to 21 (BurgerPerfect6).
    // It is a plain number, so renumbering the sounds means changing it too.
    if (perfectCount >= 3) return perfectCount + 15;
    if (perfectCount == 2) return BurgerPerfect2;
    // Reached for 1, and also for zero or a negative count, so the result always lies between
    // BurgerPerfect1 and BurgerPerfect7.
    return BurgerPerfect1;
}
} // namespace Sound

namespace LocalizeKey {
// Constant and key can differ in wording, as here and in kNoInternetConnect, so search for the
// string when matching a text entry to its use.
inline constexpr const char* kComingSoon = "Tips_Unopen";
inline constexpr const char* kUnAdvertisement = "Tips_UnAdvertisement";
inline constexpr const char* kNoInternetConnect = "Tips_UnConnect";
inline constexpr const char* kNotEnoughCoins = "Tips_NotEnoughCoins";
inline constexpr const char* kNotEnoughDiamonds = "Tips_NotEnoughDiamonds";
inline constexpr const char* kTargetComplete = "Target_Complete";
inline constexpr const char* kTitleCurrencyCoin = "Title_Currency_Coin";
inline constexpr const char* kTitleCurrencyDiamond = "Title_Currency_Diamond";
inline constexpr const char* kResultNextLevel = "Result_NextLevel";
inline constexpr const char* kResultLevelNum = "Result_LevelNum";
inline constexpr const char* kResultFinishLevel = "Result_FinishLevel";
} // namespace LocalizeKey

} // namespace Vedevuz::Constant
