// The base of every form of the game: covers the whole parent, fades in at each opening (out
// only with Close(false)), orders its canvases by group and stack depth, localises its texts,
// plays button sounds and takes the device back key while it is the topmost form.
#pragma once

#include "engine/ui/Canvas.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIFormLogic.h"
#include "game/host/LocalizeFormatHelper.h"

#include <any>
#include <memory>
#include <optional>

namespace Vedevuz {

class UGuiForm : public UIFormLogic {
public:
    static constexpr int DepthFactor = 100;   // sorting-order step between forms of one group
    static constexpr float FadeTime = 0.3f;  // seconds of the fade in and the fade out

    // Once per instance: canvas (own sorting; its order becomes OriginalDepth), canvas group,
    // full-parent rectangle and raycaster (each added when missing), text localiser, texts.
    void OnInit(const std::any& userData) override;
    // Alpha 0, every routine stopped, then a fade to 1 over FadeTime.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnPause() override;
    void OnResume() override;
    void OnCover() override;
    void OnReveal() override;
    void OnRefocus(const std::any& userData) override;
    // Base update; the back key of this frame goes to AndroidBackButtonClicked when this form is
    // the manager's topmost form.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Moves every canvas of the subtree (inactive ones included) by the same amount, so that the
    // form canvas gets uiGroupDepth x 10000 + depthInUIGroup x 100 + OriginalDepth; then raises
    // the currency bar to the last canvas's order + 100.
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // Every plain UI text of the subtree, inactive ones included, through the localiser.
    virtual void LocalizeAllTexts();
    // The language has changed while the form was loaded: the texts the localiser gave show the
    // new language's strings. Forms that write texts from code override it to write them again.
    // An opening in another language than the texts were made in calls it too.
    virtual void OnLanguageChanged();
    // Plays ButtonTapped; forms override it.
    virtual void AndroidBackButtonClicked();
    // Whether a controller's focus moves between this form's buttons while it is the topmost
    // form. The kitchen's own overlay says no: there Accept holds the kitchen like a finger.
    virtual bool TakesPadFocus() const { return true; }

    // Stops every routine and closes the form at once.
    void Close();
    // Stops every routine; closes at once when ignoreFade, otherwise after fading to alpha 0.
    void Close(bool ignoreFade);

    // The sound of the "Sound" row, not bound to an entity; its serial id or none.
    std::optional<int> PlaySound(int soundId);
    std::optional<int> PlayButtonTappedSound();
    void StopSound(int soundId);

    // The canvas sorting order that the asset itself has.
    int OriginalDepth() const { return m_OriginalDepth; }
    // The current sorting order of the form canvas (0 before init).
    int Depth() const { return m_CachedCanvas != nullptr ? m_CachedCanvas->SortingOrder() : 0; }
    CanvasGroup* GetCanvasGroup() const { return m_CanvasGroup; }

protected:
    Canvas* m_CachedCanvas = nullptr;
    CanvasGroup* m_CanvasGroup = nullptr;
    std::unique_ptr<LocalizeFormatHelper> m_Helper;

private:
    void CloseNow();
    int m_OriginalDepth = 0;
    Language m_TextLanguage = Language::Unspecified; // the language the texts were made in
};

} // namespace Vedevuz
