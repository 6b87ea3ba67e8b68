// The level procedure: menu, level timer, burger counting, Crazy phases, time-up, revive and result.
#include "game/shell/procedures/ProcedureMain.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "framework/ui/UIFormEvents.h"
#include "game/base/Constant.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/CookingEndArgs.h"
#include "game/base/events/ExitEventArgs.h"
#include "game/base/events/GameStartEventArgs.h"
#include "game/base/events/StartAnimationCompletedArgs.h"
#include "game/base/events/TimesUpArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/TraceEvent.h"
#include "game/base/Global.h"
#include "game/base/Pair.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRParam.h"
#include "game/data/DRScene.h"
#include "game/data/ParamSetting.h"
#include "game/data/SoundExtension.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/BurgerPicturePool.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/ConveyorLayoutHelper.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/KitchenPreload.h"
#include "game/kitchen/MissEffect.h"
#include "game/kitchen/PerfectEffect.h"
#include "game/kitchen/Plate.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/BurgerUtility.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/screens/GameTimeForm.h"
#include "game/shell/procedures/ProcedureChangeScene.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <cmath>

namespace Vedevuz {

namespace {

// Keys of the parameter table, looked up with ParamSetting::Find. The two Crazy ones are read as
// whole numbers through ParamInt; the others are parsed where they are used, each with its own
// fallback for a missing or malformed value.
constexpr const char* kAddTimePerfect = "Burger_addTime_Perfect";
constexpr const char* kReduceTimeFail = "Burger_reduceTime_Fail";
constexpr const char* kRebornActive = "Reborn_Active";
constexpr const char* kRebornScore = "Reborn_Score";
constexpr const char* kCrazyNoReduce = "Crazy_index_NoReduce";
constexpr const char* kCrazyFailReduce = "Crazy_index_FailReduce";

int GuideStep() { return GameEntry::PersistentData().GetGuideStep(); }
int CurrentLevel() { return GameEntry::PersistentData().GetCurrentLevel(); }

// Null when the table is not loaded as well as when the row is absent, so each caller has to check
// the result before it uses the row.
const DRScene* SceneRow(int id) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRScene>();
    return table != nullptr ? table->GetDataRow(id) : nullptr;
}

// The parameter's value as an int; 0 when it is absent or not a whole number (reported).
int ParamInt(const char* name) {
    const DRParam* param = ParamSetting::Find(name);
    if (param == nullptr) return 0;
    const std::optional<int> value = TryParseInt(param->Value());
    if (!value) Log::Error(std::string("Parameter \"") + name + "\": '" + param->Value() + "' is not a whole number; 0 is used");
    return value.value_or(0);
}

} // namespace

ProcedureMain::ProcedureMain() = default;
ProcedureMain::~ProcedureMain() = default;

// Reads the three values afresh on each call, so a burger is judged by the tutorial step and level
// that hold when it ends, not when the level was loaded.
LevelRules::Gates ProcedureMain::CurrentGates() {
    return {GuideStep(), PlayerGuidHelper::SharedHelper().InnerStep, CurrentLevel()};
}

bool ProcedureMain::PerfectFlag() {
    const LevelRules::Gates gates = CurrentGates();
    return LevelRules::PerfectFlag(gates.GuideStep, gates.GuideInnerStep);
}

bool ProcedureMain::IsInGuide() {
    const LevelRules::Gates gates = CurrentGates();
    return LevelRules::IsInGuide(gates.GuideStep, gates.GuideInnerStep);
}

int ProcedureMain::GetNoReduceId() { return ParamInt(kCrazyNoReduce); }
int ProcedureMain::GetFaildReduceId() { return ParamInt(kCrazyFailReduce); }

// Wraps a member handler in a lambda that captures this. The subscription is kept in
// m_Subscriptions, and OnLeave must clear it so that no event reaches a procedure that has been
// left.
void ProcedureMain::Subscribe(int eventId, void (ProcedureMain::*handler)(const void*, const GameEventArgs&)) {
    m_Subscriptions.Add(GameEntry::Event(), eventId,
                        [this, handler](const void* sender, const GameEventArgs& e) { (this->*handler)(sender, e); });
}

