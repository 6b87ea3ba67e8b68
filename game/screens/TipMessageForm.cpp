// The tip form.
#include "game/screens/TipMessageForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/GameEntry.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/FormTap.h"

namespace Vedevuz {

namespace {

// The message of userData: a std::string or a C string; empty for anything else.
std::string MessageOf(const std::any& userData) {
    // any_cast matches the exact stored type. A literal put into an any is a const char*, not a
    // std::string, so both forms are tried.
    if (const auto* text = std::any_cast<std::string>(&userData)) return *text;
    // Building a std::string from a null pointer is undefined, so a null C string becomes an empty
    // message.
    if (const auto* text = std::any_cast<const char*>(&userData)) return *text != nullptr ? std::string(*text) : std::string();
    // An empty any counts as a plain request for the layout's text and is not logged.
    if (userData.has_value()) Log::Warning("TipMessageForm: the data is not a text; the layout's text is shown");
    return {};
}

} // namespace

void TipMessageForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("CloseTip", [this] { CloseTip(); });
    BindMethods(Object(), bindings, UIFormAssetName());
    GameObject* text = Object().FindIncludingInactive(kTextPath);
    TextTip = text != nullptr ? text->GetComponent<UIText>() : nullptr;
    if (TextTip == nullptr)
        Log::Error(std::string("TipMessageForm: the layout has no text at '") + kTextPath + "'; no message can be shown");
    else
        m_LayoutText = TextTip->Text();
}

void TipMessageForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (TextTip != nullptr) {
        const std::string message = MessageOf(userData);
        // A reused instance would otherwise still show the last message.
        TextTip->SetText(message.empty() ? m_LayoutText : LocalizeFormatHelper::GetLocalizedString(message));
    }
    if (Tween* in = FormAnimations::FirstInSubtreeWithId(Object(), "Tips_In")) FormAnimations::PlayOnOwnerOf(in, "Tips_In");
}

void TipMessageForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Polled on each update, so a tap on the form closes the tip even where no button is bound to
    // CloseTip.
    if (FormTap::BeganOn(Object())) CloseTip();
}

void TipMessageForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    // On shutdown no event is sent. In a normal close TipsClosed goes out last, after the rewind;
    // an open TargetBoardForm answers it by showing its panels again.
    if (isShutdown) return;
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    e.EventType = AnimationEventType::TipsClosed;
    GameEntry::Event().Fire(this, e);
}

void TipMessageForm::CloseTip() {
    // CloseTip is reached from the tap poll and from the layout's bound method; a form that is not
    // available ignores both.
    if (!Available()) return;
    Close(true);
}

} // namespace Vedevuz
