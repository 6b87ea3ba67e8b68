// The target board.
#include "game/screens/TargetBoardForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UILayout.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "framework/ui/UIFormEvents.h"
#include "game/base/GameEntry.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/data/DRScene.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/level/ISceneChanger.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// Shows the scenes as pages of a pager and starts the change to a chosen one. OnInit sorts the
// scene rows, so a page index is also an index into m_DtScenes, and wraps the pager's page objects
// in LevelItems. OnPageLoad fills a page, while OnPageChanged moves m_CurrentLevel, the arrows and
// the tip along with the shown page. OnOpen reloads the pages and either shows the panels or
// leaves that to an event from the guide. Entering goes through OnEnter, whether from a page or
// from the form's own button.
constexpr const char* kWho = "TargetBoardForm: ";

PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

// Writes nothing while the recorder is closed, so callers need not check it themselves.
void Trace(std::string_view event, const nlohmann::ordered_json& fields) {
    TraceRecorder& trace = GameEntry::Trace();
    if (trace.IsOpen()) trace.Write(event, fields);
}

void Show(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// The size of the root canvas in reference pixels: the screen at the canvas scaler's scale.
Vector2 RootCanvasSize() {
    const DeviceInfo& device = GameEntry::GetEngine().Device();
    const ScreenSize screen{device.ScreenWidth, device.ScreenHeight};
    // A missing or empty rectangle falls back to the design size, so the pages are not laid out
    // with a zero width or height.
    if (const auto rect = UILayout::LocalRectOf(GameEntry::UI().InstanceRoot(), screen); rect && rect->w > 0.0f && rect->h > 0.0f)
        return {rect->w, rect->h};
    return {Constant::Size::DesignWidth, Constant::Size::DesignHeight};
}

} // namespace

// Picks the tip from the locks and the best score. Take ids 1, 2, 3 with unlock scores 0, 500,
// 900, where 1 and 2 are unlocked and the best score on 2 is 300. Index 0 gives
// Target_UnlockedScene without a number, as scene 2 is open; index 1 gives Target_UnlockScene with
// 900; index 2 gives Target_LockedScene with 2, the previous id. An index past the end gives an
// empty line.
TargetBoardForm::TipLine TargetBoardForm::TipFor(const std::vector<const DRScene*>& rows, std::size_t index) {
    if (index >= rows.size()) return {};
    const int id = rows[index]->Id();
    // The value -1 marks a missing neighbour. Neighbours are taken by position, not by id plus or
    // minus one, so gaps between ids do no harm as long as the rows are sorted.
    const int previous = index > 0 ? rows[index - 1]->Id() : -1;
    const int next = index + 1 < rows.size() ? rows[index + 1]->Id() : -1;
    const std::vector<int> unlocked = Data().GetUnlockLevels(std::nullopt);
    const auto isUnlocked = [&unlocked](int scene) { return std::find(unlocked.begin(), unlocked.end(), scene) != unlocked.end(); };
    if (!isUnlocked(id)) return {"Target_LockedScene", previous};
    const int unlockScore = TargetHelper::GetSceneUnlockScore(id);
    const int best = Data().GetLevelHighestScore(id);
    // A scene no target opens (the first) names the score that opens the next scene, unless
    // there is none or it is open already.
    if (unlockScore == 0) {
        if (next == -1 || isUnlocked(next)) return {"Target_UnlockedScene", std::nullopt};
        return {"Target_UnlockScene", TargetHelper::GetSceneUnlockScore(next)};
    }
    // The score that opens this scene is compared with the best score on this same scene. In the
    // example above, a best of 600 on scene 2 reaches 500 and gives Target_UnlockedScene, even
    // though scene 3 is still locked.
    if (unlockScore <= best) return {"Target_UnlockedScene", std::nullopt};
    // No further scene is left to open here, so the line names this scene's own score instead of
    // the next one's.
    if (next == -1 || isUnlocked(next)) return {"Target_Scene", unlockScore};
    return {"Target_UnlockScene", TargetHelper::GetSceneUnlockScore(next)};
}

std::string TargetBoardForm::TipText(const TipLine& line) {
    if (line.Key.empty()) return {};
    const std::string text = LocalizeFormatHelper::GetLocalizedString(line.Key);
    // Tests whether a number is present, not whether it is nonzero, so a value of 0 is still put
    // into the text.
    return line.Value ? LocalizeFormatHelper::FormatValue(text, *line.Value) : text;
}

