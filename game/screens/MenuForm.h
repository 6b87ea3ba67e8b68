// The main menu over the kitchen between levels: the logo enters and brings the upgrades board,
// the kitchen's blackboards show the scene's best score (rolled up) and the last score, side
// buttons open the burger shop, the target board and the settings (a "not open yet" tip while a
// form is not built), and play starts the level: GameStartEventArgs, the menu's exit, the
// kitchen decoration's rise, then StartAnimationCompletedArgs. Opened to play a level again, it
// skips the logo and presses play by itself. During the first tutorial lessons only play is
// shown and it is accepted at once.
//
// Play is never blocked for good: a missing logo, entry or exit animation, kitchen or upgrades
// board (or a board that fails to load) is logged and the step it would have ended is taken at
// once.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/TextComponents.h"
#include "framework/event/EventSubscriptions.h"
#include "game/screens/UpgradeContData.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIFormId.h"

#include <memory>
#include <string>

namespace Vedevuz {

class EntityLogic;
class EntityManager;
class GameEventArgs;
class HBSDKManager;

class MenuForm : public UGuiForm {
public:
    // Layout paths under the form.
    static constexpr const char* kPlayButtonPath = "Panel_MainButton/Button_Play";
    static constexpr const char* kBurgerButtonPath = "Panel_MainButton/Button_Burger";
    static constexpr const char* kTargetButtonPath = "Panel_MainButton/Button_Target";
    static constexpr const char* kSettingButtonPath = "Panel_MainButton/Button_Setting";
    static constexpr const char* kUpgradeButtonPath = "Panel_MainButton/Button_Upgrade";
    static constexpr const char* kStageButtonPath = "Panel_MainButton/Button_Stage";
    static constexpr const char* kBurgerTipPath = "Panel_MainButton/Button_Burger/Image_Tip";
    static constexpr const char* kTargetTipPath = "Panel_MainButton/Button_Target/Image_Tip";
    static constexpr const char* kLogoPath = "Panel_Logo/Image_Logo";
    static constexpr const char* kLogoName = "Image_Logo";
    // The kitchen's objects, under the kitchen background entity.
    static constexpr const char* kDecorationPath = "Decoration";
    static constexpr const char* kTopFloorPath = "Decoration/BackGround_Item/TopFloor";
    static constexpr const char* kBestTextPath = "Decoration/Cupboard/Bottom/Wall_Left/BlackBoard_Best/Text_Record_Num";
    static constexpr const char* kScoreTextPath = "Decoration/Cupboard/Bottom/Wall_Right/BlackBoard_Score/Text_Score_Num";
    // Animation ids.
    static constexpr const char* kPlayOutTween = "GameStart_Button_Play_Out";
    static constexpr const char* kLogoOutTween = "GameStart_Logo_Out";
    static constexpr const char* kLogoInTween = "GameEnter_LogoIn";
    static constexpr const char* kTargetInTween = "Target_In";
    static constexpr const char* kDecorationUpTween = "GameStart_DecorationUp";
    static constexpr const char* kStatusOpenTween = "GameStart_StautProgress_Open";
    static constexpr const char* kDecorationUpGuideTween = "GameStart_DecorationUp_Guide";
    static constexpr const char* kStatusOpenGuideTween = "GameStart_StatusTextOpen_Guide";
    static constexpr const char* kTipZoomTween = "Tips_Zoom";
    // The tip the side buttons show for a feature (or a form) that is not open yet.
    static constexpr const char* kUnopenTipKey = "Tips_Unopen";
    // The guide step whose phase teaches the upgrades board: play waits until it has ended.
    static constexpr int kUpgradeGuideStep = 4;

    // Binds the six buttons, finds the badges and the logo, refreshes both badges.
    void OnInit(const std::any& userData) override;
    // userData: Pair<UIFormId, int> with the kitchen background's entity id as Second.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // Rolls the best blackboard up by at least 1 per frame; follows a kitchen that changed.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The tap sound; before play is accepted, asks whether to quit (one dialog at a time).
    void AndroidBackButtonClicked() override;

    // The tap sound and the WorkStart statistic on every press; the level starts when play may
    // be accepted (see AcceptsPlay).
    void BtnStartClicked();
    void BtnSettingClicked();
    void BtnBurgerShopClicked();
    void BtnTargetBoardClicked();
    void BtnUpgrdeClicked();
    void BtnStageClicked();

    // Badge on the burger shop button: shown (pulsing) while an affordable locked ingredient waits.
    void RefreshBurgerTip();
    // Badge on the target board button: shown (pulsing) while the player data asks for it.
    void RefreshTargetTip();

    // Whether a press of play now starts the level: not started yet, the board is in (or the
    // guide's first lessons), and the guide's upgrades phase is not running.
    bool AcceptsPlay() const;
    bool StartClicked() const { return bStartClicked; }
    bool StartClickable() const { return startClickable; }
    int UpgradeContId() const { return upgradeContId; }
    bool UpgradeHidden() const { return upgradeHidden; }
    int BgEntityId() const { return bgEntityId; }
    const std::string& EnterType() const { return entertype; }
    // The value the best blackboard roll has reached, and its step.
    int RolledBest() const { return score; }
    int HighScoreDelta() const { return highScoreDelta; }

protected:
    // The upgrades board as the menu drives it; a test replaces the board's logic class.
    virtual bool ShowUpgradeBoard(EntityManager& entities, const std::shared_ptr<UpgradeContData>& data);
    virtual void HideUpgradeBoard(EntityLogic& board);
    virtual void MoveUpgradeBoard(EntityLogic& board, int backgroundId);

private:
    void OpenSideForm(UIFormId formId, const char* formName);
    void OpenUnopenTip();
    // Logo entry; its "Target_In" start brings the board (or the board comes at once).
    void StartOpenAnimation();
    void BringUpgradeBoard();
    // Play accepted without the board's signal, with the reason logged.
    void AcceptPlayWithout(const std::string& reason);
    void RestartGame();
    void ShowBlackboards();
    void PlayExit();
    void RiseDecoration();
    static void FireStartAnimationCompleted(const std::shared_ptr<bool>& fired);
    void SendWorkStart();
    void OnAnimationEvent(const void* sender, const GameEventArgs& e);
    void OnCurrencyOperated(const void* sender, const GameEventArgs& e);
    void OnShowEntityFailure(const void* sender, const GameEventArgs& e);
    // The kitchen background's object: the entity bgEntityId, or (when that one was hidden, a
    // scene change) the kitchen background shown now, whose id is taken. Null without one.
    GameObject* Kitchen();
    TextMesh* KitchenText(const char* path);
    static void ShowTip(GameObject* tip, bool show);

    GameObject* m_ImageLogo = nullptr;
    GameObject* m_BurgerTip = nullptr;
    GameObject* m_TargetTip = nullptr;
    int highScoreDelta = 0;
    int score = 0;
    int highestScore = 0;
    int upgradeContId = 0;
    int bgEntityId = 0;
    bool upgradeHidden = false;
    bool bStartClicked = false;
    bool startClickable = false;
    HBSDKManager* manager = nullptr;
    std::string entertype = "main";

    // The level whose scores the blackboards show (a scene change while open shows the new one).
    int m_ShownLevel = 0;
    bool m_RiseStarted = false;
    // Whether this start has been handed to the level (shared with the kitchen's tween, which may
    // outlive the menu's instance).
    std::shared_ptr<bool> m_StartFired = std::make_shared<bool>(false);
    bool m_GuideRefusalLogged = false;
    EventSubscriptions m_Subscriptions;
};

} // namespace Vedevuz
