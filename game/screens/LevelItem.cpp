// A scene page of the target board.
#include "game/screens/LevelItem.h"

#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "framework/resource/ResourceLoader.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vedevuz {

namespace {

// Presents one scene as a page of the target board and carries out its buttons. The constructor
// finds the elements and binds the click handlers, LoadData chooses the scene and requests its
// picture, and UpdateState redraws the rest from stored progress. The unlock handlers leave the
// decision to TargetHelper and redraw according to its result. Markers on the progress bar are
// pooled: a redraw switches them off, and TakeMarker hands them out again before cloning new ones.
constexpr const char* kNotEnoughKey = "Tips_NotEnoughDiamonds";

PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

void OpenTip(const char* key) {
    UIManager& ui = GameEntry::UI();
    // A tip already open or loading is left alone, so repeated clicks do not stack dialogs.
    if (UIExtension::IsUIFormOpenOrLoading(ui, UIFormId::TipMessageForm)) return;
    if (!UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string(key)))
        Log::Error(std::string("LevelItem: cannot show the '") + key + "' tip: TipMessageForm has no row in the table 'UIForm'");
}

// The largest ConditionValue of the targets, 0 without any.
int LargestCondition(const std::vector<const DRTarget*>& targets) {
    int largest = 0;
    bool any = false;
    for (const DRTarget* target : targets) {
        const int value = target->ConditionValue();
        // The flag lets the first target set the value even below 0: a single condition of -5
        // gives -5, not 0.
        if (!any || value > largest) largest = value;
        any = true;
    }
    return largest;
}

} // namespace

LevelItem::LevelItem(GameObject& page, const std::string& ownerName) : BaseCollectionItem(page), m_Owner(ownerName) {
    const auto find = [this, &page](const char* path) {
        GameObject* found = page.FindIncludingInactive(path);
        // A missing element is logged and leaves its pointer null; the page still works, and later
        // code skips that part.
        if (found == nullptr) Log::Error(m_Owner + ": the scene page has no element at '" + path + "'");
        return found;
    };
    const auto text = [&find](const char* path) {
        GameObject* found = find(path);
        return found != nullptr ? found->GetComponent<UIText>() : nullptr;
    };
    GameObject* picture = find(kImageLevelPath);
    ImageLevel = picture != nullptr ? picture->GetComponent<Image>() : nullptr;
    ImageLevelLock = find(kImageLevelLockPath);
    BtnEnter = find(kBtnEnterPath);
    BtnUnlock = find(kBtnUnlockPath);
    BtnDiamondUnlock = find(kBtnDiamondUnlockPath);
    BtnSelected = find(kBtnSelectedPath);
    BtnDiamondUnlockTitle = text(kBtnDiamondUnlockTitlePath);
    TxtTitle = text(kTitlePath);
    PanelScore = find(kPanelScorePath);
    PanelProgress = find(kPanelProgressPath);
    TxtScore = text(kTxtScorePath);
    GameObject* bar = find(kProgressTargetPath);
    ProgressTarget = bar != nullptr ? bar->GetComponent<Slider>() : nullptr;
    TxtStartStage = text(kTxtStartStagePath);
    TxtEndState = text(kTxtEndStatePath);
    TxtEndStateActive = text(kTxtEndStateActivePath);
    TxtStageNum = text(kStageNumPath);
    ImgEndStateActive = find(kImgEndStateActivePath);
    ItemProgressPrefab = find(kItemProgressPrefabPath);
    // The template stays hidden and serves only as the source of the clones.
    if (ItemProgressPrefab != nullptr) ItemProgressPrefab->SetActive(false);

    MethodBindings bindings;
    bindings.Add("BtnEnterClicked", [this] { BtnEnterClicked(); });
    bindings.Add("BtnUnlockClicked", [this] { BtnUnlockClicked(); });
    bindings.Add("BtnDiamondUnlockUnlocked", [this] { BtnDiamondUnlockUnlocked(); });
    BindMethods(page, bindings, m_Owner);
}

