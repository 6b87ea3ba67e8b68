// The main menu: openings, the logo entry and the upgrades board, the blackboards, the badges,
// the side buttons and the start of a level.
#include "game/screens/MenuForm.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "framework/entity/EntityEvents.h"
#include "framework/entity/EntityManager.h"
#include "game/base/Constant.h"
#include "game/base/DataEnums.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/CurrencyOperateEventArgs.h"
#include "game/base/events/GameStartEventArgs.h"
#include "game/base/events/StartAnimationCompletedArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/Global.h"
#include "game/base/Pair.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/kitchen/GameBackground.h"
#include "game/progress/BurgerUtility.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/UpgradeCont.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"

#include <algorithm>

namespace Vedevuz {

namespace {

// Runs the menu from its opening to the moment the level may begin. OnOpen resets the state of one
// opening and then takes one of three ways: the bare menu of the first lessons, an immediate
// restart, or the full entry with blackboards, logo and upgrades board. In the full entry play
// stays locked until an animation event reports the target in, and failures met on the way to the
// board unlock it through AcceptPlayWithout. A start runs BtnStartClicked, PlayExit and
// RiseDecoration in that order; the last closes the menu and leaves the kitchen's own tween to
// announce the level. The kitchen is found again through Kitchen() at each use, because a scene
// change can replace it.
constexpr const char* kWho = "MenuForm: ";

// Steps 1 to 3 inclusive count as first lessons; 0 and 4 upward get the ordinary menu.
// RiseDecoration uses a narrower range, steps 1 and 2, for its guide tweens.
bool InFirstLessons(int guideStep) { return guideStep >= 1 && guideStep <= 3; }

// The fraction is cut off: a step of 0.25 s gives 4, a step of 0.03 s gives 33. A step of zero or
// below gives 1 instead of dividing by it.
int FixedStepsPerSecond() {
    const float step = GameEntry::GetEngine().Time().FixedDeltaTime;
    return step > 0.0f ? static_cast<int>(1.0f / step) : 1;
}

} // namespace

void MenuForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    // The strings are the names the layout binds by, so they must keep their spelling,
    // "BtnUpgrdeClicked" included, even if a method here is renamed.
    bindings.Add("BtnStartClicked", [this] { BtnStartClicked(); });
    bindings.Add("BtnSettingClicked", [this] { BtnSettingClicked(); });
    bindings.Add("BtnBurgerShopClicked", [this] { BtnBurgerShopClicked(); });
    bindings.Add("BtnTargetBoardClicked", [this] { BtnTargetBoardClicked(); });
    bindings.Add("BtnUpgrdeClicked", [this] { BtnUpgrdeClicked(); });
    bindings.Add("BtnStageClicked", [this] { BtnStageClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());

    GameObject& root = Object();
    m_ImageLogo = root.FindIncludingInactive(kLogoPath);
    m_BurgerTip = root.FindIncludingInactive(kBurgerTipPath);
    m_TargetTip = root.FindIncludingInactive(kTargetTipPath);
    // A missing object is only logged. The code that uses these paths later checks for null
    // itself, so an incomplete layout loses a feature but still opens.
    for (const char* path : {kLogoPath, kBurgerTipPath, kTargetTipPath, kPlayButtonPath, kBurgerButtonPath, kTargetButtonPath,
                             kSettingButtonPath, kUpgradeButtonPath, kStageButtonPath})
        if (root.FindIncludingInactive(path) == nullptr)
            Log::Error(std::string(kWho) + UIFormAssetName() + " has no object '" + path + "'");
    RefreshBurgerTip();
    RefreshTargetTip();
}

void MenuForm::OnOpen(const std::any& userData) {
    bStartClicked = false;
    m_RiseStarted = false;
    // Each opening gets a flag of its own. A kitchen tween still holding the flag of an earlier
    // start can then neither block nor trigger this one.
    m_StartFired = std::make_shared<bool>(false);
    m_GuideRefusalLogged = false;
    UGuiForm::OnOpen(userData);
    EventPool& events = GameEntry::Event();
    // Cleared before adding, so that opening the form again does not leave a handler subscribed
    // twice.
    m_Subscriptions.Clear();
    m_Subscriptions.Add(events, CurrencyOperateEventArgs::EventId(),
                        [this](const void* sender, const GameEventArgs& e) { OnCurrencyOperated(sender, e); });

    bgEntityId = 0;
    // The pointer form of any_cast yields null for userData of another type instead of throwing.
    // The id then stays 0, which makes Kitchen() search the loaded entities for a background.
    if (const auto* pair = std::any_cast<Pair<UIFormId, int>>(&userData)) bgEntityId = pair->Second;
    upgradeContId = 0;
    upgradeHidden = false;
    manager = &GameEntry::SDKManager();

    m_Subscriptions.Add(events, AnimationBaseArgs::EventId(),
                        [this](const void* sender, const GameEventArgs& e) { OnAnimationEvent(sender, e); });
    m_Subscriptions.Add(events, ShowEntityFailureEventArgs::EventId(),
                        [this](const void* sender, const GameEventArgs& e) { OnShowEntityFailure(sender, e); });
    // Play is locked until OnAnimationEvent, AcceptPlayWithout, the first lessons or a restart
    // opens it.
    startClickable = false;

    // The badges follow changes made while the menu was away (a bought ingredient, a new target).
    RefreshBurgerTip();
    RefreshTargetTip();
    // RestartGame hides the logo, so an opening after a restart has to bring it back before its
    // entry can play.
    if (m_ImageLogo != nullptr) m_ImageLogo->SetActive(true);
    if (GameObject* logo = Object().FindIncludingInactive(kLogoPath)) TweenSystem::Rewind(*logo, kLogoInTween);

    const int guideStep = GameEntry::PersistentData().GetGuideStep();
    // The first lessons reduce the menu to its play button.
    const bool firstLessons = InFirstLessons(guideStep);
    // Sets both states, not just the hidden one: buttons switched off during the lessons come back
    // at the first opening after them.
    for (const char* path : {kBurgerButtonPath, kTargetButtonPath, kSettingButtonPath, kUpgradeButtonPath, kStageButtonPath})
        if (GameObject* button = Object().FindIncludingInactive(path)) button->SetActive(!firstLessons);
    // The lessons play no logo entry and bring no upgrades board, so nothing would unlock play
    // later; it is unlocked here.
    if (firstLessons) {
        startClickable = true;
        PlayerGuidHelper::SharedHelper().Init();
        entertype = "main";
        // The guide's lessons leave the blackboards as the kitchen shows them.
        m_ShownLevel = GameEntry::PersistentData().GetCurrentLevel();
        // Equal values leave OnUpdate nothing to roll up.
        score = highestScore = 0;
        if (Global::RestartFlag()) RestartGame();
        return;
    }
    // A restart skips the entry, so upgradeContId stays 0 and BtnStartClicked has no board to
    // hide.
    if (Global::RestartFlag()) {
        RestartGame();
        return;
    }
    entertype = "main";
    ShowBlackboards();
    StartOpenAnimation();
}

// Undoes what an opening attached to longer-lived objects: event subscriptions, the logo's start
// callback and the positions of the kitchen's tweens. On shutdown it stops before touching the
// kitchen.
void MenuForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_Subscriptions.Clear();
    // The callback captures this form and would bring an upgrades board if the tween started
    // outside an opening's entry.
    if (m_ImageLogo != nullptr)
        if (Tween* targetIn = FormAnimations::FirstOwnWithId(*m_ImageLogo, kTargetInTween)) targetIn->SetOnStart({});
    TweenSystem::RewindAll(Object(), true);
    if (isShutdown) return; // the kitchen may be gone already
    // The decoration goes back to its place below; the top floor keeps its own animations.
    if (GameObject* kitchen = Kitchen()) {
        const GameObject* topFloor = kitchen->FindIncludingInactive(kTopFloorPath);
        if (GameObject* decoration = kitchen->FindIncludingInactive(kDecorationPath)) {
            for (Tween* tween : FormAnimations::SubtreeTweens(*decoration)) {
                bool underTopFloor = false;
                // Climbs from the tween's owner to the root, so a tween on the top floor itself is
                // spared as well as those below it. In a kitchen without a top floor the
                // comparison never matches and each tween of the decoration is rewound.
                for (const GameObject* o = &tween->Owner(); o != nullptr && !underTopFloor; o = o->Parent())
                    underTopFloor = o == topFloor;
                if (!underTopFloor) tween->Rewind();
            }
        }
    }
}

void MenuForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A scene change while the menu is open replaces the kitchen: its blackboards show the new
    // scene's scores and the board belongs to the new kitchen.
    const int shownKitchen = bgEntityId;
    // Kitchen() may write a new id into bgEntityId, which is why the old one is copied before this
    // call. While the known background is still loading it returns null and the whole check waits.
    if (GameObject* kitchen = Kitchen(); kitchen != nullptr && !bStartClicked) {
        const bool kitchenChanged = bgEntityId != shownKitchen;
        if (kitchenChanged || GameEntry::PersistentData().GetCurrentLevel() != m_ShownLevel) {
            ShowBlackboards();
            if (kitchenChanged && upgradeContId != 0 && !upgradeHidden)
                if (EntityLogic* board = GameEntry::Entity().GetEntity(upgradeContId)) MoveUpgradeBoard(*board, bgEntityId);
        }
    }
    // Rolls the best score up by one delta per update, and min stops it exactly on the target.
    // With a best of 1030 and a delta of 20, 51 updates reach 1020 and the next shows 1030, not
    // 1040.
    if (score < highestScore) {
        score = std::min(score + std::max(highScoreDelta, 1), highestScore);
        if (TextMesh* best = KitchenText(kBestTextPath)) best->SetText(std::to_string(score));
    }
}

