// The result board.
#include "game/screens/ResultForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/input/Input.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHitTest.h"
#include "framework/ui/UIFormEvents.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/TraceEvent.h"
#include "game/base/Global.h"
#include "game/base/Pair.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/level/ResultData.h"
#include "game/progress/BurgerUtility.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/FormTap.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Vedevuz {

namespace {

// Settles a finished level first and plays it back afterwards. OnOpen stores the score, pays the
// targets it reached and sets up the bar; PlaceMarkers then starts a roll that OnUpdate launches
// and RollStep advances once a frame, only showing what is already saved. When the roll ends a tap
// leads to the reward form and then to the main or restart choice, except in the early guide,
// where the board closes by itself. Child forms report back through AnimationBaseArgs events, and
// a child that cannot open is treated as closed so the board keeps going. The flags allowClick,
// childShown, startScoreAnim and m_Leaving decide together when a tap counts.
PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

template <class T>
T* ComponentAt(GameObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The first component of type T in the subtree (inactive objects included), or null.
template <class T>
T* FirstInSubtree(GameObject& object) {
    std::vector<T*> found;
    object.GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front();
}

// The first image of the subtree on an object named name (inactive objects included).
Image* FirstImageNamed(GameObject& object, std::string_view name) {
    std::vector<Image*> images;
    object.GetComponentsInChildren(images);
    for (Image* image : images)
        if (image->Owner().Name() == name) return image;
    return nullptr;
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The scene's targets in table order (empty without a table).
std::vector<const DRTarget*> SceneTargets(int sceneId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRTarget>();
    if (table == nullptr) return {};
    return table->GetDataRows([sceneId](const DRTarget& target) { return target.SceneId() == sceneId; });
}

// Coins and diamonds are the rewards paid by SettleTargets and given a marker copy on the bar. A
// scene unlock is neither: it uses the lit end of the bar and is handled by UnlockNextScene.
bool IsBarReward(TargetRewardType type) {
    return type == TargetRewardType::GoldCoin || type == TargetRewardType::Diamond;
}

// The coin price of the next level of one upgrade track; none when the track is at its top.
template <class Row>
std::optional<int> NextUpgradePrice(int currentLevel) {
    // The price of a step is stored in the row of the level it leads to: at level 3 the row with
    // id 4 is read. A missing table gives no price, just like a finished track.
    const auto* table = GameEntry::DataTable().GetDataTable<Row>();
    const Row* row = table != nullptr ? table->GetDataRow(currentLevel + 1) : nullptr;
    if (row == nullptr) return std::nullopt;
    return row->Coin();
}

} // namespace

void ResultForm::OnInit(const std::any& userData) {
    TextRollingBaseForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnMainClicked", [this] { BtnMainClicked(); });
    bindings.Add("BtnRestartClicked", [this] { BtnRestartClicked(); });
    bindings.Add("PlayRecordBreakingSound", [this] { PlayRecordBreakingSound(); });
    BindMethods(Object(), bindings, UIFormAssetName());

    txtTotal = ComponentAt<UIText>(Find(kScoreTextPath));
    scoreSlider = ComponentAt<Slider>(Find(kSliderNowPath));
    sliderBest = ComponentAt<Slider>(Find(kSliderBestPath));
    TxtStartStage = ComponentAt<UIText>(Find(kStageStartTextPath));
    TxtEndState = ComponentAt<UIText>(Find(kStageEndTextPath));
    TxtEndActiveState = ComponentAt<UIText>(Find(kStageEndActiveTextPath));
    TxtNextPoint = ComponentAt<UIText>(Find(kNextPointPath));
    BtnMain = ComponentAt<Button>(Find(kMainButtonPath));
    BtnRestart = ComponentAt<Button>(Find(kRestartButtonPath));
    ImgMainTip = ComponentAt<Image>(Find(kMainTipPath));
    ItemProgress = Find(kItemTemplatePath);
    // The two emitters serve only as sources of materials, which AddMarker later puts on the
    // emitter of each copied marker to match its reward.
    if (auto* coin = ComponentAt<ParticleEmitter>(Find(kCoinMaterialPath))) CoinMaterial = coin->GetMaterial();
    if (auto* diamond = ComponentAt<ParticleEmitter>(Find(kDiamondMaterialPath))) DiamondMaterial = diamond->GetMaterial();
    m_StageEndActive = Find(kStageEndActivePath);
    m_BurgerCont = Find(kBurgerContPath);
    // The template stays hidden for good; AddMarker clones it and switches the clone on.
    if (ItemProgress != nullptr) ItemProgress->SetActive(false);
}

// Looks through inactive objects too, since several parts of the board start hidden. A missing one
// is logged and returned as null, so callers must test the result before using it.
GameObject* ResultForm::Find(const char* path) const {
    GameObject* object = Object().FindIncludingInactive(path);
    if (object == nullptr) Log::Warning(UIFormAssetName() + ": the result board has no object '" + path + "'");
    return object;
}

void ResultForm::OnOpen(const std::any& userData) {
    TextRollingBaseForm::OnOpen(userData);
    // 1. A fresh board.
    startScoreAnim = allowClick = childShown = rewardShown = unlockNewScene = false;
    // These flags belong to one opening. A leftover m_RollStarted would keep OnUpdate from
    // starting the new roll, and a leftover m_Leaving would block both buttons and every tap.
    m_RollStarted = m_ParadeOver = m_Leaving = bugerMoveStart = false;
    progressItems.clear();
    // Any handler still held is dropped before a new one is added, otherwise one closing event
    // would run OnChildClosed twice.
    if (m_ChildClosedSubscription) GameEntry::Event().Unsubscribe(AnimationBaseArgs::EventId(), *m_ChildClosedSubscription);
    m_ChildClosedSubscription =
        GameEntry::Event().Subscribe(AnimationBaseArgs::EventId(), [this](const void*, const GameEventArgs& e) {
            // The board's own closing event, fired by CloseWith, has the same event id and can
            // arrive here too; OnChildClosed ignores its types.
            OnChildClosed(static_cast<const AnimationBaseArgs&>(e).EventType);
        });
    // Serials of an earlier opening are forgotten so that a late load failure cannot be taken for
    // a child of this one.
    m_RewardFormSerial.reset();
    m_UnlockFormSerial.reset();
    if (m_OpenFailureSubscription) GameEntry::Event().Unsubscribe(OpenUIFormFailureEventArgs::EventId(), *m_OpenFailureSubscription);
    m_OpenFailureSubscription =
        GameEntry::Event().Subscribe(OpenUIFormFailureEventArgs::EventId(), [this](const void*, const GameEventArgs& e) {
            OnChildOpenFailed(static_cast<const OpenUIFormFailureEventArgs&>(e).SerialId);
        });
    SetActive(Find(kContinueTextPath), false);
    SetActive(Find(kChoicePath), false);

    // 2. The score of the level.
    if (const auto* data = std::any_cast<ResultData>(&userData)) {
        // The pointer form of any_cast yields null for a wrong or empty userData instead of
        // throwing, which leads to the logged fallback of 0.
        totalScore = data->TotalScore;
    } else {
        Log::Warning(UIFormAssetName() + ": opened without a ResultData; the board shows a score of 0");
        totalScore = 0;
    }
    if (txtTotal != nullptr) txtTotal->SetText("0");
    // The level is read once and kept, so the markers, the roll and the next-goal line all speak
    // of the same scene.
    m_Level = Data().GetCurrentLevel();
    Global::SetLevelPrevScore(m_Level, totalScore);

    // 3.-5. This scene, the next one and the left end of the bar.
    targetUnlocked = TargetUnlockState::Locked;
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    const DRScene* scene = scenes != nullptr ? scenes->GetDataRow(m_Level) : nullptr;
    if (scene == nullptr) Log::Error(UIFormAssetName() + ": scene " + std::to_string(m_Level) + " has no row of table 'Scene'");
    nextScene = scene != nullptr ? scene->NextSceneId() : nullptr;
    startScore = 0;
    // The bar begins at the score that opened this scene, which is the condition of the previous
    // scene's unlock target. If that target asks for 500, this bar starts at 500; a scene without
    // a predecessor starts at 0.
    if (const DRScene* previous = scene != nullptr ? scene->PreviousSceneId() : nullptr) {
        if (const DRTarget* opener = TargetHelper::GetSceneUnlockTarget(previous->Id()))
            startScore = opener->ConditionValue();
        else
            Log::Error(UIFormAssetName() + ": scene " + std::to_string(previous->Id()) +
                       " has no scene-unlock target; the bar of scene " + std::to_string(m_Level) + " starts at 0");
    }
    const std::string endText = nextScene != nullptr ? std::to_string(nextScene->Id()) : std::string("?");
    if (TxtStartStage != nullptr) TxtStartStage->SetText(std::to_string(m_Level));
    if (TxtEndState != nullptr) TxtEndState->SetText(endText);
    if (TxtEndActiveState != nullptr) TxtEndActiveState->SetText(endText);
    if (nextScene == nullptr) {
        targetUnlocked = TargetUnlockState::LastScene;
    } else {
        // This tells a scene that was already open from one the coming roll may open: ShowEntry
        // runs the unlock only while the state is still Locked.
        const std::vector<int> unlocked = Data().GetUnlockLevels(std::nullopt);
        if (std::find(unlocked.begin(), unlocked.end(), nextScene->Id()) != unlocked.end())
            targetUnlocked = TargetUnlockState::Unlocked;
    }

    // 6. The lit end of the bar.
    if (m_StageEndActive != nullptr) {
        m_StageEndActive->SetActive(targetUnlocked == TargetUnlockState::Unlocked);
        if (targetUnlocked == TargetUnlockState::Unlocked)
            if (Tween* first = FormAnimations::FirstOwn(*m_StageEndActive)) TweenSystem::Restart(first->Owner(), first->Id());
    }

    // 7.-8. Targets, rewards and the best score, all stored in this frame.
    SettleTargets(m_Level);

    // 9.-10. The bar and its two sliders.
    const std::optional<int> largest = TargetHelper::GetMaxConditionValue(m_Level);
    if (!largest)
        Log::Error(UIFormAssetName() + ": scene " + std::to_string(m_Level) +
                   " has no row of table 'Target'; the bar shows no targets");
    // Without targets the bar has no length of its own: both ends fall on startScore, and
    // AddMarker has a separate branch for an empty range.
    maxScore = largest.value_or(startScore);
    if (scoreSlider != nullptr) scoreSlider->SetValue(0.0f);
    // highScore is still the best from before this level, so the roll can visibly push the marker
    // past it when the record is broken.
    SetBestTip(highScore);
    // A best score at or below the left end of the bar has no place on it, so its slider rests at
    // 0.
    if (sliderBest != nullptr) sliderBest->SetValue(highScore >= 1 && startScore < highScore ? BarValue(highScore) : 0.0f);

    // 11. The markers come once the bar has entered.
    GameObject* progress = Find(kProgressPath);
    Tween* progressIn = progress != nullptr ? FormAnimations::FirstOwn(*progress) : nullptr;
    if (progressIn != nullptr) {
        // PlaceMarkers also sets startScoreAnim or opens the choice, so nothing after this point
        // happens until it has run. That is why a bar without an entry animation calls it
        // directly.
        progressIn->SetOnComplete([this] { PlaceMarkers(); });
    } else {
        Log::Warning(UIFormAssetName() + ": the bar has no entry animation; its markers are placed at once");
        PlaceMarkers();
    }

    // 12.-14. Entry and parade.
    if (Tween* in = FormAnimations::FirstOwn(Object())) FormAnimations::PlayOnOwnerOf(in, "Result_In");
    PrepareParade();

    // 15.
    GameEntry::GameCurrency().Show();
    // Must come after SettleTargets, because the line compares the goal with the stored best
    // score, which by now includes this run.
    UpdateNextPoints();
}

void ResultForm::SettleTargets(int level) {
    // One set is both stored as reached and paid: the targets this score finishes for the first
    // time. Crediting them here, before the frame ends, puts the rewards into the same save as
    // the reached flags, so a run that ends during the roll loses nothing and pays nothing twice.
    targets = TargetHelper::GetCurChallengeFinishedTargets(level, totalScore);
    GameCurrencyComponent& currency = GameEntry::GameCurrency();
    for (const DRTarget* target : targets) {
        const TargetRewardType type = target->RewardType();
        // Scene unlocks stay in targets but are not paid here; their turn comes when the roll
        // reaches them in ShowEntry.
        if (!IsBarReward(type)) continue;
        // Only the balance changes now. The visible gain effect is played by ShowEntry when the
        // bar passes the target, and it must not credit the amount again.
        currency.CreditQuietly(type == TargetRewardType::Diamond ? CurrencyType::Diamond : CurrencyType::Coin,
                               target->RewardValue());
        TraceEvent("result_credit", {{"target", target->Id()},
                                {"reward", type == TargetRewardType::Diamond ? "diamond" : "coin"},
                                {"value", target->RewardValue()}});
    }

    // Read before the new best is written, so the board keeps the old value to show. With an old
    // best of 300 and a score of 450, 450 is stored, highScore stays 300 and the record field
    // becomes "true". A score equal to the old best counts as "false".
    highScore = Data().GetLevelHighestScore(level);
    HBSDKManager& sdk = GameEntry::SDKManager();
    if (highScore < totalScore) {
        Data().SetLevelHighestScore(level, totalScore);
        sdk.WorkCompleteObj.record = "true";
    } else {
        sdk.WorkCompleteObj.record = "false";
    }
    sdk.WorkCompleteObj.points = totalScore;
}

// Both sliders go through this one mapping, so the score and the best marker stay comparable when
// RollStep checks which is further along.
float ResultForm::BarValue(int score) const { return TargetHelper::GetProgress(score, startScore, maxScore); }

void ResultForm::SetBestTip(int score) {
    UIText* label = sliderBest != nullptr ? FirstInSubtree<UIText>(sliderBest->Owner()) : nullptr;
    if (label != nullptr) label->SetText(std::to_string(score < 1 ? 0 : score));
}

// Builds an entry for each target the roll may have to show, then decides how the board goes on: a
// positive score starts the roll, the early guide shows the continue text, and a score of 0
// outside the guide goes straight to the buttons.
void ResultForm::PlaceMarkers() {
    GameObject* sliderNow = scoreSlider != nullptr ? &scoreSlider->Owner() : nullptr;
    const auto* bestRect = sliderBest != nullptr ? sliderBest->Owner().GetComponent<RectTransform>() : nullptr;
    // The width comes from the best slider, while the markers become children of the score slider.
    // Their places are right only if both bars have the same width in the layout.
    const float width = bestRect != nullptr ? bestRect->SizeDelta().x : 0.0f;
    for (const DRTarget* target : SceneTargets(m_Level)) {
        // Rows are compared by address, so targets and SceneTargets must both point into the same
        // loaded table.
        const bool credited = std::find(targets.begin(), targets.end(), target) != targets.end();
        switch (target->RewardType()) {
        case TargetRewardType::GoldCoin:
        case TargetRewardType::Diamond:
            if (sliderNow != nullptr && ItemProgress != nullptr) AddMarker(*target, *sliderNow, width);
            break;
        case TargetRewardType::SceneUnlock:
            // The lit end of the bar stands in for a marker, so no copy is made. The entry is
            // added even when the target was not reached now; RollStep passes over entries that
            // are not credited.
            progressItems.push_back(ProgressItemData{m_StageEndActive, target->Id(), TargetRewardType::SceneUnlock,
                                                     target->RewardValue(), target->ConditionValue(), credited, false});
            break;
        default: break;
        }
    }
    if (totalScore > 0) startScoreAnim = true;
    if (Top3Guide()) {
        if (GameObject* text = Find(kContinueTextPath)) {
            text->SetActive(true);
            TweenSystem::Play(*text, "Continure_Shinning");
        }
        // With a positive score this is set while the roll is still to come; OnUpdate holds the
        // tap back until startScoreAnim is cleared.
        allowClick = true;
    } else if (totalScore <= 0) {
        ShowPanelButton();
    }
}

void ResultForm::AddMarker(const DRTarget& target, GameObject& sliderNow, float width) {
    // The clone is handed to the slider, which owns it from here on. The reference stays valid
    // until OnClose destroys the marker.
    GameObject& marker = sliderNow.AdoptChild(ItemProgress->Clone());
    // OnClose recognises the copies by this name prefix, so the two must be changed together.
    marker.SetName("ItemProgress_" + std::to_string(target.Id()));
    marker.SetActive(true);
    Image* item = FirstImageNamed(marker, "Image_Item");
    Image* claimed = FirstImageNamed(marker, "Image_Claimed");
    Image* claiming = FirstImageNamed(marker, "Image_Claiming");
    // A target reached in an earlier result shows an empty mark; the others wait to be reached.
    const bool credited = std::find(targets.begin(), targets.end(), &target) != targets.end();
    // SettleTargets has already stored the targets of this run as reached, so the stored flag
    // alone would make them look old. Being credited is therefore tested first.
    const bool open = credited || !TargetHelper::IsTargetReached(m_Level, target.Id());
    if (open) {
        progressItems.push_back(ProgressItemData{&marker, target.Id(), target.RewardType(), target.RewardValue(),
                                                 target.ConditionValue(), credited, false});
        if (claimed != nullptr) claimed->Owner().SetActive(false);
        if (claiming != nullptr) claiming->Owner().SetActive(true);
        if (item != nullptr) item->Owner().SetActive(true);
        UIText* amount = FirstInSubtree<UIText>(marker);
        if (amount != nullptr) amount->SetText(std::to_string(target.RewardValue()));
        Image* content = item != nullptr ? FirstImageNamed(item->Owner(), "Image_ItemContent") : nullptr;
        Image* icon = amount != nullptr ? FirstInSubtree<Image>(amount->Owner()) : nullptr;
        if (const std::optional<std::string> path = target.GetImagePath()) {
            // The picture may arrive after OnClose has destroyed the marker, so each image is
            // guarded by its life token. An image that was not found gets an empty token, which
            // counts as expired, so the same test also covers null.
            std::weak_ptr<const char> contentLife = content != nullptr ? content->LifeToken() : std::weak_ptr<const char>();
            std::weak_ptr<const char> iconLife = icon != nullptr ? icon->LifeToken() : std::weak_ptr<const char>();
            LoadAssetCallbacks callbacks;
            // Captures the images and their tokens but not the form, so the load may finish after
            // the board has gone.
            callbacks.Success = [content, icon, contentLife, iconLife](const std::string&, const std::shared_ptr<Asset>& asset,
                                                                       float, void*) {
                const auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
                if (sprite == nullptr) return;
                if (!contentLife.expired()) content->SetSprite(*sprite);
                if (!iconLife.expired()) icon->SetSprite(*sprite);
            };
            // A picture that fails to load leaves the marker's images as the layout drew them.
            callbacks.Failure = [](const std::string& name, LoadResourceStatus, const std::string& error, void*) {
                Log::Warning("ResultForm: the marker picture '" + name + "' did not load: " + error);
            };
            GameEntry::Resource().LoadAsset(*path, Constant::AssetPriority::UIFormAsset, std::move(callbacks));
        }
        if (auto* particles = FirstInSubtree<ParticleEmitter>(marker)) {
            const auto& material = target.RewardType() == TargetRewardType::Diamond ? DiamondMaterial : CoinMaterial;
            if (material != nullptr) particles->SetMaterial(material);
        }
    } else {
        // The target was reached in an earlier level, so it gets no entry and the roll never
        // touches it.
        for (Image* image : {item, claimed, claiming})
            if (image != nullptr) image->Owner().SetActive(false);
        // Nor the layout's placeholder amount.
        if (UIText* amount = FirstInSubtree<UIText>(marker)) amount->Owner().SetActive(false);
    }
    const int range = LevelRange();
    float x = 0.0f;
    if (range > 0) {
        // Marker positions are measured from the middle of the bar. With startScore 100, a range
        // of 200 and a condition of 250, the offset is 250 - 100 - 100 = 50, and on a bar 400 wide
        // x becomes 400 * 50 / 200 = 100, right of the middle. The 64-bit type keeps the
        // subtraction from overflowing.
        const std::int64_t offset = std::int64_t{target.ConditionValue()} - startScore - range / 2;
        x = width * static_cast<float>(offset) / static_cast<float>(range);
    } else {
        // An empty range cannot be divided by, so the progress value is used and shifted by half
        // to count from the middle.
        x = width * (BarValue(target.ConditionValue()) - 0.5f);
    }
    // A threshold outside the bar's span sits at the nearer end.
    x = std::clamp(x, -width / 2.0f, width / 2.0f);
    marker.LocalTransform().LocalPosition = {x, 0.0f, 0.0f};
}

void ResultForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    TextRollingBaseForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // startScoreAnim stays set for the whole roll, so m_RollStarted is what keeps a second roll
    // from starting in the next frame.
    if (startScoreAnim && !m_RollStarted) StartRoll();
    // Taps wait for the roll's end: the board's last step would otherwise show the tap text
    // again over a choice the tap already made.
    if (allowClick && !startScoreAnim && !childShown && !m_Leaving && TapBeganOnBoard()) OnTap();
    MoveParade(elapseSeconds);
}

bool ResultForm::TapBeganOnBoard() const {
    // Only a press that begins now counts: a finger still held from the kitchen, or from earlier
    // on the board, is not a tap.
    return FormTap::BeganOn(Object());
}

void ResultForm::OnTap() {
    if (totalScore <= 0) {
        // A score of 0 has no rewards to present, so the reward form is skipped. During the first
        // guide lessons the level is asked to start again instead of returning to the menu.
        CloseWith(Top2Guide() ? AnimationEventType::ResultFormClosedRestartGame : AnimationEventType::ResultFormClosed);
        return;
    }
    // rewardShown holds until the next opening, so the reward form comes up once even if
    // allowClick is switched on again.
    if (rewardShown) return;
    if (GameObject* text = Find(kContinueTextPath)) TweenSystem::Pause(*text, "Continure_Shinning");
    rewardShown = true;
    allowClick = false;
    // Must be set before the call below: when the form cannot open, OpenRewardForm runs
    // OnChildClosed at once, which clears the flag. Set afterwards, it would stay true with no
    // child on screen.
    childShown = true;
    OpenRewardForm();
}

// Ends in one of three ways: the form opens and its closing event continues the board, it cannot
// be opened, or none is registered. The last two continue at once. A form that opens but fails to
// load later is caught by OnChildOpenFailed through the serial kept here.
void ResultForm::OpenRewardForm() {
    if (UIExtension::GetUIFormLogic(UIFormId::RewardForm)) {
        m_RewardFormSerial = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RewardForm,
                                                     Pair<std::vector<const DRTarget*>, int>{targets, totalScore});
        if (m_RewardFormSerial) return;
        Log::Error("ResultForm: the reward form could not be opened (no \"UIForm\" row or group); the board goes on");
        OnChildClosed(AnimationEventType::RewardFormClosed);
        return;
    }
    Log::Info("ResultForm: no reward form is registered; the board goes on as if it had closed");
    OnChildClosed(AnimationEventType::RewardFormClosed);
}

