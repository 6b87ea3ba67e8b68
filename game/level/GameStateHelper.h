// The kitchen's shared mode and state machine and the conveyor speed rule. Every moving part
// of the kitchen reads it each frame; the level procedure, the layout, the pause and offline
// forms and the guide change it. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

// The phase of the kitchen.
enum class GameMode : int { PlayerGuide = 0, PreStart = 1, Common = 2, Crazy = 3, GameOver = 4 };

// Whether the kitchen moves right now.
enum class GameState : int { Ready = 0, Running = 1, Pause = 2, InternalPause = 3, RealPause = 4, Exiting = 5 };

// "PlayerGuide", ..., "GameOver" and "Ready", ..., "Exiting"; "Unnamed" for other values.
const char* GameModeName(GameMode mode);
const char* GameStateName(GameState state);

class GameStateHelper {
public:
    // The conveyor speed of the fixed-speed phases (warm-up feed, Crazy).
    static constexpr float kCrazySpeed = 15.0f;
    // The parameter whose comma list holds the speed factor per perfect count.
    static constexpr const char* kCrazyConveyorSpeedParam = "Crazy_conveyorSpeed";

    static Vedevuz::GameMode GameMode() { return Mode; }
    static Vedevuz::GameState GameState() { return State; }

    // Mode PlayerGuide, state Ready.
    static void EnterGuide();
    // Mode PreStart, state Running.
    static void PreStart();
    // Mode Common, state and prevState Pause.
    static void StartGame();
    // State and prevState Running.
    static void ResumeGame();
    // State and prevState Pause.
    static void PauseGame();
    // State and prevState InternalPause.
    static void InternalPause();
    // State RealPause. Real pauses nest (the offline form over the pause dialog): the first of
    // them remembers the state in prevState, each further one only deepens the pause.
    static void RealPauseGame();
    // Ends one real pause. While an outer real pause stands the state stays RealPause; the last
    // one (or a resume without any pause) gives Running in Crazy mode, otherwise prevState.
    static void RealResumeGame();
    // Real pauses standing now (0 when none).
    static int GetRealPauseDepth() { return s_RealPauseDepth; }
    // Mode Crazy, fixed speed 15.
    static void Crazy();
    // Mode Common, speed follows the base speed again.
    static void EndCrazy();
    static void GameOver();
    // State Exiting.
    static void ExitGame();

    // Ignored while the guide step is 1 or 2; otherwise the perfect count of the level.
    static void SetPerfectCount(int count);
    // Sets the fixed speed and returns the old one.
    static float SetSpeed(float speed);
    static void DontUserOriginal() { UseOriginal = false; }
    static void ResetUserOriginal() { UseOriginal = true; }

    // The fixed speed while UseOriginal is false; otherwise the base speed (read once from the
    // DRScene row SceneId) times the "Crazy_conveyorSpeed" factor of the perfect count (the
    // last factor for higher counts; the base speed alone when there is no such parameter).
    // The factor list is parsed once, when the parameter is first found; an empty list or an
    // entry that is no number is logged the first time it is used, and the base speed applies.
    static float GetSpeed();

    static float GetOriginalSpeed() { return OriginalSpeed; }
    static float GetFixedSpeed() { return Speed; }
    static bool IsUsingOriginal() { return UseOriginal; }
    static int GetSceneId() { return SceneId; }
    static int GetPerfectCount() { return PerfectCount; }
    static Vedevuz::GameState GetPrevState() { return prevState; }

    // Restores the values of program start (a new game context) and forgets the parsed factors.
    static void Reset();

private:
    // One entry of the "Crazy_conveyorSpeed" list: its text, its value when it is a number, and
    // whether its fault has been reported.
    struct SpeedFactor {
        std::string Text;
        std::optional<float> Value;
        bool Reported = false;
    };
    // Parses the factor list when the parameter exists; false (nothing kept) while it does not.
    static bool ReadSpeedFactors();

    // Every change of mode or state is written to the trace.
    static void SetMode(Vedevuz::GameMode mode);
    static void SetState(Vedevuz::GameState state);

    static inline float OriginalSpeed = 0.0f;
    static inline float Speed = 0.0f;
    static inline bool UseOriginal = true;
    static inline int SceneId = 1;
    static inline Vedevuz::GameMode Mode = Vedevuz::GameMode::PreStart;
    static inline Vedevuz::GameState State = Vedevuz::GameState::Ready;
    static inline int PerfectCount = 0;
    static inline Vedevuz::GameState prevState = Vedevuz::GameState::Ready;
    // Nested real pauses not yet resumed; a new game or leaving the level forgets them.
    static inline int s_RealPauseDepth = 0;
    // The parsed "Crazy_conveyorSpeed" list (the parameter rows are read-only once loaded).
    static inline bool s_SpeedFactorsRead = false;
    static inline bool s_EmptyFactorsReported = false;
    static inline std::vector<SpeedFactor> s_SpeedFactors;
};

} // namespace Vedevuz