void MenuForm::AndroidBackButtonClicked() {
    UGuiForm::AndroidBackButtonClicked();
    // The base class has had the key already; only the question whether to quit is held back.
    if (bStartClicked) return; // the level is starting: the key belongs to it from now on
    UIManager& ui = GameEntry::UI();
    // Pressing the key again while the dialog is open or loading must not stack a second one.
    if (UIExtension::IsUIFormOpenOrLoading(ui, UIFormId::QuitConfirmForm)) return;
    if (!UIExtension::OpenUIForm(ui, UIFormId::QuitConfirmForm))
        Log::Error(std::string(kWho) + "the back key cannot ask to quit: QuitConfirmForm (form id " +
                   std::to_string(static_cast<int>(UIFormId::QuitConfirmForm)) +
                   ") has no row in the table 'UIForm' or names an unknown UI group");
}

// --- badges ---------------------------------------------------------------------------------

void MenuForm::ShowTip(GameObject* tip, bool show) {
    if (tip == nullptr) return;
    // Activated before the tween plays, since a tween on a hidden object never completes. Hiding
    // rewinds it, so the next show begins from its first frame.
    tip->SetActive(show);
    if (show)
        TweenSystem::Play(*tip, kTipZoomTween);
    else
        TweenSystem::Rewind(*tip, kTipZoomTween);
}

void MenuForm::RefreshBurgerTip() { ShowTip(m_BurgerTip, BurgerUtility::GetBurgerShowTipCounter()); }

void MenuForm::RefreshTargetTip() { ShowTip(m_TargetTip, GameEntry::PersistentData().ShouldShowTargetTip()); }

// --- blackboards ----------------------------------------------------------------------------

GameObject* MenuForm::Kitchen() {
    EntityManager& entities = GameEntry::Entity();
    // The remembered id comes first. If that background is still loading the answer is null, not
    // some other background that happens to be loaded. Only an id that is neither loaded nor
    // loading leads to the search below, and the one found there replaces it.
    if (bgEntityId != 0) {
        if (EntityLogic* background = entities.GetEntity(bgEntityId)) return &background->Object();
        if (entities.IsLoadingEntity(bgEntityId)) return nullptr;
    }
    for (EntityLogic* entity : entities.GetAllLoadedEntities()) {
        if (dynamic_cast<GameBackground*>(entity) == nullptr) continue;
        bgEntityId = entity->Id();
        return &entity->Object();
    }
    // Nothing found leaves bgEntityId as it was, so a null result does not mean that the id is 0.
    return nullptr;
}

// Null when the kitchen, the object at the path or its 3D text is missing; callers have to check.
TextMesh* MenuForm::KitchenText(const char* path) {
    GameObject* kitchen = Kitchen();
    GameObject* object = kitchen != nullptr ? kitchen->FindIncludingInactive(path) : nullptr;
    return object != nullptr ? object->GetComponent<TextMesh>() : nullptr;
}