void ResultForm::StartRoll() {
    m_RollStarted = true;
    TraceEvent("result_roll", {{"phase", "start"}, {"score", totalScore}});
    // The counter is shared so that it keeps its value between frames even if the routine's
    // function object is copied.
    auto step = std::make_shared<int>(0);
    StartRoutine([this, step](const RoutineFrame&) {
        if (RollStep((*step)++)) return RoutineWait::Finish();
        return RoutineWait::NextFrame();
    });
}

// Shows one frame of the roll and returns true when it is over. step may grow past kRollSteps
// while leftover targets are shown; done is capped, so the numbers then stay at their final
// values.
bool ResultForm::RollStep(int step) {
    if (step == 0 && !ScoreRollingSoundId) ScoreRollingSoundId = PlaySound(Constant::Sound::NumberRolling);
    const int done = std::min(step + 1, kRollSteps);
    // The score the bar stands for, in whole points, so a score exactly at a threshold reaches it.
    int reached = totalScore;
    if (startScore < totalScore) {
        const std::int64_t span = std::int64_t{totalScore} - startScore;
        // The bar runs from startScore while the number runs from 0. Halfway to a score of 400 on
        // a bar starting at 100, reached is 100 + 300 / 2 = 250 and the text shows 200. The
        // product is formed in 64 bits so large scores do not overflow. A score not above
        // startScore skips this, and the bar stays at 0.
        reached = static_cast<int>(startScore + span * done / kRollSteps);
        if (scoreSlider != nullptr) scoreSlider->SetValue(BarValue(reached));
    }
    // At most one coin or diamond a frame; scene unlocks do not wait.
    for (ProgressItemData& entry : progressItems) {
        // Credited entries need a condition no higher than totalScore: reached stops there, and
        // the roll does not end while one of them is not done.
        if (!entry.Credited || entry.Done || entry.ConditionValue > reached) continue;
        ShowEntry(entry);
        if (entry.RewardType != TargetRewardType::SceneUnlock) break;
    }
    if (txtTotal != nullptr) txtTotal->SetText(std::to_string(std::int64_t{totalScore} * done / kRollSteps));
    // Once the score overtakes the best marker, it pushes the marker along and the label follows
    // with the score reached so far.
    if (scoreSlider != nullptr && sliderBest != nullptr && scoreSlider->Value() > sliderBest->Value()) {
        sliderBest->SetValue(scoreSlider->Value());
        SetBestTip(reached);
    }
    // If three coin targets sit at the very end, the last step shows one and the roll lasts two
    // more frames for the others.
    if (done < kRollSteps) return false;
    // Targets passed together at the end still show one a frame before the roll ends.
    for (const ProgressItemData& entry : progressItems)
        if (entry.Credited && !entry.Done) return false;
    EndRoll();
    return true;
}