void ProcedureMain::OnEnter(ProcedureOwner& owner) {
    m_Owner = &owner;
    // The sent flag lives in Global, not in this object, so coming back to this procedure after a
    // scene change does not send the two events again. The coin counts are filled in before the
    // sending.
    if (!Global::PlayDaySent()) {
        Global::SetPlayDaySent(true);
        HBSDKManager& sdk = GameEntry::SDKManager();
        const int coins = GameEntry::PersistentData().GetCoinCount();
        sdk.PlayDayObj.coin = coins;
        sdk.PlayTimeObj.coin = coins;
        sdk.SendEvent(SDKStatisticsEventType::PlayTime);
        sdk.SendEvent(SDKStatisticsEventType::PlayDay);
    }
    Reset();
    // Subscribed before the menu is opened below, because the handler takes the menu form from
    // this event and also unloads the splash there.
    Subscribe(OpenUIFormSuccessEventArgs::EventId(), &ProcedureMain::OnOpenUIFormSuccess);

    const DRScene* scene = SceneRow(CurrentLevel());
    // Without a row no layout is made and the level handlers are not subscribed. OnUpdate and the
    // handlers test the layout for null, so the procedure then stays idle.
    if (scene == nullptr) {
        Log::Error("The current level " + std::to_string(CurrentLevel()) + " has no row of table 'Scene'");
        return;
    }
    SoundExtension::PlayMusic(scene->BackgroundMusicId());
    // The layout does not exist yet, so the Crazy text update inside LoadLevelInfo is skipped
    // here; the call after ShowBackground makes up for it.
    LoadLevelInfo(*scene);
    m_ConveyorLayoutHelper = std::make_unique<ConveyorLayoutHelper>();
    const int backgroundId = m_ConveyorLayoutHelper->ShowBackground(*scene);
    // What the level first shows or plays later is read now, not in the middle of play.
    KitchenPreload::Preload(GameEntry::Entity(), GameEntry::GetEngine(), *scene);
    m_ConveyorLayoutHelper->UpdateCrazyStatusText(0, m_Rules.CrazySettingCount());
    // The pair serves two ends: OnOpenUIFormSuccess recognises the menu by its type and first
    // value, and the second value hands over the id of the background just shown.
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm, Pair<UIFormId, int>{UIFormId::MenuForm, backgroundId});

    Subscribe(CookingEndArgs::EventId(), &ProcedureMain::OnCookingEnd);
    Subscribe(StartAnimationCompletedArgs::EventId(), &ProcedureMain::OnStartAnimationCompleted);
    Subscribe(ExitEventArgs::EventId(), &ProcedureMain::OnExitToMenu);
    Subscribe(AnimationBaseArgs::EventId(), &ProcedureMain::OnAnimationCompleted);
    Subscribe(TimesUpArgs::EventId(), &ProcedureMain::OnTimesUp);
    Subscribe(GameStartEventArgs::EventId(), &ProcedureMain::OnGameStart);
    scoreHelper = std::make_unique<ScoreHelper>();
    Global::InitUIBurgers();
    m_BurgerPictures = std::make_shared<BurgerPicturePool>();
    // Filled to the same limit that OnCookingEnd checks before it adds a picture to the burger
    // list.
    m_BurgerPictures->Fill(static_cast<std::size_t>(Global::UIBurgerMaxCount));
    // Each effect's instance holds the record it was last shown with while the next show carries
    // another.
    m_PerfectRecords.Prepare(2, 0, 0, 0);
    m_MissRecords.Prepare(2, 0, 0);
    Log::Info("Kitchen ready: scene " + std::to_string(scene->Id()));
}

// Clears what one level leaves behind, since the same object is entered again for the next. The
// form pointer is dropped too: it belongs to the earlier visit.
void ProcedureMain::Reset() {
    m_Rules.Reset();
    score = 0;
    scoreDelta = 0;
    gameStarted = false;
    backToMainMenu = false;
    remainScaling = false;
    m_GameTimeForm = nullptr;
    GameStateHelper::SetPerfectCount(0);
}

