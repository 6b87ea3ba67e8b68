// The kitchen's mode and state transitions and the conveyor speed rule.
#include "game/shell/GameStateHelper.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "game/data/DRParam.h"
#include "game/data/DRScene.h"
#include "game/data/ParamSetting.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameEntry.h"

#include <algorithm>
#include <cstddef>

namespace Vedevuz {

// prevState is left alone here and in PreStart; a later RealPauseGame records the state it
// interrupts by itself.
void GameStateHelper::EnterGuide() {
    Mode = Vedevuz::GameMode::PlayerGuide;
    State = Vedevuz::GameState::Ready;
}

void GameStateHelper::PreStart() {
    Mode = Vedevuz::GameMode::PreStart;
    State = Vedevuz::GameState::Running;
}

// The level is set to Common but does not run yet: State stays Pause until ResumeGame. Writing
// prevState along with State means that a RealResumeGame that follows returns to Pause.
void GameStateHelper::StartGame() {
    Mode = Vedevuz::GameMode::Common;
    State = Vedevuz::GameState::Pause;
    prevState = Vedevuz::GameState::Pause;
}

void GameStateHelper::ResumeGame() {
    State = Vedevuz::GameState::Running;
    prevState = Vedevuz::GameState::Running;
}

void GameStateHelper::PauseGame() {
    State = Vedevuz::GameState::Pause;
    prevState = Vedevuz::GameState::Pause;
}

// Both fields are written, so an internal pause that begins during a RealPause replaces it, and
// RealResumeGame then gives InternalPause outside Crazy mode.
void GameStateHelper::InternalPause() {
    State = Vedevuz::GameState::InternalPause;
    prevState = Vedevuz::GameState::InternalPause;
}

// The running state has to be saved before State is overwritten, as RealResumeGame returns to it.
void GameStateHelper::RealPauseGame() {
    prevState = State;
    State = Vedevuz::GameState::RealPause;
}

// Crazy mode ignores prevState: a pause taken over an InternalPause resumes to Running there, but
// to InternalPause in any other mode.
void GameStateHelper::RealResumeGame() {
    State = Mode == Vedevuz::GameMode::Crazy ? Vedevuz::GameState::Running : prevState;
}

// The speed set here counts only while UseOriginal is false, because GetSpeed otherwise works from
// the scene's base speed.
void GameStateHelper::Crazy() {
    Mode = Vedevuz::GameMode::Crazy;
    SetSpeed(kCrazySpeed);
    DontUserOriginal();
}

void GameStateHelper::EndCrazy() {
    Mode = Vedevuz::GameMode::Common;
    ResetUserOriginal();
}

void GameStateHelper::GameOver() { Mode = Vedevuz::GameMode::GameOver; }

void GameStateHelper::ExitGame() { State = Vedevuz::GameState::Exiting; }

// During guide steps 1 and 2 the count is frozen, and even a reset to 0 is ignored.
void GameStateHelper::SetPerfectCount(int count) {
    const int guideStep = GameEntry::PersistentData().GetGuideStep();
    if (guideStep == 1 || guideStep == 2) return;
    PerfectCount = count;
}

float GameStateHelper::SetSpeed(float speed) {
    const float old = Speed;
    Speed = speed;
    return old;
}

// Outside the fixed-speed case the result is the base speed times the factor that PerfectCount
// selects. With base 2 and factors 1, 1.5 and 2, a count of 1 gives 3, and a count of 5 is held to
// the last entry and gives 4.
float GameStateHelper::GetSpeed() {
    if (!UseOriginal) return Speed;

    // The base speed is read once per process; until a scene row gives one it stays 0 and the
    // read is tried again on the next call.
    if (static_cast<double>(OriginalSpeed) - 0.0001 <= 0.0) {
        if (const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>()) {
            if (const DRScene* scene = scenes->GetDataRow(SceneId)) OriginalSpeed = scene->ConveyorSpeed();
        }
    }

    const DRParam* param = ParamSetting::Find(kCrazyConveyorSpeedParam);
    if (param == nullptr) return OriginalSpeed;

    const std::vector<std::string> factors = param->Values();
    if (factors.empty()) {
        Log::Error(std::string("Parameter \"") + kCrazyConveyorSpeedParam +
                   "\" has an empty value; the conveyors keep the base speed");
        return OriginalSpeed;
    }
    // A negative count (never handed in by the level) reads as the first factor.
    const std::size_t last = factors.size() - 1;
    // The sign is tested before the cast, since a negative int would wrap to a huge size_t and
    // pick the last factor.
    const std::size_t index = PerfectCount <= 0 ? 0 : std::min(static_cast<std::size_t>(PerfectCount), last);
    const std::optional<float> factor = TryParseFloat(factors[index]);
    if (!factor) {
        Log::Error(std::string("Parameter \"") + kCrazyConveyorSpeedParam + "\": entry " + std::to_string(index) +
                   " '" + factors[index] + "' is not a float; the conveyors keep the base speed");
        return OriginalSpeed;
    }
    return OriginalSpeed * *factor;
}

// Zeroing OriginalSpeed makes the next GetSpeed that uses the base speed look up the row of
// SceneId again.
void GameStateHelper::Reset() {
    OriginalSpeed = 0.0f;
    Speed = 0.0f;
    UseOriginal = true;
    SceneId = 1;
    Mode = Vedevuz::GameMode::PreStart;
    State = Vedevuz::GameState::Ready;
    PerfectCount = 0;
    prevState = Vedevuz::GameState::Ready;
}

} // namespace Vedevuz
