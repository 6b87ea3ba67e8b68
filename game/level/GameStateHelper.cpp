// The kitchen's mode and state transitions and the conveyor speed rule.
#include "game/level/GameStateHelper.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/GameEntry.h"
#include "game/data/DRParam.h"
#include "game/data/DRScene.h"
#include "game/data/ParamSetting.h"
#include "game/progress/PersistentDataComponent.h"

#include <algorithm>
#include <cstddef>

namespace Vedevuz {

// Holds the kitchen's phase, its running state and the conveyor speed rule in static members
// shared by all callers. The named transitions go through SetMode and SetState, which trace real
// changes only. Real pauses are counted, and prevState carries the state to return to when the
// last one closes. GetSpeed picks between a fixed speed and a base speed scaled by the perfect
// count, filling its cached inputs on first use.
const char* GameModeName(Vedevuz::GameMode mode) {
    switch (mode) {
    case Vedevuz::GameMode::PlayerGuide: return "PlayerGuide";
    case Vedevuz::GameMode::PreStart: return "PreStart";
    case Vedevuz::GameMode::Common: return "Common";
    case Vedevuz::GameMode::Crazy: return "Crazy";
    case Vedevuz::GameMode::GameOver: return "GameOver";
    }
    return "Unnamed";
}

const char* GameStateName(Vedevuz::GameState state) {
    switch (state) {
    case Vedevuz::GameState::Ready: return "Ready";
    case Vedevuz::GameState::Running: return "Running";
    case Vedevuz::GameState::Pause: return "Pause";
    case Vedevuz::GameState::InternalPause: return "InternalPause";
    case Vedevuz::GameState::RealPause: return "RealPause";
    case Vedevuz::GameState::Exiting: return "Exiting";
    }
    return "Unnamed";
}

void GameStateHelper::SetMode(Vedevuz::GameMode mode) {
    // Repeating the current mode leaves no trace entry.
    if (mode == Mode) return;
    Mode = mode;
    // The bound check comes first because a transition may run before a game context exists.
    if (GameEntry::IsBound() && GameEntry::Trace().IsOpen())
        GameEntry::Trace().Write("mode", {{"mode", GameModeName(mode)}});
}

void GameStateHelper::SetState(Vedevuz::GameState state) {
    if (state == State) return;
    State = state;
    if (GameEntry::IsBound() && GameEntry::Trace().IsOpen())
        GameEntry::Trace().Write("state", {{"state", GameStateName(state)}});
}

void GameStateHelper::EnterGuide() {
    SetMode(Vedevuz::GameMode::PlayerGuide);
    SetState(Vedevuz::GameState::Ready);
}

void GameStateHelper::PreStart() {
    SetMode(Vedevuz::GameMode::PreStart);
    SetState(Vedevuz::GameState::Running);
}

void GameStateHelper::StartGame() {
    // Drops pauses left from an earlier game; otherwise the first resume would only lower the old
    // depth.
    s_RealPauseDepth = 0;
    SetMode(Vedevuz::GameMode::Common);
    SetState(Vedevuz::GameState::Pause);
    // Set along with the state, so a real pause closing later has a matching state to return to.
    prevState = Vedevuz::GameState::Pause;
}

void GameStateHelper::ResumeGame() {
    SetState(Vedevuz::GameState::Running);
    prevState = Vedevuz::GameState::Running;
}

void GameStateHelper::PauseGame() {
    SetState(Vedevuz::GameState::Pause);
    prevState = Vedevuz::GameState::Pause;
}

void GameStateHelper::InternalPause() {
    SetState(Vedevuz::GameState::InternalPause);
    prevState = Vedevuz::GameState::InternalPause;
}

void GameStateHelper::RealPauseGame() {
    // A pause over a pause keeps the state from before the first one: remembering RealPause
    // here would leave the kitchen frozen once both have closed.
    if (s_RealPauseDepth == 0 && State != Vedevuz::GameState::RealPause) prevState = State;
    ++s_RealPauseDepth;
    SetState(Vedevuz::GameState::RealPause);
}

void GameStateHelper::RealResumeGame() {
    // Example from Running: two pauses give depth 2 with prevState Running; the first resume
    // lowers it to 1 and stays in RealPause, the second sets 0 and returns to Running.
    if (s_RealPauseDepth > 1) {
        --s_RealPauseDepth;
        return;
    }
    s_RealPauseDepth = 0;
    // Crazy mode resumes to Running whatever prevState holds.
    SetState(Mode == Vedevuz::GameMode::Crazy ? Vedevuz::GameState::Running : prevState);
}

void GameStateHelper::Crazy() {
    SetMode(Vedevuz::GameMode::Crazy);
    // The fixed speed takes effect only once UseOriginal is false, hence the call that follows.
    // The state is left alone.
    SetSpeed(kCrazySpeed);
    DontUserOriginal();
}

void GameStateHelper::EndCrazy() {
    SetMode(Vedevuz::GameMode::Common);
    // The fixed speed keeps its value but GetSpeed no longer reads it.
    ResetUserOriginal();
}

void GameStateHelper::GameOver() { SetMode(Vedevuz::GameMode::GameOver); }

void GameStateHelper::ExitGame() {
    // Leaving the level abandons the pauses still standing (the pause dialog's leave).
    s_RealPauseDepth = 0;
    SetState(Vedevuz::GameState::Exiting);
}

void GameStateHelper::SetPerfectCount(int count) {
    const int guideStep = GameEntry::PersistentData().GetGuideStep();
    // During these guide steps the earlier count stays, so the speed factor does not move.
    if (guideStep == 1 || guideStep == 2) return;
    PerfectCount = count;
}

float GameStateHelper::SetSpeed(float speed) {
    const float old = Speed;
    Speed = speed;
    return old;
}

float GameStateHelper::GetSpeed() {
    // The fixed speed is returned as it is, without any perfect count factor.
    if (!UseOriginal) return Speed;

    // The base speed is read once per process; until a scene row gives one it stays 0 and the
    // read is tried again on the next call.
    if (static_cast<double>(OriginalSpeed) - 0.0001 <= 0.0) {
        if (const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>()) {
            if (const DRScene* scene = scenes->GetDataRow(SceneId)) OriginalSpeed = scene->ConveyorSpeed();
        }
    }

    // While the parameter is not found, each call looks for it again and the base speed applies.
    if (!s_SpeedFactorsRead && !ReadSpeedFactors()) return OriginalSpeed;
    if (s_SpeedFactors.empty()) {
        if (!s_EmptyFactorsReported) {
            s_EmptyFactorsReported = true;
            Log::Error(std::string("Parameter \"") + kCrazyConveyorSpeedParam +
                       "\" has an empty value; the conveyors keep the base speed");
        }
        return OriginalSpeed;
    }
    // A negative count (never handed in by the level) reads as the first factor.
    const std::size_t last = s_SpeedFactors.size() - 1;
    // With three factors, counts 0, 1 and 2 take entries 0, 1 and 2, and a count of 7 is held at
    // entry 2.
    const std::size_t index = PerfectCount <= 0 ? 0 : std::min(static_cast<std::size_t>(PerfectCount), last);
    SpeedFactor& factor = s_SpeedFactors[index];
    if (!factor.Value) {
        if (!factor.Reported) {
            // Marked per entry, so frequent calls log a bad entry once while another bad one still
            // gets its own message.
            factor.Reported = true;
            Log::Error(std::string("Parameter \"") + kCrazyConveyorSpeedParam + "\": entry " + std::to_string(index) +
                       " '" + factor.Text + "' is not a float; the conveyors keep the base speed");
        }
        return OriginalSpeed;
    }
    // A base speed of 10 with a factor of 1.5 gives 15.
    return OriginalSpeed * *factor.Value;
}

bool GameStateHelper::ReadSpeedFactors() {
    const DRParam* param = ParamSetting::Find(kCrazyConveyorSpeedParam);
    if (param == nullptr) return false;
    s_SpeedFactors.clear();
    for (std::string& text : param->Values()) {
        // Parsed before the text is moved into the entry; a failed parse keeps its place in the
        // list, so later indexes still match their perfect counts.
        const std::optional<float> value = TryParseFloat(text);
        s_SpeedFactors.push_back({std::move(text), value, false});
    }
    // Set for an empty list too, which stops further parsing and lets GetSpeed report it.
    s_SpeedFactorsRead = true;
    return true;
}

void GameStateHelper::Reset() {
    // Zero makes the next GetSpeed in base speed mode read the scene row again.
    OriginalSpeed = 0.0f;
    Speed = 0.0f;
    UseOriginal = true;
    SceneId = 1;
    Mode = Vedevuz::GameMode::PreStart;
    State = Vedevuz::GameState::Ready;
    PerfectCount = 0;
    prevState = Vedevuz::GameState::Ready;
    s_RealPauseDepth = 0;
    // Clearing this flag together with the list forces a fresh parse, and the error reports may
    // appear again.
    s_SpeedFactorsRead = false;
    s_EmptyFactorsReported = false;
    s_SpeedFactors.clear();
}

} // namespace Vedevuz