void ResultForm::ShowEntry(ProgressItemData& entry) {
    // Marked first, because showing a scene unlock can run further board steps before this method
    // returns.
    entry.Done = true;
    HBSDKManager& sdk = GameEntry::SDKManager();
    sdk.ChallengeCompleteObj.type = entry.TargetId;
    sdk.SendEvent(SDKStatisticsEventType::ChallengeComplete);
    TraceEvent("result_target_shown", {{"target", entry.TargetId}, {"reward", static_cast<int>(entry.RewardType)}});
    if (entry.RewardType == TargetRewardType::SceneUnlock) {
        // A scene that was already open still sends its challenge statistic above but is not
        // unlocked or announced again.
        if (targetUnlocked == TargetUnlockState::Locked) UnlockNextScene();
        return;
    }
    if (entry.Item != nullptr) {
        std::vector<Image*> images;
        entry.Item->GetComponentsInChildren(images);
        for (Image* image : images) {
            // An open marker has its item image switched on; a hidden one has nothing to animate.
            if (image->Owner().Name() != "Image_Item" || !image->Owner().ActiveSelf()) continue;
            FormAnimations::PlayOnOwnerOf(FormAnimations::FirstOwn(image->Owner()), "Item_Out");
            break;
        }
    }
    GameEntry::GameCurrency().PlayGainEffect(entry.RewardType == TargetRewardType::Diamond ? CurrencyType::Diamond
                                                                                            : CurrencyType::Coin);
}