// Starts the roll-up that OnUpdate carries on: the score returns to 0 and the delta is chosen to
// take about one second's worth of fixed steps. At 50 steps per second a best of 1030 gives 20 per
// update, and a best of 30 gives 0, raised to 1.
void MenuForm::ShowBlackboards() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    m_ShownLevel = data.GetCurrentLevel();
    highestScore = data.GetLevelHighestScore(m_ShownLevel);
    score = 0;
    // At least 1 per frame, so a best below one step per fixed step still rolls up.
    highScoreDelta = std::max(1, highestScore / FixedStepsPerSecond());
    TextMesh* best = KitchenText(kBestTextPath);
    TextMesh* last = KitchenText(kScoreTextPath);
    // Warns only if a kitchen is there. Without one both texts are null for a plain reason, and
    // blaming a path would mislead.
    if (Kitchen() != nullptr && (best == nullptr || last == nullptr))
        Log::Warning(std::string(kWho) + "the kitchen (entity " + std::to_string(bgEntityId) + ") has no 3D text at '" +
                     (best == nullptr ? kBestTextPath : kScoreTextPath) + "'; that blackboard stays as it is");
    if (best != nullptr) best->SetText("0");
    if (last != nullptr) last->SetText(std::to_string(Global::GetLevelPrevScore(m_ShownLevel)));
}

// --- entry and the upgrades board -----------------------------------------------------------

void MenuForm::StartOpenAnimation() {
    // The logo's tweens are what bring the board and unlock play, so without a logo play must be
    // unlocked here or the menu could not be left by its play button.
    if (m_ImageLogo == nullptr) {
        AcceptPlayWithout(std::string("the menu has no logo '") + kLogoPath + "'");
        return;
    }
    Tween* targetIn = FormAnimations::FirstOwnWithId(*m_ImageLogo, kTargetInTween);
    if (targetIn == nullptr) {
        Log::Warning(std::string(kWho) + "the logo has no '" + kTargetInTween + "'; the upgrades board comes at once");
        BringUpgradeBoard();
    } else {
        // Hooked before any tween is started, so that the start cannot be missed. When the logo-in
        // tween exists only that one is started below; the target-in tween has to follow from the
        // layout's own chain.
        targetIn->SetOnStart([this] { BringUpgradeBoard(); });
    }
    if (FormAnimations::FirstOwnWithId(*m_ImageLogo, kLogoInTween) != nullptr) {
        TweenSystem::Restart(*m_ImageLogo, kLogoInTween);
    } else if (targetIn != nullptr) {
        Log::Warning(std::string(kWho) + "the logo has no '" + kLogoInTween + "'; '" + kTargetInTween + "' plays at once");
        targetIn->Restart();
    }
}

void MenuForm::BringUpgradeBoard() {
    // Both the target-in tween and the fallback path can lead here; a board already requested, or
    // a level already starting, makes the call do nothing.
    if (upgradeContId != 0 || bStartClicked) return;
    // Called for its side effect: it fills bgEntityId when the form was opened without a
    // background id.
    Kitchen();
    if (bgEntityId == 0) {
        AcceptPlayWithout("no kitchen background is shown, so no upgrades board");
        return;
    }
    EntityManager& entities = GameEntry::Entity();
    // The id is stored before the request goes out, because OnShowEntityFailure recognises the
    // board by it.
    upgradeContId = EntityExtension::GenerateSerialId(entities);
    upgradeHidden = false;
    if (!ShowUpgradeBoard(entities, std::make_shared<UpgradeContData>(upgradeContId, Constant::EntityData::UpgradeCont,
                                                                      bgEntityId))) {
        // Back to 0, so that BtnStartClicked does not look for a board that was never shown.
        upgradeContId = 0;
        AcceptPlayWithout("the upgrades board (entity type " + std::to_string(Constant::EntityData::UpgradeCont) +
                          ") cannot be shown");
    }
    // Reached after a refused board too; the background's movement does not depend on the board.
    if (auto* background = dynamic_cast<GameBackground*>(entities.GetEntity(bgEntityId)))
        background->StartPreMovingWithTarget();
}