void LevelItem::Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void LevelItem::LoadData(const DRScene& scene) {
    // Kept by pointer and not owned, so the scene row must outlive its time on the page.
    m_Level = &scene;
    if (ImageLevel != nullptr && !scene.SceneImage().empty()) {
        Image* image = ImageLevel;
        std::weak_ptr<const char> life = image->LifeToken();
        *m_ShownScene = scene.Id();
        // Tells the callback two things: it expires once the page has let go of the number, and
        // its value is the scene last requested. If the page moves from scene 3 to 4 and picture 3
        // arrives late, 4 differs from 3 and the picture is dropped.
        std::weak_ptr<int> shown = m_ShownScene;
        const int sceneId = scene.Id();
        LoadAssetCallbacks callbacks;
        // A late picture of a scene the page no longer shows is dropped.
        callbacks.Success = [image, life, shown, sceneId](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
            const auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
            const auto showing = shown.lock();
            if (sprite == nullptr || life.expired() || showing == nullptr || *showing != sceneId) return;
            image->SetSprite(*sprite);
        };
        callbacks.Failure = [owner = m_Owner](const std::string& name, LoadResourceStatus, const std::string& error, void*) {
            Log::Warning(owner + ": the scene picture '" + name + "' did not load: " + error);
        };
        GameEntry::Resource().LoadAsset(scene.GetImagePath(), Constant::AssetPriority::UIFormAsset, std::move(callbacks));
    }
    // Runs without waiting for the picture, so texts and buttons match the new scene at once.
    UpdateState();
}

// Works in two passes: first the state of a page without targets, then, if there are targets, the
// buttons, bar and markers that depend on them. The first pass also wipes what an earlier scene
// left behind.
void LevelItem::UpdateState() {
    if (m_Level == nullptr) return;
    const DRScene& scene = *m_Level;
    const int id = scene.Id();
    const int best = Data().GetLevelHighestScore(id);
    const bool locked = TargetHelper::IsLevelLocked(id);
    const DRScene* next = scene.NextSceneId();
    const DRScene* previous = scene.PreviousSceneId();

    const std::string number = std::to_string(id);
    const std::string endLabel = next != nullptr ? std::to_string(next->Id()) : std::string(kNoNextScene);
    if (TxtStageNum != nullptr) TxtStageNum->SetText(number);
    if (TxtStartStage != nullptr) TxtStartStage->SetText(number);
    if (TxtEndState != nullptr) TxtEndState->SetText(endLabel);
    if (TxtEndStateActive != nullptr) TxtEndStateActive->SetText(endLabel);
    if (TxtTitle != nullptr) TxtTitle->SetText(LocalizeFormatHelper::GetLocalizedString(scene.Description()));
    if (TxtScore != nullptr) TxtScore->SetText(LocalizeFormatHelper::FormatDecimal(best, "#,##0"));

    const bool current = id == Data().GetCurrentLevel();
    Show(PanelScore, !locked);
    Show(PanelProgress, !locked);
    Show(ImageLevelLock, locked);
    Show(BtnSelected, !locked && current);
    // Only an open scene other than the current one can be entered.
    Show(BtnEnter, !locked && !current);
    Show(BtnDiamondUnlock, locked);
    if (BtnDiamondUnlockTitle != nullptr) BtnDiamondUnlockTitle->SetText(std::to_string(scene.UnlockDiamondCount()));
    Show(BtnUnlock, false);
    // An inactive marker counts as free, so this returns them all to the pool for TakeMarker.
    for (const auto& marker : m_CachedProgressItem) marker->Object().SetActive(false);
    if (ProgressTarget != nullptr) ProgressTarget->SetValue(0.0f);
    Show(ImgEndStateActive, false);

    const std::vector<const DRTarget*> targets = TargetHelper::GetHighestScoreTargets(id);
    // Without targets the page keeps an empty bar and no markers, and a locked scene keeps its
    // diamond button.
    if (targets.empty()) return;
    const int last = LargestCondition(targets);
    Show(BtnDiamondUnlock, locked && best < last);
    // The bar begins at the previous scene's largest condition, or at 0 when there is no previous
    // scene or no such value.
    int start = 0;
    if (previous != nullptr) {
        Show(BtnUnlock, locked && Data().GetLevelHighestScore(previous->Id()) >= last);
        start = TargetHelper::GetMaxConditionValue(previous->Id()).value_or(0);
    }
    if (ProgressTarget != nullptr) ProgressTarget->SetValue(TargetHelper::GetProgress(best, start, last));
    UpdateNextLevelActiveState();

    if (ProgressTarget == nullptr || ItemProgressPrefab == nullptr) return;
    const auto* barRect = ProgressTarget->Owner().GetComponent<RectTransform>();
    const double width = barRect != nullptr ? static_cast<double>(barRect->SizeDelta().x) : 0.0;
    // Widened before subtracting, so that two distant int values cannot overflow.
    const long long span = static_cast<long long>(last) - start;
    for (const DRTarget* target : targets) {
        ProgressItem* marker = TakeMarker();
        if (marker == nullptr) break;
        // With no positive span there is nothing to divide by, and the marker goes to the right
        // end.
        double x = width / 2.0;
        if (span > 0) {
            // Measured from the middle of the span. With start 100, last 500 and width 600, a
            // condition of 300 has offset 0 and sits at 0, 200 has -100 and sits at -150, and 500
            // has 200 and sits at 300.
            const long long offset = static_cast<long long>(target->ConditionValue()) - start - span / 2;
            // The clamp holds targets below start on the bar and absorbs the whole-number halving:
            // a span of 5 is halved to 2, so the last target would land at 3/5 of the width
            // instead of 1/2.
            x = std::clamp(width * static_cast<double>(offset) / static_cast<double>(span), -width / 2.0, width / 2.0);
        }
        if (auto* markerRect = marker->Object().GetComponent<RectTransform>())
            markerRect->SetAnchoredPosition({static_cast<float>(x), 0.0f});
        // Shown as claimed once the best has passed it; the stored state is the result board's.
        const int stored = Data().GetTargetState(id, target->Id());
        // Any stored state other than 0 shows as 1. The comparison is strict: with a best of 300,
        // a condition of 299 shows as 1, while 300 stays 0 until a state is stored.
        const int state = stored != 0 || target->ConditionValue() < best ? 1 : 0;
        marker->UpdateState(state, target->GetImagePath());
    }
}

