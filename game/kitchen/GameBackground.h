// The kitchen backdrop of a level: the desk belt that carries the row of plates, the exhaust
// that takes a spoiled burger away, the score board and the Crazy status board. Each fixed step
// it slides the plates, runs the exhaust, rolls the score and fills the Crazy slider.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextComponents.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityDataPool.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/PlateRecords.h"

#include <memory>
#include <vector>

namespace Vedevuz {

class Plate;
class Exhaust;
class SpriteRenderer;
class Tween;

class GameBackground : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::GameBackground;

    // Object paths of the backdrop's asset.
    static constexpr const char* ConveyorBelt = "ConveyorBelt";
    static constexpr const char* kScoreTextName = "Text_Score_Num";
    static constexpr const char* kRecordTextName = "Text_Record_Num";
    static constexpr const char* kDecorationPath = "Decoration";
    static constexpr const char* kTopFloorPath = "Decoration/BackGround_Item/TopFloor";
    static constexpr const char* kDisplayGroupPath = "Decoration/BackGround_Item/TopFloor/Display_Group";
    static constexpr const char* kCurtainPath = "Decoration/Cupboard/Bottom/Curtain";
    static constexpr const char* kStatusClosedPath = "Decoration/Cupboard/Bottom/StausBoard/Text_Status_Closed";
    static constexpr const char* kCrazyStatusPath = "Decoration/Cupboard/Bottom/StausBoard/Crazy_Status";
    static constexpr const char* kCrazySliderPath =
        "Decoration/Cupboard/Bottom/StausBoard/Crazy_Status/Target_Slider/Slider_Target";
    static constexpr const char* kSliderFillPath =
        "Decoration/Cupboard/Bottom/StausBoard/Crazy_Status/Target_Slider/Slider_Target/Fill Area/Fill";
    static constexpr const char* kEmojiName = "Emoji_Crazy";
    static constexpr const char* kMaskPath = "Background/Mask";

    // Tween ids and particle names.
    static constexpr const char* kGeneralTween = "BackGround_General";
    static constexpr const char* kCrazyTween = "BackGround_Crazy";
    static constexpr const char* kCrazyOutTween = "BackGround_CrazyOut";
    static constexpr const char* kDisplayDownTween = "GameStart_Displaydown";
    // The decoration's rises into the play pose before a level (plain and tutorial).
    static constexpr const char* kDecorationUpTween = "GameStart_DecorationUp";
    static constexpr const char* kDecorationUpGuideTween = "GameStart_DecorationUp_Guide";
    static constexpr const char* kCrazyStartTween = "CrazyBurger_Start";
    static constexpr const char* kCrazyEndTween = "CrazyBurger_End";
    static constexpr const char* kStatusCrazyTween = "Status_crazy";
    static constexpr const char* kScoreZoomTween = "Score_Zoom";
    static constexpr const char* kCrazyParticle = "P_Crazy_emoji";

    // The start pose of ResetStatus (local y, or y scale for the status board).
    static constexpr float kDecorationStartY = -14.6f;
    static constexpr float kCurtainStartY = -0.4f;
    static constexpr float kDisplayGroupStartY = 14.25f;

    static constexpr int kStartingPlateCount = 4;
    // Plate width used while no plate exists yet.
    static constexpr float kDefaultPlateWidth = 2.88f;
    // Desk belt and slide-in speed of the starting plates, world units per second.
    static constexpr float kPreMoveSpeed = 5.0f;
    static constexpr float kExhaustDelay = 0.5f;
    // Wall-clock seconds between two copies starting to rise; the top two start together.
    static constexpr double kExhaustInterval = 0.1;
    static constexpr float kExhaustRiseSpeed = 30.0f;
    // Below OrthoGraphicSize: the top copy shakes the hood from the first, leaves at the second.
    static constexpr float kExhaustShakeGap = 1.2f;
    static constexpr float kExhaustTakeGap = 0.6f;
    static constexpr float kScoreRollSeconds = 0.6f;
    static constexpr float kCrazySlideSeconds = 0.4f;