// Announces the new scene in the middle of the roll. The roll runs on behind the unlock form, and
// EndRoll leaves the tap and the record animation to OnChildClosed.
void ResultForm::UnlockNextScene() {
    if (nextScene == nullptr) return;
    if (m_StageEndActive != nullptr) {
        m_StageEndActive->SetActive(true);
        TweenSystem::Restart(*m_StageEndActive, "Target_In");
    }
    HBSDKManager& sdk = GameEntry::SDKManager();
    sdk.StageUnlock.type = nextScene->Id();
    sdk.StageUnlock.from = "target";
    sdk.SendEvent(SDKStatisticsEventType::StageUnlock);
    // UpdateMainTip reads this flag, so the main button carries its badge when the choice appears.
    Data().SetShouldShowTargetTip(true);
    unlockNewScene = true;
    // Set before the form is opened. EndRoll sees this state and does not allow taps itself, so
    // only the closing of the unlock form, real or assumed, does.
    targetUnlocked = TargetUnlockState::LockSateChanged;
    if (UIExtension::GetUIFormLogic(UIFormId::LevelUnlockForm)) {
        m_UnlockFormSerial = UIExtension::OpenLevelUnlockForm(GameEntry::UI(), *nextScene);
        if (m_UnlockFormSerial) return;
        Log::Error("ResultForm: the scene unlock form could not be opened (no \"UIForm\" row or group); the board goes on");
        OnChildClosed(AnimationEventType::TargetUnlockFormClosed);
        return;
    }
    Log::Info("ResultForm: no scene unlock form is registered; scene " + std::to_string(nextScene->Id()) +
              " is unlocked and the board goes on as if the form had closed");
    // No form will do anything for this scene, so the board itself stores it as open.
    Data().SetLevelLockState(nextScene->Id(), false);
    OnChildClosed(AnimationEventType::TargetUnlockFormClosed);
}