// Gathers the level's numbers and hands them to m_Rules in one call. It runs on entering and again
// in OnGameStart, and it keeps the scene id because FinalScore later needs the row of the level
// that was loaded.
void ProcedureMain::LoadLevelInfo(const DRScene& scene) {
    m_SceneId = scene.Id();
    const float playTime = BurgerUtility::GetPlayTime(scene);
    // The upgrade's range comes first; the parameter is read only when there is none. The
    // parameter needs two floats: entries 2 and 4 give the range 2 to 4, while a single entry is
    // reported and leaves the range empty.
    std::optional<HbRangeFloat> addTimeRange = BurgerUtility::GetPerfectTimeAdd();
    if (!addTimeRange) {
        if (const DRParam* param = ParamSetting::Find(kAddTimePerfect)) {
            const std::vector<std::string> values = param->Values();
            const std::optional<float> low = values.size() >= 1 ? TryParseFloat(values[0]) : std::nullopt;
            const std::optional<float> high = values.size() >= 2 ? TryParseFloat(values[1]) : std::nullopt;
            if (low && high)
                addTimeRange = HbRangeFloat{*low, *high};
            else
                Log::Error(std::string("Parameter \"") + kAddTimePerfect + "\": '" + param->Value() +
                           "' is not two floats; perfect burgers add no time");
        }
    }
    std::optional<float> reduceTime;
    if (const DRParam* param = ParamSetting::Find(kReduceTimeFail)) {
        const std::vector<std::string> values = param->Values();
        if (!values.empty()) {
            // The list has one loss per scene, and scenes beyond its end share the last entry.
            // With 5 entries, scene 3 reads index 2, and scene 8 is cut to 5 and reads index 4.
            const std::size_t index = static_cast<std::size_t>(std::min<int>(scene.Id(), static_cast<int>(values.size()))) - 1;
            if (const std::optional<float> value = TryParseFloat(values[index]))
                reduceTime = *value;
            else
                Log::Error(std::string("Parameter \"") + kReduceTimeFail + "\": entry " + std::to_string(index + 1) +
                           " '" + values[index] + "' is not a float; the previous loss is kept");
        }
    }
    // An empty range or loss is passed on as an empty optional, so m_Rules can tell a missing
    // value from zero.
    m_Rules.SetLevel(playTime, addTimeRange, reduceTime, scene.CrazyIndex(), GetNoReduceId(), GetFaildReduceId());
    if (m_ConveyorLayoutHelper) m_ConveyorLayoutHelper->UpdateCrazyStatusText(0, m_Rules.CrazySettingCount());
}

// Looks the row up again because ChangeGameScene may have switched the level while the menu was
// open. The clock does not start here: gameStarted stays false until GameReadyCompleted arrives.
void ProcedureMain::OnGameStart(const void*, const GameEventArgs&) {
    const DRScene* scene = SceneRow(CurrentLevel());
    if (scene == nullptr || !m_ConveyorLayoutHelper) return;
    LoadLevelInfo(*scene);
    // The level plays with the upgrades as they stand now, bought on the menu included.
    nlohmann::ordered_json level{{"scene", scene->Id()}, {"play_time", m_Rules.RealTime()}};
    if (const auto& perfect = m_Rules.PerfectTimeRange()) level["perfect_add"] = {perfect->Min, perfect->Max};
    // The wallet and the upgrade levels the level starts with (the balance report reads them).
    PersistentDataComponent& data = GameEntry::PersistentData();
    level["coins"] = data.GetCoinCount();
    level["diamonds"] = data.GetDiamondCount();
    level["upgrades"] = {data.GetChallengeTimeLevel(), data.GetPerfectLevel(), data.GetOfflineLevel()};
    TraceEvent("level_start", level);
    m_ConveyorLayoutHelper->LoadConveyors(*scene);
}

