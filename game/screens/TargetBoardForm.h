// The target board: the scene chooser the menu opens. One page per scene row (in id order) in a
// swiped pager; each page shows its scene (LevelItem). The arrows turn the pages, a tip line by
// the chef tells what the shown scene needs, and entering an open scene asks the level procedure
// to switch the kitchen to it, then the board closes. The board keeps its page between openings.
//
// During the guide's phase 5 (its target board part not done yet) opening hands over to the
// guide first and shows the panels when the guide's form closes; without a guide form the panels
// show at once. Every AnimationBaseArgs while open (a tip, the unlock dialog closing) shows the
// panels again with a fresh tip.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextComponents.h"
#include "framework/event/EventSubscriptions.h"
#include "game/screens/LevelItem.h"
#include "game/screens/PageView.h"
#include "game/ui/UGuiForm.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

class DRScene;
class GameEventArgs;
class ISceneChanger;

class TargetBoardForm : public UGuiForm {
public:
    static constexpr const char* kPageViewPath = "PageView";
    static constexpr const char* kPrototypePath = "PageView/Page_Prototype";
    static constexpr const char* kBtnBackPath = "Panel_Top/Button_Back";
    static constexpr const char* kBtnPreviousPath = "Button_Previous";
    static constexpr const char* kBtnNextPath = "Button_Next";
    static constexpr const char* kTipPath = "Panel_Mask/Panel_Text/Text_Content";
    static constexpr const char* kTextInTween = "Text_In";
    static constexpr const char* kFrameInTween = "Frame_In";
    // The guide's phase that teaches the shop and this board, and the part of it that is the board.
    static constexpr const char* kGuideGroup = "Guide"; // the UI group of the guide overlay
    static constexpr int kGuideStep = 5;
    static constexpr int kGuide5Board = 2;

    // The tip line of a page: a dictionary key and the number it shows, if any.
    struct TipLine {
        std::string Key;
        std::optional<int> Value;
    };
    // What the tip line says for the scene at index of rows (in page order).
    static TipLine TipFor(const std::vector<const DRScene*>& rows, std::size_t index);
    // The key's localised text with its number put in for "{[Int]}" (plain replacement).
    static std::string TipText(const TipLine& line);

    // Once: the scene rows, the pager with one page per row, the buttons and the tip.
    void OnInit(const std::any& userData) override;
    // Takes the level procedure when it is the current one; the guide's hand-over or the panels.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void AndroidBackButtonClicked() override;

    void BtnBackClicked();
    void BtnPreviousClicked();
    void BtnNextClicked();
    // Enters the scene of the shown page.
    void BtnEnterClicked();
    void PlayBurgerUncleSound();
    // "Frame_In" and the tip line of the shown page.
    void ShowPanels();

    PageView* GetPageView() const { return m_PageView.get(); }
    // The scene id of the shown page.
    int CurrentLevel() const { return m_CurrentLevel; }
    // The page item of a page object of the pager (null for any other object).
    LevelItem* ItemOf(const GameObject& page) const;
    const std::vector<const DRScene*>& Scenes() const { return m_DtScenes; }

    UIText* txtTip = nullptr;

private:
    void OnPageLoad(int index, GameObject& page);
    void OnPageChanged(int index, GameObject& page);
    // A page's enter: the level procedure changes the scene, then the pager reloads and the
    // board closes, a frame apart. A locked scene is refused (logged).
    void OnEnter(const DRScene& scene);
    void UpdateTip(int index);
    void UpdateArrows();
    void OnGuideClosed(const void* sender, const GameEventArgs& e);
    // The level procedure when it is the current procedure.
    static ISceneChanger* LevelProcedure();

    std::vector<const DRScene*> m_DtScenes;
    int m_CurrentLevel = 0;
    ISceneChanger* m_ProcedureMain = nullptr;
    Tween* m_AnimationTextIn = nullptr;
    GameObject* BtnBack = nullptr;
    GameObject* BtnPrevious = nullptr;
    GameObject* BtnNext = nullptr;
    std::unique_ptr<PageView> m_PageView;
    std::vector<std::unique_ptr<LevelItem>> m_Items;
    bool m_Entering = false;
    EventSubscriptions m_Subscriptions;
};

} // namespace Vedevuz