void ResultForm::EndRoll() {
    // The stored best already contains this run, so a new record compares as equal here and a
    // plain greater-than would miss it.
    if (totalScore >= Data().GetLevelHighestScore(m_Level)) {
        SetBestTip(totalScore);
        if (txtTotal != nullptr) txtTotal->SetText(std::to_string(totalScore));
        // After a scene unlock the record animation is played when the unlock form closes, so it
        // is not hidden behind that form.
        if (!unlockNewScene)
            if (GameObject* record = Find(kRecordPath)) TweenSystem::Play(*record, "Record_ScaleIn");
    }
    // This is the switch that lets OnUpdate accept taps, provided allowClick is set as well.
    startScoreAnim = false;
    if (GameObject* text = Find(kContinueTextPath)) {
        text->SetActive(true);
        if (Tween* first = FormAnimations::FirstOwn(*text)) {
            // Taps are allowed only once the text really starts to animate. The hook has to be in
            // place before the Restart below, or that start would go unnoticed.
            first->SetOnStart([this] {
                if (targetUnlocked != TargetUnlockState::LockSateChanged) allowClick = true;
            });
        } else if (targetUnlocked != TargetUnlockState::LockSateChanged) {
            allowClick = true;
        }
        TweenSystem::Restart(*text, "Continure_Shinning");
    }
    if (ScoreRollingSoundId) {
        StopSound(*ScoreRollingSoundId);
        // Emptied after stopping so that OnClose does not stop the same sound again.
        ScoreRollingSoundId.reset();
    }
    TraceEvent("result_roll", {{"phase", "end"}, {"score", totalScore}});
}