// Prepares the countdown of the previous score, which OnUpdate then plays down to zero. A fixed
// step of 0.02 seconds gives 50 steps, so a score of 1000 loses 20 on each update. When a step is
// longer than a second the division is avoided and the whole score goes at once.
void ProcedureMain::OnStartAnimationCompleted(const void*, const GameEventArgs&) {
    if (!m_ConveyorLayoutHelper) return;
    score = Global::GetLevelPrevScore(CurrentLevel());
    const int stepsPerSecond = static_cast<int>(1.0f / GameEntry::GetEngine().Time().FixedDeltaTime);
    scoreDelta = stepsPerSecond > 0 ? score / stepsPerSecond : score;
    // With nothing to count down OnUpdate would not touch the display, so the zero is written
    // here.
    if (score == 0) m_ConveyorLayoutHelper->UpdateScore(0, 0);
    m_ConveyorLayoutHelper->ShowPlates();
    m_ConveyorLayoutHelper->StartShowConveyor();
}

// The pointer was stored when the form opened, and the form may have been closed since. It is
// therefore checked with the UI on every use, and callers skip their animation when they get null.
GameTimeForm* ProcedureMain::TimeForm() const {
    if (m_GameTimeForm == nullptr || !GameEntry::UI().IsValidUIForm(m_GameTimeForm)) return nullptr;
    return dynamic_cast<GameTimeForm*>(m_GameTimeForm);
}

// The amount comes without a sign and the flag gives the direction; the trace joins them, so a
// loss of 3 is written as -3.
void ProcedureMain::ShowTimeChange(float num, bool increasement) {
    if (IsTracing()) TraceEvent("time_change", {{"delta", increasement ? num : -num}});
    if (GameTimeForm* form = TimeForm()) form->ShowTimeChange(num, increasement);
}

void ProcedureMain::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float) {
    // Handlers only set the flag, and the change of state is made here, outside event handling. It
    // returns at once because OnLeave drops the layout that the rest of the method works with.
    if (backToMainMenu) {
        if (m_ConveyorLayoutHelper) m_ConveyorLayoutHelper->UpdateCrazyStatusText(0, m_Rules.CrazySettingCount());
        backToMainMenu = false;
        owner.SetData(Constant::ProcedureData::NextSceneId, 0);
        owner.ChangeState<ProcedureChangeScene>();
        return;
    }
    if (!m_ConveyorLayoutHelper) return;
    // The clamp takes care of the remainder: 1010 with a step of 20 stands at 10 after 50 updates,
    // and the next one brings it to 0 instead of -10. At 0 the condition ends the countdown.
    if (scoreDelta >= 1 && score >= 1) {
        score = std::max(0, score - scoreDelta);
        m_ConveyorLayoutHelper->UpdateScore(score, 0);
    }
    // Called on every update, with a flag that is true only once the level has started and while
    // the game is not in RealPause.
    m_Rules.AdvanceTime(elapseSeconds, gameStarted && GameStateHelper::GameState() != GameState::RealPause);
    // Only opens the time-up form and pauses. Whether the level ends or a revive is offered is
    // decided in OnTimesUp, when TimesUpArgs arrives.
    if (m_Rules.TakeTimesUp(GameStateHelper::GameMode() == GameMode::Crazy)) {
        SoundExtension::PlaySound(Constant::Sound::TimesUp);
        GameStateHelper::GameOver();
        if (GameTimeForm* form = TimeForm()) form->PlayTimeScale(false);
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TimesUpForm);
        GameStateHelper::InternalPause();
        TraceEvent("times_up");
    }
    const float remainingTime = m_Rules.RemainingTime();
    // remainScaling remembers the side of the 5 second mark, so the animation is switched only on
    // crossing it. Going from 5.2 to 4.9 turns it on; a gain of 3 seconds then gives 7.9 and turns
    // it off.
    if (remainingTime < 5.0f && !remainScaling) {
        if (GameTimeForm* form = TimeForm()) form->PlayTimeScale(true);
        remainScaling = true;
    } else if (remainingTime >= 5.0f && remainScaling) {
        if (GameTimeForm* form = TimeForm()) form->PlayTimeScale(false);
        remainScaling = false;
    }
    m_ConveyorLayoutHelper->SetRemainTime(remainingTime);
}

