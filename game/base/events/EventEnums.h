// Enumerations carried by the game's event records: the result of one burger, the screen
// animation that has finished, and what the host bridge reports.
#pragma once

namespace Vedevuz {

// The result of one burger as the conveyor layout decides it.
enum class MakingFlag : int {
    UnKnown = 0,      // not decided
    Breaking = 1,     // first release on this plate without a top bun: no longer perfect
    Successful = 2,   // top bun on, released; built in more than one press
    Perfect = 3,      // top bun on, released; built in one press
    Failure = 4,      // outside the Crazy phase an ingredient landed on a finished burger
    CrazyPerfect = 5, // in the Crazy phase the top bun landed
};

// "UnKnown", "Breaking", ..., "CrazyPerfect"; "Unnamed" for a value without a name (never null).
const char* MakingFlagName(MakingFlag flag);

// The screen animation or form closing that an AnimationBaseArgs record reports.
enum class AnimationEventType : int {
    DoorClosed = 1,
    GameReadyCompleted = 2,
    TipsClosed = 3,
    RewardFormClosed = 4,
    ResultFormClosed = 5,
    ContinueAdShown = 6,
    ContinueClosed = 7,
    CurrentTargetIn = 8,
    ResultFormClosedRestartGame = 9,
    FirstGuideOver = 10,
    TargetUnlockFormClosed = 11,
    GuideFormClosed = 12,
};

// What the host bridge reports through SDKEventArgs.
enum class SDKEventType : int {
    AdCompleted = 0, // a rewarded advertisement was watched to the end
};

} // namespace Vedevuz
