// The form base: layout, fades, depth, localisation, sounds and the back key.
#include "game/ui/UGuiForm.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextComponents.h"
#include "framework/entity/RoutineRunner.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/SoundExtension.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/ui/GamePrefabComponents.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIExtension.h"

#include <vector>

namespace Vedevuz {

namespace {
// Gives forms their shared behaviour: OnInit prepares the canvas, canvas group and localiser that
// later calls work with, OnOpen starts the fade in, and OnUpdate hands on the back key. OnInit has
// to come first, since OnOpen uses the canvas group without a null check. A depth change shifts
// all canvases of the subtree by one amount. Both Close overloads end in CloseNow, at once or as
// the last step of a fade routine.
template <class T>
T& GetOrAdd(GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}
} // namespace

void UGuiForm::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    GameObject& root = Object();
    m_CachedCanvas = &GetOrAdd<Canvas>(root);
    m_CachedCanvas->SetOverrideSorting(true);
    // Has to be read before OnDepthChanged moves the canvas, because this order is added back in
    // at every depth change.
    m_OriginalDepth = m_CachedCanvas->SortingOrder();
    m_CanvasGroup = &GetOrAdd<CanvasGroup>(root);
    GetOrAdd<RectTransform>(root).StretchToParent();
    GetOrAdd<GraphicRaycaster>(root);
    m_Helper = std::make_unique<LocalizeFormatHelper>();
    m_TextLanguage = GameEntry::Localization().GetLanguage();
    LocalizeAllTexts();
    GamePrefabComponents::StartAll(root);
}

void UGuiForm::OnOpen(const std::any& userData) {
    UIFormLogic::OnOpen(userData);
    // Catches a language change that this instance was not told of, by comparing with the language
    // recorded at init or at the last OnLanguageChanged.
    if (m_Helper && m_TextLanguage != GameEntry::Localization().GetLanguage()) OnLanguageChanged();
    m_CanvasGroup->SetAlpha(0.0f);
    // An earlier fade still running would compete for the alpha, and a fade out would go on to
    // close the form just opened.
    StopAllRoutines();
    StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, 1.0f, FadeTime));
}

void UGuiForm::OnClose(bool isShutdown, const std::any& userData) { UIFormLogic::OnClose(isShutdown, userData); }
void UGuiForm::OnPause() { UIFormLogic::OnPause(); }
void UGuiForm::OnResume() { UIFormLogic::OnResume(); }
void UGuiForm::OnCover() {}
void UGuiForm::OnReveal() {}
void UGuiForm::OnRefocus(const std::any&) {}

void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    // Only the topmost form answers the key: one press must not reach every open form.
    if (GameEntry::GetEngine().GetInput().BackKeyDown() && GameEntry::UI().GetTopmostUIForm() == this)
        AndroidBackButtonClicked();
}

void UGuiForm::AndroidBackButtonClicked() { PlaySound(Constant::Sound::ButtonTapped); }

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    const int oldDepth = m_CachedCanvas != nullptr ? m_CachedCanvas->SortingOrder() : 0;
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // Subtracting the old order makes this a relative move, so nested canvases keep their distance
    // from the form canvas. With original order 5, group depth 1 and form depth 2, the first
    // change is 10200 and gives 10205; going to form depth 3 then adds 100 and gives 10305.
    const int deltaDepth =
        uiGroupDepth * UGuiGroupHelper::DepthFactor + depthInUIGroup * DepthFactor - oldDepth + m_OriginalDepth;
    std::vector<Canvas*> canvases;
    Object().GetComponentsInChildren(canvases);
    for (Canvas* canvas : canvases) canvas->SetSortingOrder(canvas->SortingOrder() + deltaDepth);
    if (!canvases.empty()) GameEntry::GameCurrency().UpdateDepth(canvases.back()->SortingOrder() + DepthFactor);
}

void UGuiForm::LocalizeAllTexts() {
    if (!m_Helper) return;
    std::vector<UIText*> texts;
    Object().GetComponentsInChildren(texts);
    m_Helper->LocalizedTexts(texts);
}

void UGuiForm::OnLanguageChanged() {
    // Recorded here so that the next opening in this language does not convert the texts again.
    m_TextLanguage = GameEntry::Localization().GetLanguage();
    if (!m_Helper) return;
    std::vector<TextElement*> texts;
    Object().GetComponentsInChildren(texts);
    m_Helper->Relocalize(texts);
}

void UGuiForm::Close() {
    StopAllRoutines();
    CloseNow();
}

void UGuiForm::Close(bool ignoreFade) {
    StopAllRoutines();
    if (ignoreFade) {
        CloseNow();
        return;
    }
    // The form stays open until the fade is done. The fade starts from the alpha of that moment,
    // so closing halfway through the fade in does not jump to full alpha first.
    StartRoutine(RoutineChain()
                     .Run(UIExtension::FadeToAlpha(*m_CanvasGroup, 0.0f, FadeTime))
                     .Then([this] { CloseNow(); })
                     .Build());
}

void UGuiForm::CloseNow() { UIExtension::CloseUIForm(GameEntry::UI(), *this); }

std::optional<int> UGuiForm::PlaySound(int soundId) { return SoundExtension::PlaySound(soundId); }

std::optional<int> UGuiForm::PlayButtonTappedSound() { return PlaySound(Constant::Sound::ButtonTapped); }

void UGuiForm::StopSound(int soundId) { GameEntry::Sound().StopSound(soundId); }

} // namespace Vedevuz