void MenuForm::AcceptPlayWithout(const std::string& reason) {
    Log::Warning(std::string(kWho) + reason + "; play is accepted without waiting for it");
    // Unlocks play only; the tap still has to pass the other checks in BtnStartClicked.
    startClickable = true;
}

bool MenuForm::ShowUpgradeBoard(EntityManager& entities, const std::shared_ptr<UpgradeContData>& data) {
    return EntityExtension::ShowUpgradeCont(entities, data);
}

// An entity whose logic is not an UpgradeCont is left alone; MoveUpgradeBoard does the same.
void MenuForm::HideUpgradeBoard(EntityLogic& board) {
    if (auto* upgrades = dynamic_cast<UpgradeCont*>(&board)) upgrades->HideUpgradePanel();
}

void MenuForm::MoveUpgradeBoard(EntityLogic& board, int backgroundId) {
    if (auto* upgrades = dynamic_cast<UpgradeCont*>(&board)) upgrades->UpdateBackground(backgroundId);
}

void MenuForm::OnAnimationEvent(const void*, const GameEventArgs& e) {
    // The cast relies on the handler being subscribed under AnimationBaseArgs' own event id. Other
    // animation types pass without effect.
    if (static_cast<const AnimationBaseArgs&>(e).EventType == AnimationEventType::CurrentTargetIn) startClickable = true;
}

void MenuForm::OnShowEntityFailure(const void*, const GameEventArgs& e) {
    const auto& failure = static_cast<const ShowEntityFailureEventArgs&>(e);
    // The event reports failures of other entities as well, so the id must match; 0 means that no
    // board is awaited.
    if (upgradeContId == 0 || failure.EntityId != upgradeContId) return;
    upgradeContId = 0;
    AcceptPlayWithout("the upgrades board failed to load (" + failure.ErrorMessage + ")");
}

void MenuForm::OnCurrencyOperated(const void*, const GameEventArgs& e) {
    // Only coin changes refresh this badge; operations on another currency leave it alone.
    if (static_cast<const CurrencyOperateEventArgs&>(e).CurrencyType == CurrencyType::Coin) RefreshBurgerTip();
}

// --- play -----------------------------------------------------------------------------------

bool MenuForm::AcceptsPlay() const {
    // The same three conditions that BtnStartClicked tests, without sound, statistics or log. A
    // condition added to one belongs in the other.
    return !bStartClicked && startClickable && GameEntry::PersistentData().GetGuideStep() != kUpgradeGuideStep;
}

void MenuForm::SendWorkStart() {
    // OnOpen normally sets this; the fallback covers a call made before any opening.
    if (manager == nullptr) manager = &GameEntry::SDKManager();
    manager->WorkStart.entertype = entertype;
    manager->SendEvent(SDKStatisticsEventType::WorkStart);
}

void MenuForm::BtnStartClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    // Sent ahead of the checks, so a tap that is then refused is reported too. entertype tells an
    // ordinary menu ("main") from a restart ("return").
    SendWorkStart();
    if (bStartClicked || !startClickable) return;
    if (GameEntry::PersistentData().GetGuideStep() == kUpgradeGuideStep) {
        // The guide's upgrades lesson runs on the board; a level started now would run inside it.
        if (!m_GuideRefusalLogged)
            Log::Info(std::string(kWho) + "play waits until the guide's upgrades lesson (guide step " +
                      std::to_string(kUpgradeGuideStep) + ") has ended");
        // Reset by OnOpen, so repeated taps log the refusal once per opening.
        m_GuideRefusalLogged = true;
        return;
    }
    EventPool& events = GameEntry::Event();
    events.Fire(this, events.Acquire<GameStartEventArgs>());
    GameEntry::GameCurrency().Hide();
    PlayExit();
    if (upgradeContId != 0 && !upgradeHidden) {
        if (EntityLogic* board = GameEntry::Entity().GetEntity(upgradeContId)) HideUpgradeBoard(*board);
        upgradeHidden = true;
    }
    // From here on further starts, the back key, the side buttons and the kitchen check in
    // OnUpdate are turned away.
    bStartClicked = true;
}

