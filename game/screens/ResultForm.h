// The board that closes a level: the level's score rolling up from 0, the scene's targets on a
// bar with a marker per coin or diamond target, the best score, the unlock of the next scene, the
// burgers of the level parading across a cupboard and the line that names the next goal. A tap
// then opens the reward form; after it the board offers the menu or another go and reports the
// choice to the level procedure (ResultFormClosed / ResultFormClosedRestartGame).
//
// Targets are settled when the board opens: the targets this score finishes for the first time
// are stored as reached and their coins and diamonds credited in the same frame, so that the
// progress file holds both or neither. The roll only shows them (markers fly out, sounds,
// statistics), each exactly once.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextComponents.h"
#include "game/base/DataEnums.h"
#include "game/base/events/EventEnums.h"
#include "game/ui/TextRollingBaseForm.h"

#include <memory>
#include <optional>
#include <vector>

namespace Vedevuz {

class DRScene;
class DRTarget;

class ResultForm : public TextRollingBaseForm {
public:
    static constexpr const char* kBoardPath = "Panel_BlackBorad/Image_Board";
    static constexpr const char* kScoreTextPath = "Panel_BlackBorad/Image_Board/Panel_Score/Text_Num";
    static constexpr const char* kRecordPath = "Panel_BlackBorad/Image_Board/Panel_Score/Image_Record";
    static constexpr const char* kProgressPath = "Panel_BlackBorad/Image_Board/Panel_Progress";
    static constexpr const char* kSliderBestPath = "Panel_BlackBorad/Image_Board/Panel_Progress/Slider_Best";
    static constexpr const char* kSliderNowPath = "Panel_BlackBorad/Image_Board/Panel_Progress/Slider_Now";
    static constexpr const char* kStageStartTextPath = "Panel_BlackBorad/Image_Board/Panel_Progress/Image_Stage_Start/Text_Stage";
    static constexpr const char* kStageEndTextPath = "Panel_BlackBorad/Image_Board/Panel_Progress/Image_Stage_End/Text_Stage";
    static constexpr const char* kStageEndActivePath = "Panel_BlackBorad/Image_Board/Panel_Progress/Image_Stage_End_Active";
    static constexpr const char* kStageEndActiveTextPath =
        "Panel_BlackBorad/Image_Board/Panel_Progress/Image_Stage_End_Active/Text_Stage";
    static constexpr const char* kNextPointPath = "Panel_BlackBorad/Image_Board/Text_NextPoint";
    static constexpr const char* kContinueTextPath = "Panel_BlackBorad/Image_Board/Panel_Button/Text_Continue";
    static constexpr const char* kChoicePath = "Panel_BlackBorad/Image_Board/Panel_Button/Panel_Choice";
    // The choice panel's entry animation.
    static constexpr const char* kButtonInTween = "Button_In";
    static constexpr const char* kMainButtonPath = "Panel_BlackBorad/Image_Board/Panel_Button/Panel_Choice/Button_Main";
    static constexpr const char* kRestartButtonPath = "Panel_BlackBorad/Image_Board/Panel_Button/Panel_Choice/Button_Restart";
    static constexpr const char* kMainTipPath = "Panel_BlackBorad/Image_Board/Panel_Button/Panel_Choice/Button_Main/Image_MainTip";
    static constexpr const char* kBurgerContPath = "BurgerCont";
    static constexpr const char* kCupboardPath = "Panel_Cupboard";
    static constexpr const char* kItemTemplatePath = "ItemProgress";
    static constexpr const char* kCoinMaterialPath = "Materials/CoinMaterial";
    static constexpr const char* kDiamondMaterialPath = "Materials/DiamondMaterial";
    // Frames of the score roll.
    static constexpr int kRollSteps = 60;

    // The state of the next scene as the board sees it.
    enum class TargetUnlockState : int { Locked = 0, Unlocked = 1, LastScene = 2, LockSateChanged = 3 };

    // One target on the bar.
    struct ProgressItemData {
        GameObject* Item = nullptr;      // the marker; for the scene unlock the lit end of the bar
        int TargetId = 0;
        TargetRewardType RewardType = TargetRewardType::GoldCoin;
        int RewardValue = 0;
        int ConditionValue = 0;
        bool Credited = false;            // reached by this result (settled at opening): the roll shows it
        bool Done = false;                // the roll has shown it
    };

