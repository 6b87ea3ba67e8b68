// The common part of the scene and the item unlock dialogs.
#include "game/screens/UnlockFormBase.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "framework/resource/ResourceLoader.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/FormTap.h"

#include <algorithm>

namespace Vedevuz {

// Runs the shared life of an unlock dialog: OnInit looks up the picture and the name, a derived
// form hands its content to Present, and the dialog leaves through StartOutAnimation. A tap seen
// in OnUpdate and the method bound for the layout both end there, and m_Leaving lets only the
// first of them through until OnOpen clears it. Present hides the currency bar's add button and
// OnClose shows it again, so the two belong together.
void UnlockFormBase::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("StartOutAnimation", [this] { StartOutAnimation(); });
    bindings.Add("PlayUnlockSound", [this] { PlayUnlockSound(); });
    BindMethods(Object(), bindings, UIFormAssetName());
    GameObject* picture = Object().FindIncludingInactive(kPicturePath);
    m_Picture = picture != nullptr ? picture->GetComponent<Image>() : nullptr;
    // The box is read here, before any loaded picture has changed it. Present's callback resizes
    // this same rect, so a later reading would give the size of the previous picture instead of
    // the layout's.
    if (const auto* rect = picture != nullptr ? picture->GetComponent<RectTransform>() : nullptr) m_PictureBox = rect->SizeDelta();
    GameObject* name = Object().FindIncludingInactive(kNamePath);
    m_Name = name != nullptr ? name->GetComponent<UIText>() : nullptr;
    if (m_Picture == nullptr)
        Log::Error(std::string(FormName()) + ": the layout has no image at '" + kPicturePath + "'; no picture is shown");
    if (m_Name == nullptr)
        Log::Error(std::string(FormName()) + ": the layout has no text at '" + kNamePath + "'; no name is shown");
}

void UnlockFormBase::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Leaving = false;
}

void UnlockFormBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Leaving && FormTap::BeganOn(Object())) StartOutAnimation();
}

void UnlockFormBase::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    if (!isShutdown) GameEntry::GameCurrency().ShowAddButton(true);
}

void UnlockFormBase::Present(const std::string& nameKey, const std::optional<std::string>& picturePath) {
    if (m_Name != nullptr && !nameKey.empty()) m_Name->SetText(LocalizeFormatHelper::GetLocalizedString(nameKey));
    if (m_Picture != nullptr && picturePath && !picturePath->empty()) {
        Image* picture = m_Picture;
        // The load can finish after the image is gone. The callback therefore holds a token of the
        // image's life beside the raw pointer and captures no form at all.
        std::weak_ptr<const char> life = picture->LifeToken();
        const std::string form = FormName();
        const Vector2 box = m_PictureBox;
        LoadAssetCallbacks callbacks;
        callbacks.Success = [picture, life, box](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
            const auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
            // An asset that is no sprite is dropped too, and the layout's picture stays.
            if (sprite == nullptr || life.expired()) return;
            picture->SetSprite(*sprite);
            // The picture keeps its proportions within the layout's box (a bun is wide, a scene less so).
            const Vector2 size = sprite->PixelSize();
            if (auto* rect = picture->Owner().GetComponent<RectTransform>(); rect != nullptr && size.x > 0.0f && size.y > 0.0f) {
                // The smaller ratio lets the whole picture fit: in a box of 400 x 300, a sprite of
                // 800 x 300 gets min(0.5, 1.0) = 0.5 and is shown at 400 x 150. A sprite smaller
                // than the box is enlarged by the same rule.
                const float scale = std::min(box.x / size.x, box.y / size.y);
                rect->SetSizeDelta({size.x * scale, size.y * scale});
            }
        };
        // A picture that fails to load leaves the layout's picture.
        callbacks.Failure = [form](const std::string& name, LoadResourceStatus, const std::string& error, void*) {
            Log::Warning(form + ": the picture '" + name + "' did not load: " + error);
        };
        GameEntry::Resource().LoadAsset(*picturePath, Constant::AssetPriority::UIFormAsset, std::move(callbacks));
    }
    if (Tween* in = FormAnimations::FirstInSubtreeWithId(Object(), "Frame_BG_Shadow_In"))
        FormAnimations::PlayOnOwnerOf(in, "Frame_BG_Shadow_In");
    GameEntry::GameCurrency().ShowAddButton(false);
}

void UnlockFormBase::StartOutAnimation() {
    if (m_Leaving || !Available()) return;
    m_Leaving = true;
    PlaySound(Constant::Sound::ButtonTapped);
    Tween* frameOut = FormAnimations::FirstInSubtreeWithId(Object(), "Frame_Out");
    if (frameOut == nullptr) {
        Log::Error(std::string(FormName()) + ": the layout has no \"Frame_Out\"; the dialog closes at once");
        Close(true);
        return;
    }
    // Availability is asked again when the tween ends, because the form may have been closed by
    // another way while it played.
    frameOut->SetOnComplete([this] {
        if (Available()) Close(false);
    });
    FormAnimations::PlayOnOwnerOf(frameOut, "Frame_Out");
}

void UnlockFormBase::PlayUnlockSound() { PlaySound(UnlockSoundId()); }

} // namespace Vedevuz