// Leads to RiseDecoration by one of three ways: at once when the logo-out tween is missing or
// hidden, through the play button's tween, or by playing the logo-out tween directly. RestartGame
// hides the logo, so a logo-out tween that sits on it takes the first way.
void MenuForm::PlayExit() {
    Tween* logoOut = FormAnimations::FirstInSubtreeWithId(Object(), kLogoOutTween);
    if (logoOut == nullptr || !logoOut->Owner().ActiveInHierarchy()) {
        // A tween on a hidden object never completes.
        Log::Warning(std::string(kWho) + UIFormAssetName() + (logoOut == nullptr ? " has no '" : " has only a hidden '") +
                     kLogoOutTween + "'; the decoration rises at once");
        RiseDecoration();
        return;
    }
    // Set before anything plays. The play button's tween is the only one started below, and the
    // layout must let the logo-out tween follow it, since the rise hangs on that one's completion.
    logoOut->SetOnComplete([this] { RiseDecoration(); });
    GameObject* play = Object().FindIncludingInactive(kPlayButtonPath);
    if (play != nullptr && FormAnimations::FirstOwnWithId(*play, kPlayOutTween) != nullptr) {
        TweenSystem::Play(*play, kPlayOutTween);
        return;
    }
    Log::Warning(std::string(kWho) + "'" + kPlayButtonPath + "' has no '" + kPlayOutTween + "'; '" + kLogoOutTween +
                 "' plays at once");
    FormAnimations::PlayOnOwnerOf(logoOut, kLogoOutTween);
}

// The callback stays on the kitchen's tween, and a later replay would run it again; the flag
// limits each opening to one announcement. The sender is null because no live form can be named.
void MenuForm::FireStartAnimationCompleted(const std::shared_ptr<bool>& fired) {
    // The menu has closed by now and its instance may be gone: the kitchen's tween holds only
    // the flag of this start.
    if (*fired) return;
    *fired = true;
    EventPool& events = GameEntry::Event();
    events.Fire(nullptr, events.Acquire<StartAnimationCompletedArgs>());
}

void MenuForm::RiseDecoration() {
    // The logo-out callback stays attached as well, so a second completion must not close the menu
    // and raise the decoration again.
    if (m_RiseStarted) return;
    m_RiseStarted = true;
    GameObject* kitchen = Kitchen();
    // Closing comes before the rise is played: OnClose rewinds the decoration's tweens and would
    // take back a rise already under way.
    Close(true);
    GameObject* decoration = kitchen != nullptr ? kitchen->FindIncludingInactive(kDecorationPath) : nullptr;
    if (decoration == nullptr) {
        Log::Warning(std::string(kWho) + "no kitchen decoration '" + kDecorationPath + "' to rise; the level starts at once");
        FireStartAnimationCompleted(m_StartFired);
        return;
    }
    const int guideStep = GameEntry::PersistentData().GetGuideStep();
    // Step 3 still has the reduced menu but already uses the ordinary rise further down.
    if (guideStep == 1 || guideStep == 2) {
        Tween* opened = FormAnimations::FirstInSubtreeWithId(*decoration, kStatusOpenGuideTween);
        Tween* rise = FormAnimations::FirstInSubtreeWithId(*decoration, kDecorationUpGuideTween);
        if (opened == nullptr || rise == nullptr) {
            Log::Warning(std::string(kWho) + "the kitchen decoration has no '" +
                         (rise == nullptr ? kDecorationUpGuideTween : kStatusOpenGuideTween) + "'; the level starts at once");
            FireStartAnimationCompleted(m_StartFired);
        } else {
            // Captures a copy of the shared flag and not this form. Only the rise is played here;
            // the opened tween has to follow it in the layout for the level to begin.
            opened->SetOnComplete([fired = m_StartFired] { FireStartAnimationCompleted(fired); });
        }
        FormAnimations::PlayOnOwnerOf(rise, kDecorationUpGuideTween);
        return;
    }
    Tween* rise = FormAnimations::FirstInSubtreeWithId(*decoration, kDecorationUpTween);
    Tween* opened = FormAnimations::FirstInSubtreeWithId(*decoration, kStatusOpenTween);
    if (rise == nullptr || opened == nullptr) {
        Log::Warning(std::string(kWho) + "the kitchen decoration has no '" +
                     (rise == nullptr ? kDecorationUpTween : kStatusOpenTween) + "'; the level starts at once");
        FireStartAnimationCompleted(m_StartFired);
    } else {
        opened->SetOnComplete([fired = m_StartFired] { FireStartAnimationCompleted(fired); });
    }
    // If only the opened tween is missing, the level has been announced already and the curtain
    // still rises.
    if (rise == nullptr) return;
    // The kitchen plays the curtain's sound at the end of its rise.
    FormAnimations::PlayOnOwnerOf(rise, kDecorationUpTween);
}