    void OnInit(const std::any& userData) override;
    // Settles the targets and the best score, prepares the bar and the parade, plays "Result_In".
    // User data other than a ResultData is logged and counts as a score of 0.
    void OnOpen(const std::any& userData) override;
    // The roll, a tap (only a press that began on the board this frame, once the roll is over),
    // the parade.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Rewinds every animation, destroys the markers and the burger pictures, hides the currency
    // bar and stops listening for the forms it opened.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // AnimationBaseArgs while open: the scene unlock form and the reward form closing.
    void OnChildClosed(AnimationEventType type);
    // OpenUIFormFailureEventArgs while open: the reward or the scene unlock form did not load.
    void OnChildOpenFailed(int serialId);
    // The choice panel's buttons: the tap sound, then one frame later the event and the closing.
    void BtnMainClicked();
    void BtnRestartClicked();
    void PlayRecordBreakingSound();

    // The tutorial's gates on the guide step (and the guide's inner step).
    static bool Top2Guide();
    static bool Top3Guide();

    int TotalScore() const { return totalScore; }
    int StartScore() const { return startScore; }
    int MaxScore() const { return maxScore; }
    int HighScore() const { return highScore; }
    int BurgerSpeed() const { return burgerSpeed; }
    bool AllowClick() const { return allowClick; }
    bool Rolling() const { return startScoreAnim; }
    bool RewardShown() const { return rewardShown; }
    TargetUnlockState UnlockState() const { return targetUnlocked; }
    const std::vector<const DRTarget*>& Targets() const { return targets; }
    const std::vector<ProgressItemData>& ProgressItems() const { return progressItems; }
    // The roll is over and the board waits for a tap (what the unattended player waits for).
    bool WaitingForTap() const { return allowClick && !startScoreAnim && !childShown && !rewardShown && !m_Leaving; }

private:
    void SettleTargets(int level);
    void PlaceMarkers();
    void AddMarker(const DRTarget& target, GameObject& sliderNow, float width);
    void StartRoll();
    // One step of the roll; true when the roll is over.
    bool RollStep(int step);
    void ShowEntry(ProgressItemData& entry);
    void UnlockNextScene();
    void EndRoll();
    bool TapBeganOnBoard() const;
    void OnTap();
    void OpenRewardForm();
    void ShowPanelButton();
    void UpdateMainTip();
    void UpdateNextPoints();
    void SetBestTip(int score);
    void PrepareParade();
    void MoveParade(float elapseSeconds);
    void Leave(AnimationEventType type);
    void CloseWith(AnimationEventType type);
    int LevelRange() const { return maxScore - startScore; }
    // The bar value of a score (0..1), safe for an empty range.
    float BarValue(int score) const;
    GameObject* Find(const char* path) const;

    std::vector<const DRTarget*> targets;
    bool allowClick = false;
    bool childShown = false;
    int totalScore = 0;
    bool startScoreAnim = false;
    Slider* scoreSlider = nullptr;
    Slider* sliderBest = nullptr;
    std::vector<ProgressItemData> progressItems;
    int maxScore = 0;
    UIText* txtTotal = nullptr;
    int highScore = 0;
    float burgerTargetPos = 0.0f;
    float burgerContWidth = 0.0f;
    Tween* burgerMove = nullptr;
    int burgerSpeed = 0;
    bool bugerMoveStart = false;
    GameObject* ItemProgress = nullptr;
    std::shared_ptr<Material> CoinMaterial;
    std::shared_ptr<Material> DiamondMaterial;
    TargetUnlockState targetUnlocked = TargetUnlockState::Locked;
    const DRScene* nextScene = nullptr;
    bool rewardShown = false;
    int startScore = 0;
    bool unlockNewScene = false;
    UIText* TxtStartStage = nullptr;
    UIText* TxtEndState = nullptr;
    UIText* TxtEndActiveState = nullptr;
    std::optional<int> ScoreRollingSoundId;
    Button* BtnMain = nullptr;
    Button* BtnRestart = nullptr;
    Image* ImgMainTip = nullptr;
    UIText* TxtNextPoint = nullptr;

    int m_Level = 0;
    GameObject* m_StageEndActive = nullptr;
    GameObject* m_BurgerCont = nullptr;
    bool m_RollStarted = false;
    bool m_ParadeOver = false;
    bool m_Leaving = false;
    std::optional<int> m_ChildClosedSubscription;
    // The forms the board waits for, by the serial id of their opening: a form whose asset fails
    // to load is taken as closed, so the board never waits on it for good.
    std::optional<int> m_OpenFailureSubscription;
    std::optional<int> m_RewardFormSerial;
    std::optional<int> m_UnlockFormSerial;
};

} // namespace Vedevuz
