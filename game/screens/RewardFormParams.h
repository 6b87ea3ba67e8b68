// The parameters the level reward reads from the "Param" table, each with its fallback: the
// advertisement's multiple ("Game_Reward_Extra") and the plain collections between two
// interstitial advertisements ("Interstitial_Cdtime"). Every fallback is logged with the reason.
#pragma once

namespace Vedevuz::RewardFormParams {

inline constexpr const char* kRewardExtra = "Game_Reward_Extra";
inline constexpr const char* kInterstitialCooldown = "Interstitial_Cdtime";
// The multiple used when "Game_Reward_Extra" is missing, not an integer or below 1 (the value
// the shipped table holds).
inline constexpr int kDefaultRewardExtra = 3;

// "Game_Reward_Extra" as a whole number of at least 1; otherwise logged and kDefaultRewardExtra.
int RewardExtra();
// "Interstitial_Cdtime" as a whole number of at least 0; 0 when the row is missing, and 0
// (logged) when its value is not such a number.
int InterstitialCooldown();
// coins x multiple in 64 bits, kept within 0 .. the largest int.
int Multiply(int coins, int multiple);

} // namespace Vedevuz::RewardFormParams
