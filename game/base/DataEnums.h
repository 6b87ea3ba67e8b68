// Enumerations shared by the data tables and the subsystems that read them.
#pragma once

namespace Vedevuz {

// How an item (scene, ingredient, decoration) is unlocked.
enum class UnLockType : int { UnNecessary = 0, GoldenUnlock = 1, DiamondUnlock = 2, TargetUnlock = 3, AdUnlock = 4 };

enum class ConveyorDirection : int { LeftToRight = 1, RightToLeft = 2, DownToUp = 3, UpToDown = 4 };

enum class DecorationType : int { Conveyor = 1, Package = 2, Flag = 3 };
// "Conveyor", "Package", "Flag"; nullptr for a value without a name.
const char* DecorationTypeName(DecorationType type);

enum class CurrencyType : int { Coin = 0, Diamond = 1 };

enum class TargetConditionType : int { ScoreCondition = 0, CountCondition = 1, HighestScoreCondition = 2 };

enum class TargetRewardType : int { GoldCoin = 0, Diamond = 1, SceneUnlock = 2, MaterailUnlock = 3, DecorationUnlock = 4 };

} // namespace Vedevuz
