// The plain result board.
#include "game/screens/StandInResultForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/TextComponents.h"
#include "game/base/Constant.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/GameEntry.h"

#include <string>

namespace Vedevuz {

namespace {

// Shows one level's result and reports how the player leaves it. Opening copies the ResultData
// into m_Data and writes its four numbers through ShowNumber, which logs a missing text and goes
// on, so one absent label does not stop the others. Both buttons run through CloseWith and differ
// just in the event type they send.
void ShowNumber(GameObject& root, const char* path, int value) {
    GameObject* object = root.FindIncludingInactive(path);
    UIText* text = object != nullptr ? object->GetComponent<UIText>() : nullptr;
    if (text == nullptr) {
        Log::Warning(std::string("StandInResultForm: no UIText at '") + path + "'");
        return;
    }
    text->SetText(std::to_string(value));
}

} // namespace

void StandInResultForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnBackClicked", [this] { BtnBackClicked(); });
    bindings.Add("BtnAgainClicked", [this] { BtnAgainClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
}

void StandInResultForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for an empty any as well as for another type, so
    // both cases reach the zeros below.
    if (const auto* data = std::any_cast<ResultData>(&userData)) {
        m_Data = *data;
    } else {
        Log::Warning("StandInResultForm: opened without a ResultData; showing zeros");
        // Without this reset, Shown() and the texts would keep the numbers of an earlier opening.
        m_Data = ResultData{};
    }
    ShowNumber(Object(), kPerfectTextPath, m_Data.PerfectCount);
    ShowNumber(Object(), kSuccessTextPath, m_Data.SuccessCount);
    ShowNumber(Object(), kFailedTextPath, m_Data.FailedCount);
    ShowNumber(Object(), kScoreTextPath, m_Data.TotalScore);
    TweenSystem::Play(Object(), "Result_In", true);
}

void StandInResultForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
}

void StandInResultForm::BtnBackClicked() { CloseWith(AnimationEventType::ResultFormClosed); }

void StandInResultForm::BtnAgainClicked() { CloseWith(AnimationEventType::ResultFormClosedRestartGame); }

void StandInResultForm::CloseWith(AnimationEventType type) {
    PlaySound(Constant::Sound::ButtonTapped);
    // The tap sound comes before this check, so a tap on an unavailable board is heard but sends
    // no event.
    if (!Available()) return;
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = type;
    // Close is requested first, so the event goes out when the board has already been asked to
    // close.
    Close(true);
    GameEntry::Event().Fire(this, e);
}

} // namespace Vedevuz
