// One scene page of the target board: the scene's picture, number and name; for an open scene
// its best score and the bar of its best-score targets with a marker per target; for a locked
// one the lock and the ways to open it (the previous scene's score, or diamonds). Enter raises
// OnEnter with the scene; the board decides what entering does.
//
// Showing a page writes nothing: a target the best score has passed shows as claimed whether or
// not its reward was stored as paid, so the result board still pays it.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextComponents.h"
#include "game/screens/BaseCollectionItem.h"
#include "game/screens/ProgressItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

class DRScene;

class LevelItem final : public BaseCollectionItem {
public:
    static constexpr const char* kImageLevelPath = "Image_Level";
    static constexpr const char* kImageLevelLockPath = "Image_LevelLock";
    static constexpr const char* kTitlePath = "Text_Title";
    static constexpr const char* kStageNumPath = "Image_StageNum/Text_StageNum";
    static constexpr const char* kBtnEnterPath = "Button_Enter";
    static constexpr const char* kBtnUnlockPath = "Button_Unlock";
    static constexpr const char* kBtnDiamondUnlockPath = "Button_DiamondUnlock";
    static constexpr const char* kBtnDiamondUnlockTitlePath = "Button_DiamondUnlock/Text_Price";
    static constexpr const char* kBtnSelectedPath = "Button_Selected";
    static constexpr const char* kPanelScorePath = "Panel_Score";
    static constexpr const char* kTxtScorePath = "Panel_Score/Text_Score";
    static constexpr const char* kPanelProgressPath = "Panel_Progress";
    static constexpr const char* kProgressTargetPath = "Panel_Progress/Slider_Target";
    static constexpr const char* kTxtStartStagePath = "Panel_Progress/Image_Stage_Start/Text_Stage";
    static constexpr const char* kTxtEndStatePath = "Panel_Progress/Image_Stage_End/Text_Stage";
    static constexpr const char* kImgEndStateActivePath = "Panel_Progress/Image_Stage_End_Active";
    static constexpr const char* kTxtEndStateActivePath = "Panel_Progress/Image_Stage_End_Active/Text_Stage";
    static constexpr const char* kItemProgressPrefabPath = "ItemProgress";
    // The end label of the last scene: there is no next one to name.
    static constexpr const char* kNoNextScene = "?";

    // Finds the page's elements (a missing one is logged with ownerName) and binds
    // BtnEnterClicked, BtnUnlockClicked and BtnDiamondUnlockUnlocked for the page's layout.
    LevelItem(GameObject& page, const std::string& ownerName);

    // The page shows scene: its picture (loaded; a picture that fails leaves the last one) and
    // its state.
    void LoadData(const DRScene& scene);
    // Shows the scene's state as the player data hold it now.
    void UpdateState();
    // Lights the bar's end when the next scene is open or the best score has reached the last
    // target (nothing for a scene without best-score targets).
    void UpdateNextLevelActiveState();

    // The tap sound, then OnEnter with the scene.
    void BtnEnterClicked();
    // Unlocks by the previous scene's score when the scene opens that way and the score reaches
    // its unlock value; otherwise the tip.
    void BtnUnlockClicked();
    // Unlocks for UnlockDiamondCount diamonds (taken through the currency bar) when the scene
    // is still locked and they are there; otherwise the tip.
    void BtnDiamondUnlockUnlocked();

    std::function<void(const DRScene&)> OnEnter;

    const DRScene* Level() const { return m_Level; }
    const std::vector<std::unique_ptr<ProgressItem>>& CachedProgressItems() const { return m_CachedProgressItem; }
    // The bar's value as last shown.
    float BarValue() const { return ProgressTarget != nullptr ? ProgressTarget->Value() : 0.0f; }

    Image* ImageLevel = nullptr;
    GameObject* ImageLevelLock = nullptr;
    GameObject* BtnEnter = nullptr;
    GameObject* BtnUnlock = nullptr;
    GameObject* BtnDiamondUnlock = nullptr;
    GameObject* BtnSelected = nullptr;
    UIText* BtnDiamondUnlockTitle = nullptr;
    UIText* TxtTitle = nullptr;
    GameObject* PanelScore = nullptr;
    GameObject* PanelProgress = nullptr;
    UIText* TxtScore = nullptr;
    Slider* ProgressTarget = nullptr;
    UIText* TxtStartStage = nullptr;
    UIText* TxtEndState = nullptr;
    UIText* TxtEndStateActive = nullptr;
    UIText* TxtStageNum = nullptr;
    GameObject* ImgEndStateActive = nullptr;
    GameObject* ItemProgressPrefab = nullptr;

private:
    // The opened scene: the unlock dialog, the page again and the statistics.
    void Unlocked(const char* from);
    // A marker for the next target: the first hidden cached one, else a new copy.
    ProgressItem* TakeMarker();
    static void Show(GameObject* object, bool shown);

    std::string m_Owner;
    std::vector<std::unique_ptr<ProgressItem>> m_CachedProgressItem;
    const DRScene* m_Level = nullptr;
    // The scene id whose picture the page waits for; expires with the item.
    std::shared_ptr<int> m_ShownScene = std::make_shared<int>(0);
};

} // namespace Vedevuz