// Starts the level again without the menu's entry, by way of BtnStartClicked, so the sound, the
// statistics and the exit are those of a real tap.
void MenuForm::RestartGame() {
    if (GameObject* logo = Object().FindIncludingInactive(kLogoPath)) {
        // Paused before hiding, so the entry does not run on behind a restart.
        TweenSystem::Pause(*logo, kLogoInTween);
        logo->SetActive(false);
    }
    PersistentDataComponent& data = GameEntry::PersistentData();
    m_ShownLevel = data.GetCurrentLevel();
    highestScore = data.GetLevelHighestScore(m_ShownLevel);
    // Equal to the best at once: a restart shows the final number and OnUpdate has nothing to
    // roll.
    score = highestScore;
    if (TextMesh* best = KitchenText(kBestTextPath)) best->SetText(std::to_string(highestScore));
    if (TextMesh* last = KitchenText(kScoreTextPath)) last->SetText("0");
    // Must precede the call below, which would otherwise refuse the start. The guide's upgrades
    // lesson can still refuse it.
    startClickable = true;
    entertype = "return";
    BtnStartClicked();
}

// --- side buttons ---------------------------------------------------------------------------

void MenuForm::OpenUnopenTip() {
    UIManager& ui = GameEntry::UI();
    // One tip at a time: further taps while it is open or loading are ignored.
    if (UIExtension::IsUIFormOpenOrLoading(ui, UIFormId::TipMessageForm)) return;
    if (!UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string(kUnopenTipKey)))
        Log::Error(std::string(kWho) + "cannot show the '" + kUnopenTipKey + "' tip: TipMessageForm (form id " +
                   std::to_string(static_cast<int>(UIFormId::TipMessageForm)) +
                   ") has no row in the table 'UIForm' or names an unknown UI group");
}

void MenuForm::OpenSideForm(UIFormId formId, const char* formName) {
    // The sound comes before the checks, so a tap answers audibly even when the level is already
    // starting and nothing opens.
    PlaySound(Constant::Sound::ButtonTapped);
    if (bStartClicked) return;
    // Tested before opening, so that a form without a class ends in the tip and not in an error.
    if (!UIExtension::GetUIFormLogic(formId)) {
        // Not built yet: the player is told it is coming.
        Log::Warning(std::string(kWho) + "no form class is registered for " + formName + " (form id " +
                     std::to_string(static_cast<int>(formId)) + "); the button shows the '" + kUnopenTipKey +
                     "' tip instead");
        OpenUnopenTip();
        return;
    }
    UIManager& ui = GameEntry::UI();
    if (UIExtension::IsUIFormOpenOrLoading(ui, formId)) return; // a second tap while it opens
    if (!UIExtension::OpenUIForm(ui, formId))
        Log::Error(std::string(kWho) + "cannot open " + formName + " (form id " + std::to_string(static_cast<int>(formId)) +
                   "): no row in the table 'UIForm' or an unknown UI group");
}

// The second argument serves the log messages only; the form is chosen by its id.
void MenuForm::BtnSettingClicked() { OpenSideForm(UIFormId::SettingsForm, "SettingsForm"); }
void MenuForm::BtnBurgerShopClicked() { OpenSideForm(UIFormId::BurgerShopForm, "BurgerShopForm"); }
void MenuForm::BtnTargetBoardClicked() { OpenSideForm(UIFormId::TargetBoradForm, "TargetBoradForm"); }

void MenuForm::BtnUpgrdeClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    // No form is opened for this button, nor for the stage button below: both answer with the tip
    // until a start has been accepted.
    if (!bStartClicked) OpenUnopenTip();
}

void MenuForm::BtnStageClicked() {
    PlaySound(Constant::Sound::ButtonTapped);
    if (!bStartClicked) OpenUnopenTip();
}

} // namespace Vedevuz