// Gives null when the current procedure is not a scene changer, or when there is none; OnEnter
// checks for that before using it.
ISceneChanger* TargetBoardForm::LevelProcedure() { return dynamic_cast<ISceneChanger*>(GameEntry::Procedure().Current()); }

void TargetBoardForm::OnInit(const std::any& userData) {
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRScene>()) {
        m_DtScenes = table->GetAllDataRows();
        // Pages in id order, so that a page's neighbours are its scene's previous and next.
        std::stable_sort(m_DtScenes.begin(), m_DtScenes.end(), [](const DRScene* a, const DRScene* b) { return a->Id() < b->Id(); });
    } else {
        Log::Error(std::string(kWho) + "the table 'Scene' is not loaded; the board shows no scene");
    }
    // With no rows the level is 0 and BtnEnterClicked finds nothing to enter, as its search runs
    // over the same empty vector.
    m_CurrentLevel = m_DtScenes.empty() ? 0 : m_DtScenes.front()->Id();

    // The pages are made before the form base localises its texts, so that their labels are
    // localised (and follow a change of language) like every other text of the form.
    GameObject& root = Object();
    GameObject* pager = root.FindIncludingInactive(kPageViewPath);
    auto* scroll = pager != nullptr ? pager->GetComponent<ScrollRect>() : nullptr;
    GameObject* prototype = root.FindIncludingInactive(kPrototypePath);
    if (scroll == nullptr || prototype == nullptr) {
        Log::Error(std::string(kWho) + "the layout has no scroll view at '" + kPageViewPath + "' or no page at '" + kPrototypePath +
                   "'; no scene page is shown");
    } else {
        m_PageView = std::make_unique<PageView>(*scroll, *prototype);
        m_PageView->sensitivity = 2.0f;
        // Both callbacks are set before Init, so that a page loaded or changed from then on
        // reaches the form.
        m_PageView->OnPageLoad = [this](int index, GameObject& page) { OnPageLoad(index, page); };
        m_PageView->OnPageChanged = [this](int index, GameObject& page) { OnPageChanged(index, page); };
        const Vector2 canvas = RootCanvasSize();
        const auto* pagerRect = pager->GetComponent<RectTransform>();
        // The pager's vertical size delta, taken without its sign, is cut from the page height. A
        // canvas 1920 high and a delta of -200 give pages 1720 high.
        const float offset = pagerRect != nullptr ? std::abs(pagerRect->SizeDelta().y) : 0.0f;
        m_PageView->Init(static_cast<int>(m_DtScenes.size()), canvas.x, canvas.y - offset);
        // The items can be made only after Init, when the pager's page objects are asked for.
        // OnPageLoad ignores a page without an item, so a load during Init fills nothing; the
        // Reload in OnOpen does that. There are at most three items, however many scenes there
        // are.
        for (GameObject* page : {m_PageView->Current(), m_PageView->Next(), m_PageView->Previous()})
            if (page != nullptr) m_Items.push_back(std::make_unique<LevelItem>(*page, UIFormAssetName()));
    }
    UGuiForm::OnInit(userData);

    // The form's own methods, for every part of the layout but the pages (each page binds its own).
    MethodBindings bindings;
    bindings.Add("BtnPreviousClicked", [this] { BtnPreviousClicked(); });
    bindings.Add("BtnNextClicked", [this] { BtnNextClicked(); });
    bindings.Add("BtnEnterClicked", [this] { BtnEnterClicked(); });
    bindings.Add("PlayBurgerUncleSound", [this] { PlayBurgerUncleSound(); });
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (&root.Child(i) != pager) BindMethods(root.Child(i), bindings, UIFormAssetName());

    BtnBack = root.FindIncludingInactive(kBtnBackPath);
    if (Button* back = BtnBack != nullptr ? BtnBack->GetComponent<Button>() : nullptr)
        back->OnClick().AddListener([this] { BtnBackClicked(); });
    else
        Log::Error(std::string(kWho) + "the layout has no button at '" + kBtnBackPath + "'; only the back key closes the board");
    BtnPrevious = root.FindIncludingInactive(kBtnPreviousPath);
    BtnNext = root.FindIncludingInactive(kBtnNextPath);
    m_AnimationTextIn = FormAnimations::FirstInSubtreeWithId(root, kTextInTween);
    if (GameObject* tip = root.FindIncludingInactive(kTipPath)) txtTip = tip->GetComponent<UIText>();
    if (txtTip == nullptr) Log::Error(std::string(kWho) + "the layout has no text at '" + kTipPath + "'; no tip is shown");
    UpdateArrows();
}

void TargetBoardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Lifts the block that OnEnter set in an earlier opening; without this the board could be
    // entered just once.
    m_Entering = false;
    m_ProcedureMain = LevelProcedure();
    // Cleared before adding, so that the handlers are not registered twice if subscriptions are
    // left from before.
    m_Subscriptions.Clear();
    m_Subscriptions.Add(GameEntry::Event(), AnimationBaseArgs::EventId(),
                        [this](const void* sender, const GameEventArgs& e) { OnGuideClosed(sender, e); });
    // A guide overlay that cannot open must not keep the panels hidden.
    m_Subscriptions.Add(GameEntry::Event(), OpenUIFormFailureEventArgs::EventId(), [this](const void*, const GameEventArgs& e) {
        // The cast relies on the event id subscribed to above. Failures in other UI groups are
        // ignored, as they do not concern the guide.
        if (static_cast<const OpenUIFormFailureEventArgs&>(e).UIGroupName == kGuideGroup) ShowPanels();
    });
    // Scores and locks may have changed since the pages were last loaded.
    if (m_PageView) m_PageView->Reload();
    Trace("target_board_open", {{"page", m_PageView ? m_PageView->CurrentPageIndex() : -1}, {"scene", m_CurrentLevel}});

    // The tip is filled at once: the guide's overlay may stand over the board before the panels.
    if (GameObject* tip = Object().FindIncludingInactive(kTipPath)) txtTip = tip->GetComponent<UIText>();
    UpdateTip(m_PageView ? m_PageView->CurrentPageIndex() : 0);

    const int guideStep = Data().GetGuideStep();
    const int finished = Data().GetGuide5FinishedType();
    // Finished types other than 0 and 1 skip the guide and go straight to ShowPanels.
    if (guideStep == kGuideStep && (finished == 0 || finished == 1)) {
        PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
        // Set before NextStep, so that the guide already knows its part when it advances. The form
        // check comes after it, since that step may be what opens the guide's form.
        guide.Guide5Type = kGuide5Board;
        guide.NextStep(0);
        // Returns without the panels; OnGuideClosed or the failure handler above shows them later.
        if (UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::GuideForm)) return;
        Log::Info(std::string(kWho) + "the guide's form is not open; the panels show at once");
    }
    ShowPanels();
}

// Undoes what OnOpen and OnEnter started. Stopping the routines drops a reload or close still
// waiting for its frame, and clearing the subscriptions keeps later events from playing panels on
// a closed board. The procedure pointer is dropped because OnOpen looks it up afresh.
void TargetBoardForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    TweenSystem::RewindAll(Object(), true);
    m_Subscriptions.Clear();
    StopAllRoutines();
    if (m_PageView) m_PageView->StopPageLoads();
    m_ProcedureMain = nullptr;
}

void TargetBoardForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The pager advances only while the form is available, so it stands still when the form is
    // not.
    if (m_PageView && Available()) m_PageView->Update(elapseSeconds);
}

// May run several times in one opening, since it answers events as well as OnOpen; it restarts the
// text tween rather than relying on its state.
void TargetBoardForm::ShowPanels() {
    if (Tween* frame = FormAnimations::FirstOwn(Object())) FormAnimations::PlayOnOwnerOf(frame, kFrameInTween);
    if (GameObject* tip = Object().FindIncludingInactive(kTipPath)) txtTip = tip->GetComponent<UIText>();
    // The tip of the page shown now (the board keeps its page between openings).
    UpdateTip(m_PageView ? m_PageView->CurrentPageIndex() : 0);
    if (m_AnimationTextIn != nullptr) TweenSystem::Restart(m_AnimationTextIn->Owner(), kTextInTween);
}

void TargetBoardForm::UpdateTip(int index) {
    // A negative index is refused before the cast to size_t would turn it into a huge one. An
    // index past the last scene passes, and TipFor's empty line then blanks the text.
    if (txtTip == nullptr || index < 0) return;
    txtTip->SetText(TipText(TipFor(m_DtScenes, static_cast<std::size_t>(index))));
}