void ResultForm::OnChildClosed(AnimationEventType type) {
    // A child's event can arrive when the board is already closed; it must not open buttons or
    // fire another closing event then.
    if (!Available()) return;
    switch (type) {
    case AnimationEventType::TargetUnlockFormClosed:
        if (GameObject* record = Find(kRecordPath)) TweenSystem::Play(*record, "Record_ScaleIn");
        allowClick = true;
        break;
    case AnimationEventType::RewardFormClosed:
        // The early guide offers no choice: the board closes by itself, and its first lessons go
        // directly into another try.
        if (Top3Guide()) {
            CloseWith(Top2Guide() ? AnimationEventType::ResultFormClosedRestartGame : AnimationEventType::ResultFormClosed);
            return;
        }
        childShown = false;
        ShowPanelButton();
        break;
    default: break;
    }
}

// Handles a load that fails after the open call had succeeded. The event reports any form, so the
// serial decides whether it was one of this board's children; an empty serial matches nothing.
void ResultForm::OnChildOpenFailed(int serialId) {
    if (!Available()) return;
    if (m_RewardFormSerial == serialId) {
        m_RewardFormSerial.reset();
        Log::Error("ResultForm: the reward form did not load; the board goes on as if it had closed");
        OnChildClosed(AnimationEventType::RewardFormClosed);
    } else if (m_UnlockFormSerial == serialId) {
        m_UnlockFormSerial.reset();
        Log::Error("ResultForm: the scene unlock form did not load; the board goes on as if it had closed");
        OnChildClosed(AnimationEventType::TargetUnlockFormClosed);
    }
}