// Handles one finished burger. The rules are applied first and return an outcome; the rest of the
// method only shows, plays and records what that outcome asks for.
void ProcedureMain::OnCookingEnd(const void*, const GameEventArgs& e) {
    if (!m_ConveyorLayoutHelper) return;
    const auto& args = static_cast<const CookingEndArgs&>(e);
    const MakingFlag flag = args.MakingFlag;
    // The score helper is asked only for flags that score; any other flag goes to the rules with 0
    // points.
    const int points = LevelRules::IsScored(flag) ? scoreHelper->HamburgScore(flag, args.HamburgResTypeIds) : 0;
    // This call changes the counters, so TotalScore and RemainingTime below already include this
    // burger.
    const LevelRules::Outcome outcome = m_Rules.CookingEnd(flag, points, CurrentGates(), GameEntry::Rng());

    if (outcome.Time) ShowTimeChange(outcome.Time->Seconds, outcome.Time->Increase);
    if (outcome.ShowPoints) m_ConveyorLayoutHelper->ShowPointsEffect(outcome.Points);
    if (outcome.PerfectEffect) {
        EntityManager& entities = GameEntry::Entity();
        EntityExtension::ShowPerfectEffect<PerfectEffect>(
            entities, m_PerfectRecords.Acquire(EntityExtension::GenerateSerialId(entities),
                                               Constant::EntityData::Burger_Status, outcome.Streak));
    }
    if (outcome.MissMark) {
        EntityManager& entities = GameEntry::Entity();
        EntityExtension::ShowMissEffect<MissEffect>(
            entities, m_MissRecords.Acquire(EntityExtension::GenerateSerialId(entities), Constant::EntityData::BurgerMiss));
    }
    // The size is tested before ToImage, so no picture is made once the list is full. An event
    // without a plate adds nothing.
    if (outcome.ShowPoints && args.Plate != nullptr &&
        Global::UIBurgers().size() < static_cast<std::size_t>(Global::UIBurgerMaxCount))
        Global::AddUIBurger(args.Plate->ToImage(m_BurgerPictures));
    if (outcome.SoundId != 0) SoundExtension::PlaySound(outcome.SoundId);

    // The fields are put together only while tracing, which spares the JSON work for each burger
    // in normal play.
    if (IsTracing()) {
        nlohmann::ordered_json fields;
        fields["flag"] = MakingFlagName(flag);
        if (!args.HamburgResTypeIds.empty()) fields["ids"] = args.HamburgResTypeIds;
        fields["points"] = outcome.Points;
        fields["total"] = m_Rules.TotalScore();
        fields["remaining"] = m_Rules.RemainingTime();
        TraceEvent("cooking_end", fields);
    }

    if (outcome.CountsPerfect) GameStateHelper::SetPerfectCount(outcome.Meter);
    m_ConveyorLayoutHelper->UpdateScore(m_Rules.TotalScore(), 1);
    // The meter is shown before StartCrazy, and the mode is read anew after it, so a phase that
    // begins with this burger can show its remaining count at once.
    if (GameStateHelper::GameMode() != GameMode::Crazy)
        m_ConveyorLayoutHelper->UpdateCrazyStatusText(outcome.Meter, outcome.CrazyIndex);
    if (outcome.CrazyStarted) {
        // Adds to the same statistics record whose burger counts and time are filled in when the
        // door closes.
        GameEntry::SDKManager().WorkCompleteObj.crazy_num += 1;
        m_ConveyorLayoutHelper->StartCrazy();
        TraceEvent("crazy_start");
    }
    if (GameStateHelper::GameMode() == GameMode::Crazy)
        m_ConveyorLayoutHelper->UpdateCrazyStatusText(outcome.CrazyLeft, outcome.CrazyIndex);
    // Set only when a phase ends with this burger; it holds the index to go on with.
    if (outcome.NextCrazyIndex) {
        m_ConveyorLayoutHelper->EndCrazy(*outcome.NextCrazyIndex);
        TraceEvent("crazy_end", {{"next", *outcome.NextCrazyIndex}});
    }
}