// Hides the arrow that has no page to lead to. With three scenes, index 0 shows just the next
// arrow, 1 shows both and 2 just the previous one; with no scene or a single one at index 0, both
// are hidden.
void TargetBoardForm::UpdateArrows() {
    const int index = m_PageView ? m_PageView->CurrentPageIndex() : 0;
    Show(BtnPrevious, index > 0);
    Show(BtnNext, index + 1 < static_cast<int>(m_DtScenes.size()));
}

// Compares object addresses, so it finds the item made for this very page object in OnInit,
// whichever scene the page shows now.
LevelItem* TargetBoardForm::ItemOf(const GameObject& page) const {
    for (const auto& item : m_Items)
        if (&item->Object() == &page) return item.get();
    return nullptr;
}

// A page object can show different scenes over time, so its data is loaded anew by index. The
// enter action is set before LoadData, so it is in place once the page has its scene.
void TargetBoardForm::OnPageLoad(int index, GameObject& page) {
    LevelItem* item = ItemOf(page);
    if (item == nullptr || index < 0 || index >= static_cast<int>(m_DtScenes.size())) return;
    item->OnEnter = [this](const DRScene& scene) { OnEnter(scene); };
    item->LoadData(*m_DtScenes[static_cast<std::size_t>(index)]);
}

void TargetBoardForm::OnPageChanged(int index, GameObject& page) {
    PlaySound(Constant::Sound::SceneAndMaterialPageTurn);
    if (LevelItem* item = ItemOf(page)) item->UpdateNextLevelActiveState();
    // Updated before the trace below reads it. An index outside the rows leaves the last valid
    // scene id standing.
    if (index >= 0 && index < static_cast<int>(m_DtScenes.size())) m_CurrentLevel = m_DtScenes[static_cast<std::size_t>(index)]->Id();
    UpdateArrows();
    UpdateTip(index);
    if (m_AnimationTextIn != nullptr) TweenSystem::Restart(m_AnimationTextIn->Owner(), kTextInTween);
    Trace("target_page", {{"page", index}, {"scene", m_CurrentLevel}});
}

void TargetBoardForm::BtnBackClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    Close(true);
}

void TargetBoardForm::AndroidBackButtonClicked() { BtnBackClicked(); }

// Only asks the pager to turn; the arrows, tip and current scene follow when it reports the change
// through OnPageChanged.
void TargetBoardForm::BtnPreviousClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    if (m_PageView) m_PageView->GoPreviousPage();
}

void TargetBoardForm::BtnNextClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    if (m_PageView) m_PageView->GoNextPage();
}

void TargetBoardForm::BtnEnterClicked() {
    // Looked up by id, not by page index, so the button enters the scene last recorded in
    // m_CurrentLevel.
    const auto row = std::find_if(m_DtScenes.begin(), m_DtScenes.end(), [this](const DRScene* s) { return s->Id() == m_CurrentLevel; });
    if (row != m_DtScenes.end()) OnEnter(**row);
}

void TargetBoardForm::PlayBurgerUncleSound() { PlaySound(Constant::Sound::BurgerUncleSpeaking); }

void TargetBoardForm::OnEnter(const DRScene& scene) {
    // Checked before m_Entering is set, so a refused scene does not block entering another one in
    // the same opening.
    if (TargetHelper::IsLevelLocked(scene.Id())) {
        Log::Error(std::string(kWho) + "scene " + std::to_string(scene.Id()) + " is locked; it cannot be entered");
        return;
    }
    // A second tap while the change is under way does nothing, so the scene is not changed twice
    // and no second closing routine starts.
    if (m_Entering) return;
    m_Entering = true;
    Trace("target_enter", {{"scene", scene.Id()}});
    if (m_ProcedureMain != nullptr)
        m_ProcedureMain->ChangeGameScene(scene);
    else
        Log::Error(std::string(kWho) + "the level procedure is not running; scene " + std::to_string(scene.Id()) + " is not entered");
    // Runs even when no level procedure was there, so the board closes in that case too. The pages
    // reload after one frame and the board closes after another; OnClose stops whatever is still
    // pending if the form closes sooner.
    StartRoutine(RoutineChain()
                     .WaitFrame()
                     .Then([this] {
                         if (m_PageView) m_PageView->Reload();
                     })
                     .WaitFrame()
                     .Then([this] { Close(true); })
                     .Build());
}

// Looks at neither sender nor arguments: any AnimationBaseArgs event brings the panels in again.
void TargetBoardForm::OnGuideClosed(const void*, const GameEventArgs&) { ShowPanels(); }

} // namespace Vedevuz
