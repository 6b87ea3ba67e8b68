// The revive offer.
#include "game/screens/ContinueForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/Button.h"
#include "game/base/Constant.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/data/ParamSetting.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"

#include <cmath>
#include <string>

namespace Vedevuz {

namespace {

// The "Reborn_Time" seconds; 0 (the ring empties at once) when missing or not a positive number.
float ReadCountDown() {
    const DRParam* row = ParamSetting::Find(ContinueForm::kRebornTimeParam);
    if (row == nullptr) {
        Log::Error(std::string("ContinueForm: the parameter '") + ContinueForm::kRebornTimeParam +
                   "' is missing; the revive offer closes at once");
        return 0.0f;
    }
    try {
        std::size_t used = 0;
        const float seconds = std::stof(row->Value(), &used);
        if (used == row->Value().size() && std::isfinite(seconds) && seconds > 0.0f) return seconds;
    } catch (const std::exception&) {
    }
    Log::Error(std::string("ContinueForm: the parameter '") + ContinueForm::kRebornTimeParam + "' has the value '" +
               row->Value() + "', not a positive number of seconds; the revive offer closes at once");
    return 0.0f;
}

// Inactive objects count: the watch button may have been hidden by an earlier opening.
Button* ButtonAt(GameObject& root, const char* path) {
    GameObject* object = root.FindIncludingInactive(path);
    return object != nullptr ? object->GetComponent<Button>() : nullptr;
}

} // namespace

void ContinueForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    BindMethods(Object(), MethodBindings{}, UIFormAssetName());
}

void ContinueForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (Tween* in = FormAnimations::FirstOwn(Object())) TweenSystem::Play(in->Owner(), "Frame_BG_Shadow_In");
    CntDown = ReadCountDown();
    GameObject* ring = Object().Find(kCountdownPath);
    imgCntDown = ring != nullptr ? ring->GetComponent<Image>() : nullptr;
    // A reused form instance still shows the empty ring of its last opening.
    if (imgCntDown != nullptr) imgCntDown->SetFillAmount(1.0f);

    if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
    m_AdSubscription = GameEntry::Event().Subscribe(
        SDKEventArgs::EventId(), [this](const void* sender, const GameEventArgs&) { OnAdCompleted(sender); });
    adShowing = false;

    if (Button* watch = ButtonAt(Object(), kAdButtonPath)) {
        // Without a host nothing could ever be watched.
        watch->Owner().SetActive(HBSDKManager::CanShowRewardVideo());
        watch->OnClick().RemoveAllListeners();
        watch->OnClick().AddListener([this] {
            PlaySound(Constant::Sound::ButtonTapped);
            if (!adShowing) GameEntry::SDKManager().ShowRewardVideo(this);
        });
    }
    if (Button* decline = ButtonAt(Object(), kDontPlayButtonPath)) {
        decline->OnClick().RemoveAllListeners();
        decline->OnClick().AddListener([this] {
            PlaySound(Constant::Sound::ButtonTapped);
            AnimateClose(false);
        });
    }
}

void ContinueForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (imgCntDown != nullptr && imgCntDown->FillAmount() > 0.0f && CntDown > 0.0f)
        imgCntDown->SetFillAmount(imgCntDown->FillAmount() - 1.0f / CntDown / 60.0f);
    else
        AnimateClose(false);
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
}

void ContinueForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // At shutdown the event pool goes with the framework that is closing the form.
    if (!isShutdown) {
        if (m_AdSubscription) GameEntry::Event().Unsubscribe(SDKEventArgs::EventId(), *m_AdSubscription);
        GameEntry::SDKManager().CancelRewardVideo(this);
    }
    m_AdSubscription.reset();
    TweenSystem::RewindAll(Object(), true);
}

void ContinueForm::OnAdCompleted(const void* sender) {
    // Only the video this offer asked for revives, once.
    if (adShowing || sender != this) return;
    adShowing = true;
    HBSDKManager& sdk = GameEntry::SDKManager();
    sdk.RAdSource.from = "add_time";
    sdk.SendEvent(SDKStatisticsEventType::RewardAd);
    AnimateClose(true);
}

void ContinueForm::AnimateClose(bool adShown) {
    // Once a video has been watched, neither the ring running out nor the decline takes the revive away.
    if (adShowing && !adShown) return;
    Tween* shadowOut = FormAnimations::FirstOwnWithId(Object(), "Frame_BG_Shadow_Out");
    if (shadowOut == nullptr) return;
    Tween* panelOut = FormAnimations::FirstInSubtreeWithId(Object(), "Panel_Out");
    shadowOut->SetOnComplete([this, adShown] {
        auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
        e.EventType = adShown ? AnimationEventType::ContinueAdShown : AnimationEventType::ContinueClosed;
        Close(true);
        GameEntry::Event().Fire(this, e);
    });
    FormAnimations::PlayOnOwnerOf(panelOut, "Panel_Out");
}

} // namespace Vedevuz