// Chooses between a revive and the end of the level. A missing or unreadable Reborn_Active means
// no revive, and a missing or unreadable Reborn_Score leaves the factor at 1.
void ProcedureMain::OnTimesUp(const void*, const GameEventArgs&) {
    GameStateHelper::InternalPause();
    bool active = false;
    if (const DRParam* param = ParamSetting::Find(kRebornActive)) active = TryParseBool(param->Value()).value_or(false);
    float factor = 1.0f;
    if (const DRParam* param = ParamSetting::Find(kRebornScore)) factor = TryParseFloat(param->Value()).value_or(1.0f);
    // After an offer the level waits for the player: ContinueAdShown revives it and ContinueClosed
    // plays the game over animation, which otherwise starts right below.
    if (m_Rules.OfferRevive(active, factor, GameEntry::PersistentData().GetLevelHighestScore(CurrentLevel()))) {
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ContinueForm);
        TraceEvent("revive_offer");
        return;
    }
    if (GameTimeForm* form = TimeForm()) form->GameOverAnimation();
}

// Uses the stored scene id, so the factor belongs to the level that was loaded. The bonuses are
// added, not multiplied: 0.2 from the scene and 0.1 from the conveyor make 1.3, and 100 points
// become 130. A missing row adds nothing.
int ProcedureMain::FinalScore() const {
    float factor = 1.0f;
    if (const DRScene* scene = SceneRow(m_SceneId)) factor += scene->ScoreFactor();
    const int conveyorId = GameEntry::PersistentData().GetUsedDecoration(DecorationType::Conveyor);
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRDecoration>())
        if (const DRDecoration* decoration = table->GetDataRow(conveyorId)) factor += decoration->ScoreType();
    // In the default rounding mode a half goes to the even neighbour: 3 points at 1.5 give 4.5 and
    // become 4, while 5 points give 7.5 and become 8.
    return static_cast<int>(std::nearbyint(static_cast<float>(m_Rules.TotalScore()) * factor));
}

// Moves the level from one stage to the next: the event type tells which animation or form has
// finished, and unlisted types are ignored.
void ProcedureMain::OnAnimationCompleted(const void*, const GameEventArgs& e) {
    switch (static_cast<const AnimationBaseArgs&>(e).EventType) {
    case AnimationEventType::DoorClosed: {
        ResultData result = m_Rules.CurrentResult();
        // Replaces the plain total with the one that includes the factors; the burger counts stay
        // as the rules kept them.
        result.TotalScore = FinalScore();
        WorkComplete& record = GameEntry::SDKManager().WorkCompleteObj;
        // Failed burgers count as made but not as completed: 5 perfect, 3 successful and 2 failed
        // give 10 and 8.
        record.burger_num = result.PerfectCount + result.SuccessCount + result.FailedCount;
        record.complete_num = result.PerfectCount + result.SuccessCount;
        record.perfect_num = result.PerfectCount;
        record.time = m_Rules.RealTime();
        TraceEvent("result", {{"perfect", result.PerfectCount},
                         {"success", result.SuccessCount},
                         {"failed", result.FailedCount},
                         {"score", result.TotalScore}});
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameOverForm, result);
        break;
    }
    // The common start of play, also after a revive or the first guide, since both of those open
    // ReadyForm again.
    case AnimationEventType::GameReadyCompleted:
        if (m_ConveyorLayoutHelper) m_ConveyorLayoutHelper->StartGame();
        gameStarted = true;
        break;
    case AnimationEventType::ContinueAdShown:
        // Stops the clock until GameReadyCompleted sets the flag again, so the ready animation
        // costs no level time.
        gameStarted = false;
        m_Rules.Revive();
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReadyForm);
        GameStateHelper::InternalPause();
        break;
    case AnimationEventType::ContinueClosed:
        if (GameTimeForm* form = TimeForm()) form->GameOverAnimation();
        break;
    case AnimationEventType::ResultFormClosedRestartGame:
        // The request is given to Global because this procedure's own fields are reset on the next
        // entry; the menu handler asks Global::RestartFlag there.
        Global::RestartGame();
        backToMainMenu = true;
        break;
    case AnimationEventType::ResultFormClosed: backToMainMenu = true; break;
    case AnimationEventType::FirstGuideOver:
        gameStarted = false;
        m_Rules.ClearTimesUp();
        UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ReadyForm);
        GameStateHelper::InternalPause();
        break;
    default: break;
    }
}