void ResultForm::ShowPanelButton() {
    // Worked out only now, so the coins credited for this level count towards what the player can
    // afford.
    UpdateMainTip();
    if (GameObject* choice = Find(kChoicePath)) {
        choice->SetActive(true);
        TweenSystem::Restart(*choice, kButtonInTween);
    }
    SetActive(Find(kContinueTextPath), false);
    TraceEvent("result_choice");
}

// The badge shows for any of three reasons: a burger shop hint, an affordable upgrade or a waiting
// target hint.
void ResultForm::UpdateMainTip() {
    if (ImgMainTip == nullptr) return;
    // Becomes the cheapest next step of the three tracks. With prices 300, none and 200 it is 200,
    // and the badge then needs more than 200 coins. If all tracks are finished it stays empty and
    // coins play no part.
    std::optional<int> price;
    for (const std::optional<int> next :
         {NextUpgradePrice<DRPlayTimeUpgrade>(Data().GetChallengeTimeLevel()),
          NextUpgradePrice<DRPerfectTimeUpgrade>(Data().GetPerfectLevel()),
          NextUpgradePrice<DROfflineCoinUpgrade>(Data().GetOfflineLevel())})
        if (next && (!price || *next < *price)) price = next;
    const bool show = BurgerUtility::GetBurgerShowTipCounter() || (price && Data().GetCoinCount() > *price) ||
                      Data().ShouldShowTargetTip();
    ImgMainTip->Owner().SetActive(show);
    if (show) TweenSystem::Restart(ImgMainTip->Owner(), "Tips_Zoom");
}

void ResultForm::UpdateNextPoints() {
    if (TxtNextPoint == nullptr) return;
    const int next = m_Level + 1;
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    const DRScene* last = scenes != nullptr ? scenes->MaxIdDataRow() : nullptr;
    const int lastId = last != nullptr ? last->Id() : 0;
    // A scene without targets gives a goal of 0, which any stored best of 0 or more meets, so the
    // line is hidden.
    const int goal = TargetHelper::GetMaxConditionValue(m_Level).value_or(0);
    const int best = Data().GetLevelHighestScore(m_Level);
    TxtNextPoint->Owner().SetActive(best < goal);
    if (best >= goal) return;
    std::string line;
    // The next scene is named only if the table reaches that far and the scene is still locked;
    // otherwise the line speaks only of finishing this one.
    if (next <= lastId && Data().GetLevelLockState(next, true))
        line = LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString("Result_NextLevel"), goal) +
               LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString("Result_LevelNum"), next);
    else
        line = LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString("Result_FinishLevel"), goal);
    TxtNextPoint->SetText(line);
}

void ResultForm::PrepareParade() {
    GameObject* cupboard = Find(kCupboardPath);
    burgerMove = cupboard != nullptr ? FormAnimations::FirstOwnWithId(*cupboard, "Cupboard_Move") : nullptr;
    Tween* cupboardIn = cupboard != nullptr ? FormAnimations::FirstOwnWithId(*cupboard, "Cupboard_In") : nullptr;
    const std::vector<GameObject*>& burgers = Global::UIBurgers();
    if (burgers.empty() || m_BurgerCont == nullptr) {
        // Nothing parades: the cupboard only comes in.
        if (cupboardIn != nullptr) cupboardIn->SetOnComplete({});
        return;
    }
    const auto* contRect = m_BurgerCont->GetComponent<RectTransform>();
    burgerContWidth = contRect != nullptr ? contRect->SizeDelta().x : 0.0f;
    const float contHeight = contRect != nullptr ? contRect->SizeDelta().y : 0.0f;
    float lastWidth = 0.0f;
    int k = 0;
    for (GameObject* image : burgers) {
        ++k;
        image->SetParent(*m_BurgerCont);
        image->SetActive(true);
        auto* rect = image->GetComponent<RectTransform>();
        // Placed from the container's bottom-left corner.
        if (rect != nullptr) {
            rect->SetAnchorMin({0.0f, 0.0f});
            rect->SetAnchorMax({0.0f, 0.0f});
        }
        const float w = rect != nullptr ? rect->SizeDelta().x : 0.0f;
        const float s = image->LocalTransform().LocalScale.x;
        // The burgers queue up to the left of the container, the first one nearest to it. With a
        // width of 100 and a scale of 0.5 the first stands at -(10 + 50) = -60 and the second at
        // -120. The spacing is even only if all share one size.
        image->LocalTransform().LocalPosition = {-static_cast<float>(k) * (10.0f + w * s), contHeight / 2.0f, 0.0f};
        lastWidth = w;
    }
    // A common goal beyond the right edge: with a container 600 wide and a last burger of 100 it
    // is 100 + 600 + 100 = 800.
    burgerTargetPos = lastWidth + burgerContWidth + 100.0f;
    // Few burgers still move at a fair pace and many do not race: 3 count as 5, giving a speed of
    // 350 and a time scale of 0.65, while 30 count as 20, giving 1400 and 2.6. Both values use the
    // same n, so belt and burgers speed up together.
    const int n = std::clamp(static_cast<int>(burgers.size()), 5, 20);
    burgerSpeed = n * 70;
    if (burgerMove != nullptr) {
        burgerMove->SetTimeScale(static_cast<float>(n) * 0.13f);
        // Burgers wait for the cupboard's own movement to start, so MoveParade does nothing during
        // its entry.
        burgerMove->SetOnStart([this] { bugerMoveStart = true; });
    } else {
        Log::Warning(UIFormAssetName() + ": the cupboard has no 'Cupboard_Move'; the burgers parade at once");
        bugerMoveStart = true;
    }
    if (cupboardIn != nullptr && cupboard != nullptr)
        cupboardIn->SetOnComplete([cupboard] { TweenSystem::Play(*cupboard, "Cupboard_Move"); });
    else if (burgerMove != nullptr)
        TweenSystem::Play(burgerMove->Owner(), "Cupboard_Move");
}