    // Finds the desk belt, the score text and the Crazy slider; the decoration's rises are made
    // to hang the order sign as they start.
    void OnInit(const std::any& userData) override;
    // Puts the backdrop back in its asset's pose, with the order sign raised above the screen (the
    // menu shows over the kitchen's top), and dresses the desk belt with the scene's art when
    // loaded; with a GameBackgroundData record starts the level afresh (no plates, no exhaust)
    // and shows the score texts. Each rise of the decoration hangs the sign back in its place.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    // Plates join the row (and chain the next starting plate); the exhaust gets its tweens hooked.
    void OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) override;
    void OnDetached(EntityLogic& childEntity, const std::any& userData) override;
    // Nothing in RealPause; otherwise desk scrolling, the guide hand-over, slide-in, plate move,
    // exhaust, score roll and Crazy slider, in this order.
    void OnFixedUpdate(float fixedDeltaTime) override;

    // Requests the first starting plate; the other three follow as each one attaches.
    void InitPlates();
    // The plate under the end of the conveyors; null while there is none.
    Plate* GetCurrentPlate() const;
    // Starts moving the next plate in (or, in the first tutorial burger, hands over to the guide).
    void MoveToNextPlate();
    // Brings the exhaust, which empties the current plate from the top copy down.
    void StartExhaust();
    // Shows score at once (rollNum 0) or rolls the board towards it; nothing when it is shown.
    void UpdateScoreText(int score, int rollNum);
    // Slides the Crazy slider to curValue of crazyValue.
    void UpdateCrazyStatusText(int curValue, int crazyValue);
    void PlayCrazyEffect();
    void EndCrazyEffect(int maxCrazyCnt);
    void ResetCrazyStatus();
    // The backdrop's pose before a level: decoration below, curtain closed, status board shut.
    void ResetStatus();
    // The first tutorial burger is done: the kitchen holds until the guide moves on.
    void Guide1Steop3();
    // The desk belt scrolls without plates while the menu opens (and stops again).
    void StartPreMovingWithTarget();
    void EndPreMoving();

    const std::vector<Plate*>& Plates() const { return plates; }
    int CurrentIndex() const { return curIndex; }
    bool InitCompleted() const { return initCompleted; }
    bool PreMovingWithPlate() const { return preMovingWithPlate; }
    bool PreMoving() const { return preMoving; }
    bool Moving() const { return moving; }
    bool Exhausting() const { return exhausting; }
    bool WaitingForGuide() const { return guide1step3; }
    int ShownScore() const { return curScore; }
    int ShownCrazyCount() const { return mCurCrazyCnt; }
    float CrazySliderValue() const { return mCrazyValue; }
    int CrazyStatusId() const { return crazyStatusId; }
    Exhaust* GetExhaust() const { return mExhaust; }
    GameObject* DeskBelt() const { return m_ConveyorBelt; }
    TextMesh* ScoreText() const { return m_ScoreText; }
    Slider* CrazySlider() const { return m_CrazySlider; }

    // Spacing of the plates on the desk: CameraWidth / 2 - plate width / 1.8, computed once.
    float GapBetweenPaltes();
    // The record pools of the background's plates (PlateRecords).
    PlateRecords& PlateChildRecords() { return m_PlateChildRecords; }
    // 2.88 while there is no plate, else the first plate's drawn width (cached).
    float GetPlateWidth();

private:
    void TextureAnimate(float speed);
    void InitScoreText();
    void ShowPlateRequest(float x);
    void DressDeskBelt();
    void StepSlideIn(float fixedDeltaTime);
    void StepPlateMove(float fixedDeltaTime);
    // False while the exhaust's start delay still holds the rest of the step.
    bool StepExhaust(float fixedDeltaTime);
    void StepScore();
    void StepCrazySlider();
    void SetScoreText(int score);
    void SetCrazyText(int count, int settingCount);
    void ShowSliderValue(float value);
    void HookExhaust(Exhaust& exhaust);
    void UnhookExhaust(Exhaust& exhaust);
    void HideCrazyStatusEntity();
    // Destroys the exhaust's particle copy and parks the Crazy one for the next show.
    void PutParticlesAway();
    // Rewinds every tween and puts each property they animate back to its value at OnInit.
    void RestoreAssetPose();
    // Raises the order sign out of sight, or hangs it at its asset's place under the top floor.
    void HangOrderSign(bool hang);
    static int FixedStepsIn(float seconds);

    // The asset's value of a property one of the backdrop's own tweens animates.
    struct AssetValue {
        Tween* Target;
        std::weak_ptr<const char> Life;
        Vector4 Value;
    };

    std::shared_ptr<GameBackgroundData> m_Data;
    std::vector<AssetValue> m_AssetPose;
    float m_OrderSignHangY = 0.0f;
    GameObject* m_ConveyorBelt = nullptr;
    SpriteRenderer* m_DeskRenderer = nullptr;
    TextMesh* m_ScoreText = nullptr;
    TextMesh* m_CrazyText = nullptr;
    Slider* m_CrazySlider = nullptr;
    // The records the background shows its plates with, and those its plates show their copies,
    // flags and points with.
    EntityDataPool<PlateData> m_PlateRecords;
    PlateRecords m_PlateChildRecords;
    // The records the Crazy status is shown with.
    EntityDataPool<CommonData> m_CrazyRecords;
    std::vector<Plate*> plates;
    int curIndex = 0;
    float plateWidth = 0.0f;
    float plateGapWidth = 0.0f;
    float plateOffset = 0.0f;
    bool initCompleted = false;
    bool preMovingWithPlate = false;
    bool preMoving = false;
    bool moving = false;
    bool exhausting = false;
    float counter = 0.0f;
    double startExaustTime = 0.0;
    int curExIndex = 0;
    Exhaust* mExhaust = nullptr;
    int mExhaustId = 0;
    GameObject* mexParticle = nullptr;
    GameObject* crazyParticle = nullptr;
    int crazyStatusId = 0;
    int curScore = 0;
    int tagScore = 0;
    int scoreDelta = 0;
    int mCurCrazyCnt = 0;
    int mTagCrazyCnt = 0;
    int mCrazySettingCnt = 0;
    float crazyDelta = 0.0f;
    float mCrazyValue = 0.0f;
    bool guide1step3 = false;
};

} // namespace Vedevuz