// Tells the forms apart by the type of their user data, as any_cast on a pointer gives null for
// another type. The timer form is therefore found only if it was opened with its id as a plain
// int.
void ProcedureMain::OnOpenUIFormSuccess(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    if (const auto* pair = std::any_cast<Pair<UIFormId, int>>(&args.UserData); pair && pair->First == UIFormId::MenuForm) {
        GameEntry::UnloadSplash();
        m_MenuForm = args.UIForm;
        // On a restart the currency display is not shown; Global is told that the restart has been
        // taken up.
        if (Global::RestartFlag())
            Global::Restarted();
        else
            GameEntry::GameCurrency().Show();
        return;
    }
    if (const int* id = std::any_cast<int>(&args.UserData); id && *id == static_cast<int>(UIFormId::GameTimeForm))
        m_GameTimeForm = args.UIForm;
}

// Crazy status and timer animations are reset while the layout and form still exist; the next
// OnUpdate leaves the procedure.
void ProcedureMain::OnExitToMenu(const void*, const GameEventArgs&) {
    if (GameStateHelper::GameMode() == GameMode::Crazy && m_ConveyorLayoutHelper) m_ConveyorLayoutHelper->ResetCrazyStatus();
    if (GameTimeForm* form = TimeForm()) form->ResetAnimations();
    backToMainMenu = true;
}

void ProcedureMain::ChangeGameScene(const DRScene& dRScene) {
    if (dRScene.Id() == CurrentLevel()) return;
    if (TargetHelper::IsLevelLocked(dRScene.Id())) {
        Log::Error("ProcedureMain: scene " + std::to_string(dRScene.Id()) +
                   " is locked; it does not become the current level");
        return;
    }
    PersistentDataComponent& data = GameEntry::PersistentData();
    data.SetShouldShowTargetTip(false);
    GameEntry::Entity().ReleaseUnusedInstances();
    data.SetCurrentLevel(dRScene.Id());
    const int sceneId = dRScene.Id();
    // The callback keeps the id and finds the row again instead of holding the reference. If the
    // layout is gone by then, nothing changes; the bool it receives is not used.
    ConveyorHelper::LoadDeskConveyor(dRScene, [this, sceneId](bool) {
        if (!m_ConveyorLayoutHelper) return;
        if (const DRScene* scene = SceneRow(sceneId)) m_ConveyorLayoutHelper->ChangeBackground(*scene);
    });
}

// Subscriptions go first, so no handler can run on a layout or form that is being taken down, and
// the next entry does not register them twice.
void ProcedureMain::OnLeave(ProcedureOwner&, bool isShutdown) {
    m_Subscriptions.Clear();
    // The menu may have been closed already during play, so the stored pointer is checked with the
    // UI before it is used.
    if (m_MenuForm != nullptr && GameEntry::UI().IsValidUIForm(m_MenuForm)) GameEntry::UI().CloseUIForm(*m_MenuForm, isShutdown);
    m_MenuForm = nullptr;
    GameEntry::UI().ReleaseUnusedInstances();
    // Absent when OnEnter found no scene row. The background is reset before Dispose, while the
    // layout can still do it; the null pointer left behind is what later guards test.
    if (m_ConveyorLayoutHelper) {
        m_ConveyorLayoutHelper->ResetBackground();
        scoreHelper.reset();
        m_ConveyorLayoutHelper->Dispose();
        m_ConveyorLayoutHelper.reset();
    }
    m_BurgerPictures.reset();
    m_GameTimeForm = nullptr;
}

} // namespace Vedevuz