void LevelItem::UpdateNextLevelActiveState() {
    if (m_Level == nullptr) return;
    // Without targets the image is left as it is; UpdateState has hidden it before calling here.
    const std::vector<const DRTarget*> targets = TargetHelper::GetHighestScoreTargets(m_Level->Id());
    if (targets.empty()) return;
    const DRScene* next = m_Level->NextSceneId();
    // The last scene has no next one, so only its own score can light the end.
    const bool nextOpen = next != nullptr && !TargetHelper::IsLevelLocked(next->Id());
    Show(ImgEndStateActive, nextOpen || Data().GetLevelHighestScore(m_Level->Id()) >= LargestCondition(targets));
}

// Gives an inactive marker if there is one, otherwise a new clone, so the pool grows to the
// largest number of markers shown at once. The marker comes back active, which keeps the next call
// from handing it out again.
ProgressItem* LevelItem::TakeMarker() {
    for (const auto& marker : m_CachedProgressItem) {
        if (marker->Object().ActiveSelf()) continue;
        marker->Object().SetActive(true);
        return marker.get();
    }
    if (ProgressTarget == nullptr || ItemProgressPrefab == nullptr) return nullptr;
    // The cloned object becomes a child of the bar, while m_CachedProgressItem owns the
    // ProgressItem that wraps it.
    GameObject& copy = ProgressTarget->Owner().AdoptChild(ItemProgressPrefab->Clone());
    copy.SetName("ItemProgress_" + std::to_string(m_CachedProgressItem.size()));
    // The clone comes from the hidden template, so it has to be switched on.
    copy.SetActive(true);
    m_CachedProgressItem.push_back(std::make_unique<ProgressItem>(copy));
    return m_CachedProgressItem.back().get();
}

void LevelItem::BtnEnterClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    if (m_Level != nullptr && OnEnter) OnEnter(*m_Level);
}

void LevelItem::BtnUnlockClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    if (m_Level == nullptr) return;
    const UnlockResult result = TargetHelper::UnlockLevelByScore(*m_Level);
    if (result == UnlockResult::Unlocked) {
        Unlocked("target");
        return;
    }
    if (result == UnlockResult::AlreadyUnlocked) {
        // The page was out of date: it is only redrawn, with no unlock dialog and no event.
        UpdateState();
        return;
    }
    OpenTip(kNotEnoughKey);
}

void LevelItem::BtnDiamondUnlockUnlocked() {
    PlaySound(Constant::Sound::ButtonTapped);
    if (m_Level == nullptr) return;
    // The lock is read again here: a scene opened meanwhile costs nothing.
    const UnlockResult result = TargetHelper::UnlockLevelByDiamonds(*m_Level);
    if (result == UnlockResult::Unlocked) {
        Unlocked("diamond");
        return;
    }
    if (result == UnlockResult::AlreadyUnlocked) {
        UpdateState();
        return;
    }
    // Reached by each result other than Unlocked and AlreadyUnlocked.
    OpenTip(kNotEnoughKey);
}

// Needs m_Level set, which both callers check. The unlock has already happened by now, so a dialog
// that fails to open is only logged, and the redraw and the event still follow.
void LevelItem::Unlocked(const char* from) {
    if (!UIExtension::OpenLevelUnlockForm(GameEntry::UI(), *m_Level))
        Log::Error(m_Owner + ": the scene unlock form could not be opened (no \"UIForm\" row or group)");
    UpdateState();
    HBSDKManager& sdk = GameEntry::SDKManager();
    // The event's fields are filled in before SendEvent, with the scene id as type and "target" or
    // "diamond" as from.
    sdk.StageUnlock.type = m_Level->Id();
    sdk.StageUnlock.from = from;
    sdk.SendEvent(SDKStatisticsEventType::StageUnlock);
}

} // namespace Vedevuz