void ResultForm::MoveParade(float elapseSeconds) {
    if (m_ParadeOver || !bugerMoveStart || Global::UIBurgers().empty()) return;
    // A copy, because RemoveUIBurger changes the shared list while the burgers are being handled.
    const std::vector<GameObject*> burgers = Global::UIBurgers();
    // The last burger is the one furthest behind. When it reaches the middle, at 300 in a
    // container 600 wide, the belt is frozen and the burgers still in view stay where they are.
    if (burgers.back()->LocalTransform().LocalPosition.x >= burgerContWidth / 2.0f) {
        if (burgerMove != nullptr) burgerMove->SetTimeScale(0.0f);
        m_ParadeOver = true;
        return;
    }
    const float step = static_cast<float>(burgerSpeed) * elapseSeconds;
    std::vector<GameObject*> gone;
    for (GameObject* image : burgers) {
        Vector3& at = image->LocalTransform().LocalPosition;
        const float left = burgerTargetPos - at.x;
        // The final step lands exactly on the goal instead of swinging around it: at speed 350 a
        // frame of 0.1 seconds moves 35, so a burger 20 short is placed at the goal.
        at.x = std::fabs(left) <= step ? burgerTargetPos : at.x + (left > 0.0f ? step : -step);
        if (std::fabs(at.x - burgerTargetPos) < 0.0001f) gone.push_back(image);
    }
    for (GameObject* image : gone) Global::RemoveUIBurger(image);
}

void ResultForm::BtnMainClicked() { Leave(AnimationEventType::ResultFormClosed); }

void ResultForm::BtnRestartClicked() { Leave(AnimationEventType::ResultFormClosedRestartGame); }

void ResultForm::PlayRecordBreakingSound() { PlaySound(Constant::Sound::RecordBreaking); }

void ResultForm::Leave(AnimationEventType type) {
    // The first press wins; another press on either button during the waiting frame is ignored, so
    // only one closing event goes out.
    if (m_Leaving || !Available()) return;
    m_Leaving = true;
    PlaySound(Constant::Sound::ButtonTapped);
    StartRoutine(RoutineChain().WaitFrame().Then([this, type] { CloseWith(type); }).Build());
}

void ResultForm::CloseWith(AnimationEventType type) {
    // Set here as well because the guide and a tap with no score come straight in without passing
    // through Leave.
    m_Leaving = true;
    auto& e = GameEntry::Event().Acquire<AnimationBaseArgs>();
    // The type is the whole message to listeners: a plain close or a request to play the level
    // again.
    e.EventType = type;
    GameEntry::Event().Fire(this, e);
    Close(true);
}

void ResultForm::OnClose(bool isShutdown, const std::any& userData) {
    TextRollingBaseForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    // Every marker copy goes, those of targets reached earlier (which have no entry) included.
    progressItems.clear();
    if (scoreSlider != nullptr) {
        GameObject& bar = scoreSlider->Owner();
        // Goes backwards so that destroying a child does not shift the ones still to be checked.
        // An empty bar ends the loop at once.
        for (std::size_t i = bar.ChildCount(); i-- > 0;)
            if (bar.Child(i).Name().rfind("ItemProgress_", 0) == 0) bar.DestroyChild(bar.Child(i));
    }
    // At shutdown the event pool and the currency bar go with the framework that closes the form.
    if (!isShutdown) {
        GameEntry::GameCurrency().Hide();
        if (m_ChildClosedSubscription) GameEntry::Event().Unsubscribe(AnimationBaseArgs::EventId(), *m_ChildClosedSubscription);
        if (m_OpenFailureSubscription)
            GameEntry::Event().Unsubscribe(OpenUIFormFailureEventArgs::EventId(), *m_OpenFailureSubscription);
        if (ScoreRollingSoundId) StopSound(*ScoreRollingSoundId);
    }
    m_ChildClosedSubscription.reset();
    m_OpenFailureSubscription.reset();
    ScoreRollingSoundId.reset();
    // Burgers that stopped in the middle of the parade are still listed, so the list is reset for
    // the next level.
    Global::InitUIBurgers();
    // The roll and a pending Leave hold this form; stopped here, they cannot act on a closed
    // board.
    StopAllRoutines();
}

bool ResultForm::Top2Guide() { return PlayerGuidHelper::SharedHelper().Top2Guide(); }

bool ResultForm::Top3Guide() { return PlayerGuidHelper::SharedHelper().Top3Guide(); }

} // namespace Vedevuz
