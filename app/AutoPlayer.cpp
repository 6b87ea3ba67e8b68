// The unattended player: menu, kitchen, result board, and the progress lines.
#include "app/AutoPlayer.h"

#include "app/AutoplayPoints.h"

#include "engine/core/Log.h"
#include "game/base/GameEntry.h"
#include "game/kitchen/ConveyorLayoutHelper.h"
#include "game/level/GameStateHelper.h"
#include "game/screens/MenuForm.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/data/DRScene.h"
#include "game/screens/LevelItem.h"
#include "game/screens/GuideMaskForm.h"
#include "game/screens/BurgerShopForm.h"
#include "game/screens/PageView.h"
#include "game/screens/ResultForm.h"
#include "game/screens/RewardForm.h"
#include "game/screens/TargetBoardForm.h"
#include "game/screens/UnlockFormBase.h"
#include "game/screens/UpgradeCont.h"
#include "game/screens/UpgradeSheets.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"
#include "game/shell/procedures/ProcedureMain.h"

#include <cstdio>

namespace Vedevuz {

namespace {

constexpr int kTopBun = 101;
// Where the finger goes down on the kitchen: the middle of the screen, below the time panel.
constexpr float kKitchenX = 0.5f;
// The input's origin is at the bottom left, so PlayKitchen flips this value: on a screen 1000
// pixels high the finger goes down at y = 450.
constexpr float kKitchenY = 0.55f; // of the height from the top
// Frames the finger stays up after a lift in the middle of a burger.
constexpr int kLiftFrames = 12;
// Frames between two button presses (a press and its release make a click).
constexpr int kButtonPause = 20;

// Gives the level procedure only while it is the current one. Callers take null as a sign that no
// level or menu is there to be played.
ProcedureMain* LevelProcedure() {
    ProcedureMain* level = GameEntry::Procedure().Get<ProcedureMain>();
    const auto* current = GameEntry::Procedure().Current();
    return level != nullptr && current == level ? level : nullptr;
}

} // namespace

// The reward form once its frame has scaled in (its video first when asked to, then the plain
// claim), or anywhere on an unlock dialog.
std::optional<Vector2> AutoPlayer::BoardDialogPoint(int screenWidth, int screenHeight) {
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms()) {
        if (!form->Available()) continue;
        if (const auto* reward = dynamic_cast<const RewardForm*>(form)) {
            const GameObject* frame = reward->Object().FindChild("Panel_Reward");
            // A missing frame, one still scaling in, or a claim already settled ends the search
            // here, so no press goes to a form behind this one. The margin below 1 allows for a
            // scale that has not quite reached its end value.
            if (reward->Settled() || frame == nullptr || frame->LocalTransform().LocalScale.x < 0.99f) return std::nullopt;
            const char* path = RewardForm::kNormalButtonPath;
            // The first ready feeding presses the video button. Later ones hold back while the SDK
            // still names this form as the requester, for at most 600 feedings. Once the request
            // is gone or patience runs out, path is still the plain claim, and that button is
            // pressed instead.
            if (m_RewardByVideo && !m_VideoAsked) {
                m_VideoAsked = true;
                m_VideoWait = 0;
                path = RewardForm::kAdButtonPath;
            } else if (GameEntry::SDKManager().RewardVideoRequester() == reward && m_VideoWait++ < kVideoPatienceFrames) {
                return std::nullopt; // the video plays
            }
            const GameObject* button = reward->Object().FindIncludingInactive(path);
            return button != nullptr ? ObjectPoint(*button, screenWidth, screenHeight) : std::nullopt;
        }
        if (const auto* unlock = dynamic_cast<const UnlockFormBase*>(form); unlock != nullptr && !unlock->Leaving()) {
            // Once its frame is in, as a player would read it first.
            const GameObject* frame = unlock->Object().FindChild("Panel_Unlock");
            if (frame != nullptr && frame->LocalTransform().LocalScale.x < 0.99f) return std::nullopt;
            return ObjectPoint(unlock->Object(), screenWidth, screenHeight);
        }
    }
    // Reached when neither dialog stands open, so the next reward form may ask for its video
    // again. The early returns above leave the flag alone, which keeps one form from asking twice.
    m_VideoAsked = false;
    return std::nullopt;
}

bool MenuAcceptsPlay() {
    const MenuForm* menu = OpenForm<MenuForm>();
    return menu != nullptr && menu->AcceptsPlay();
}

std::optional<AutoplayAfter> ParseAutoplayAfter(const std::string& text) {
    if (text == "main") return AutoplayAfter::Main;
    if (text == "restart") return AutoplayAfter::Restart;
    return std::nullopt;
}

std::optional<AutoplayStyle> ParseAutoplayStyle(const std::string& text) {
    if (text == "perfect") return AutoplayStyle::Perfect;
    if (text == "good") return AutoplayStyle::Good;
    if (text == "sloppy") return AutoplayStyle::Sloppy;
    return std::nullopt;
}

AutoPlayer::AutoPlayer(AutoplayStyle style, int levels, std::uint64_t seed, std::ostream* report, const std::string& after)
    : m_Style(style), m_Levels(levels), m_Random(seed ^ 0x5eed5eedULL), m_Report(report) {
    // A failed parse leaves m_After at its default, Main, so only the warning is needed.
    if (const std::optional<AutoplayAfter> choice = ParseAutoplayAfter(after))
        m_After = *choice;
    else
        Log::Warning("AutoPlayer: '" + after + "' is not a result-board choice (main or restart); it goes back to the menu");
}

std::optional<Vector2> UIButtonPoint(const char* name, int screenWidth, int screenHeight) {
    const GameObject* button = FindActive(GameEntry::UI().InstanceRoot(), name);
    if (button == nullptr) return std::nullopt;
    return ObjectPoint(*button, screenWidth, screenHeight);
}

// Returns false when there was nothing to press, which lets Feed try one button after another and
// stop at the first that is shown. The press is only half of a click: Feed lifts the finger
// through m_ClickRelease.
bool AutoPlayer::PressButton(Input& input, const char* name, int screenWidth, int screenHeight) {
    const std::optional<Vector2> point = UIButtonPoint(name, screenWidth, screenHeight);
    if (!point) return false;
    input.PressPointer(*point);
    m_ClickRelease = true; // released on the next frame: a click
    return true;
}

// Called once a frame. Unfinished gestures come first (drag, release, pause), and only then is the
// game's state looked at. The order of the state checks is a priority: a lesson's tap, the result
// board, the revive offer, the menu, then the kitchen. Each branch that acts returns, which keeps
// a feeding to one press or release.
void AutoPlayer::Feed(Input& input, int screenWidth, int screenHeight) {
    if (m_Done) return;
    if (m_Drag) {
        if (m_Drag->Step < kDragSteps) {
            // Step is raised before the division, so the moves land at 1/8, 2/8 and so on up to
            // 8/8, and the last one is exactly on To.
            const float t = static_cast<float>(++m_Drag->Step) / kDragSteps;
            input.MovePointer(m_Drag->From + (m_Drag->To - m_Drag->From) * t);
            return;
        }
        // The feeding after the last move drops the drag and falls through to the release below,
        // so the finger lifts at the target without moving again.
        m_Drag.reset();
        m_ClickRelease = true;
    }
    if (m_ClickRelease) {
        m_ClickRelease = false;
        input.ReleasePointer();
        // With a press on frame n and the release on n + 1, frames n + 2 to n + 21 are spent
        // counting down, and the next decision falls on n + 22. The game has that time to react
        // before its state is read again.
        m_ButtonCooldown = kButtonPause;
        return;
    }
    if (m_ButtonCooldown > 0) {
        --m_ButtonCooldown;
        return;
    }

    ProcedureMain* level = LevelProcedure();
    if (level == nullptr) return;
    // Progress is reported before any branch can return, but not during a drag, a release or the
    // pause after it, so a line may come a few frames late.
    Report();

    // A lesson that waits for a tap gets it first (a finger still down goes up before).
    if (const GuideMaskForm* guide = OpenForm<GuideMaskForm>(); guide != nullptr && guide->AwaitsTap()) {
        if (input.GetMouseButton()) {
            input.ReleasePointer();
            return;
        }
        std::optional<Vector2> point;
        if (const GameObject* panel = guide->TextPanel()) point = ObjectPoint(*panel, screenWidth, screenHeight);
        // Without a text panel, or without a point for it, the tap goes to the middle of the
        // screen.
        input.PressPointer(point.value_or(Vector2{static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f}));
        m_ClickRelease = true;
        return;
    }

    if (const ResultForm* board = OpenForm<ResultForm>()) {
        PlayResultBoard(input, *board, screenWidth, screenHeight);
        return;
    }
    // No result board is open here, so the next one to appear counts as a new level in
    // PlayResultBoard.
    m_ResultSeen = false;
    // Watching is tried first; the decline button is pressed only when the watch button gives no
    // point.
    if (PressButton(input, kWatchButton, screenWidth, screenHeight)) return;
    if (PressButton(input, kDeclineButton, screenWidth, screenHeight)) return;
    if (const MenuForm* menu = OpenForm<MenuForm>(); menu != nullptr && !level->GameStarted()) {
        PlayMenu(input, *menu, screenWidth, screenHeight);
        return;
    }
    // These limits hold for one visit of the menu. They are cleared on feedings that get past the
    // menu branch, so the next visit starts with full allowances.
    m_UpgradePresses = 0;
    m_UpgradeVideoTried = false;
    m_KitchenPresses = 0;
    m_Shopper.NewVisit();
    // Covers a play button shown while the menu branch above did not apply. As elsewhere, a finger
    // still down is lifted first and the press waits for a later feeding.
    if (!level->GameStarted() && FindActive(GameEntry::UI().InstanceRoot(), kPlayButton) != nullptr) {
        if (input.GetMouseButton()) {
            input.ReleasePointer();
            return;
        }
        PressButton(input, kPlayButton, screenWidth, screenHeight);
        return;
    }
    PlayKitchen(input, screenWidth, screenHeight);
}

void AutoPlayer::PlayMenu(Input& input, const MenuForm& menu, int screenWidth, int screenHeight) {
    // The menu refuses play until its upgrades board is in, and every refused press sends a
    // statistic: the finger waits until play is accepted, then presses once.
    if (input.GetMouseButton()) {
        input.ReleasePointer();
        return;
    }
    if (!menu.AcceptsPlay()) return;
    // An unlock dialog (a bought item) is passed first, then the last lesson's visits.
    std::optional<Vector2> point = BoardDialogPoint(screenWidth, screenHeight);
    // The sources below are asked in order, each one only while no earlier one has given a point
    // or set wait. A point is pressed; wait without a point means that something is still moving,
    // so this feeding does nothing; neither means that the source has no more to do and the next
    // may try.
    bool wait = false;
    if (!point) point = GuideTourPoint(menu, screenWidth, screenHeight, wait);
    // While the tutorial runs the menu answers only the lesson's button: spending waits for its end.
    const bool tutorial = GameEntry::PersistentData().GetGuideStep() != 0;
    if (!point && !wait && !tutorial) point = KitchenPoint(menu, screenWidth, screenHeight, wait);
    if (!point && !wait && !tutorial && m_VisitKitchens) {
        if (const std::optional<AutoShopper::Move> move = m_Shopper.Next(menu, screenWidth, screenHeight, wait)) {
            // m_ClickRelease stays unset for a drag: Feed sets it after the last step, and setting
            // it here would not shorten the path but would blur who ends the gesture.
            if (move->What == AutoShopper::Move::Kind::Drag) {
                StartDrag(input, move->From, move->To);
                return;
            }
            point = move->From;
        }
    }
    if (!point && !wait && !tutorial) point = UpgradePoint(menu, screenWidth, screenHeight, wait);
    if (!point && wait) return;
    // A shop or board left open with nothing more to do there is closed before play.
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms()) {
        if (point || !form->Available()) break;
        const char* back = dynamic_cast<const BurgerShopForm*>(form) != nullptr    ? BurgerShopForm::kBackButtonPath
                           : dynamic_cast<const TargetBoardForm*>(form) != nullptr ? TargetBoardForm::kBtnBackPath
                                                                                   : nullptr;
        if (back == nullptr) continue;
        if (const GameObject* button = form->Object().FindIncludingInactive(back); button != nullptr && button->ActiveInHierarchy())
            point = ObjectPoint(*button, screenWidth, screenHeight);
    }
    // Play is the last resort, pressed when no dialog, lesson, purchase or open shop wants the
    // finger.
    if (!point)
        if (const GameObject* play = menu.Object().FindIncludingInactive(MenuForm::kPlayButtonPath))
            point = ObjectPoint(*play, screenWidth, screenHeight);
    if (!point) return;
    input.PressPointer(*point);
    m_ClickRelease = true;
}

std::optional<Vector2> AutoPlayer::GuideTourPoint(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait) {
    wait = false;
    PersistentDataComponent& data = GameEntry::PersistentData();
    if (data.GetGuideStep() != 5) return std::nullopt;
    // Bit 1 stands for the burger shop's visit and bit 2 for the target board's. With 0 the shop
    // is opened; with 1 the shop is left if still open, then the board is opened; with 3 an open
    // board is left, and after that the tour yields no point and clears wait.
    const int done = data.GetGuide5FinishedType();
    const auto press = [&](const GameObject* button) -> std::optional<Vector2> {
        if (button == nullptr || !button->ActiveInHierarchy()) return std::nullopt;
        return ObjectPoint(*button, screenWidth, screenHeight);
    };
    // The overlay opens with the shop or the board and closes on its tap; until then the finger waits.
    wait = true;
    // wait is already true here, so an empty answer makes PlayMenu hold still rather than fall
    // through to spending or play.
    if (OpenForm<GuideMaskForm>() != nullptr) return std::nullopt;
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms()) {
        if (!form->Available()) continue;
        // An open shop whose bit is not yet set gives no point: its overlay has still to come or
        // to be tapped away, and leaving early would cut the lesson short.
        if (const auto* shop = dynamic_cast<const BurgerShopForm*>(form))
            return (done & 1) != 0 ? press(shop->Object().FindIncludingInactive(BurgerShopForm::kBackButtonPath)) : std::nullopt;
        if (const auto* board = dynamic_cast<const TargetBoardForm*>(form))
            return (done & 2) != 0 ? press(board->Object().FindIncludingInactive(TargetBoardForm::kBtnBackPath)) : std::nullopt;
    }
    if ((done & 1) == 0) return press(menu.Object().FindIncludingInactive(MenuForm::kBurgerButtonPath));
    if ((done & 2) == 0) return press(menu.Object().FindIncludingInactive(MenuForm::kTargetButtonPath));
    wait = false;
    return std::nullopt;
}

void AutoPlayer::StartDrag(Input& input, Vector2 from, Vector2 to) {
    // Only the press is made now; Feed walks the finger to the target over the next frames and
    // then lifts it.
    input.PressPointer(from);
    m_Drag = Drag{from, to, 0};
}

std::optional<Vector2> AutoPlayer::KitchenPoint(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait) {
    static constexpr int kMaxKitchenPresses = 20;
    wait = false;
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    // Once the allowance is used up, wait stays false, so PlayMenu carries on to shopping and play
    // instead of being stuck on a board that does not respond.
    if (!m_VisitKitchens || m_KitchenPresses >= kMaxKitchenPresses || scenes == nullptr) return std::nullopt;
    PersistentDataComponent& data = GameEntry::PersistentData();
    auto open = [&data](const DRScene* scene) { return scene != nullptr && !data.GetLevelLockState(scene->Id(), scene->Id() != 1); };
    auto press = [&](const GameObject* button) -> std::optional<Vector2> {
        if (button == nullptr || !button->ActiveInHierarchy()) return std::nullopt;
        const std::optional<Vector2> point = ObjectPoint(*button, screenWidth, screenHeight);
        // Only a point that is really handed out counts against the allowance; feedings spent
        // waiting are free.
        if (point) ++m_KitchenPresses;
        return point;
    };
    const TargetBoardForm* board = OpenForm<TargetBoardForm>();
    // The newest opened kitchen, and the one after it when the diamonds pay for opening it.
    const DRScene* newest = nullptr;
    const DRScene* buyable = nullptr;
    const int diamonds = data.GetDiamondCount();
    // The newest kitchen is the open one with the highest id, and only the id right after it can
    // be bought. With kitchen 3 newest, kitchen 4 priced at 50 and 60 diamonds held, the goal is
    // 4; with 40 diamonds it stays 3. A price of zero or less does not count as an offer.
    for (const DRScene* scene : scenes->GetAllDataRows())
        if (open(scene) && (newest == nullptr || scene->Id() > newest->Id())) newest = scene;
    if (newest != nullptr)
        if (const DRScene* next = scenes->GetDataRow(newest->Id() + 1);
            next != nullptr && !open(next) && next->UnlockDiamondCount() > 0 && next->UnlockDiamondCount() <= diamonds)
            buyable = next;
    const DRScene* goal = buyable != nullptr ? buyable : newest;
    if (board == nullptr) {
        if (goal == nullptr || goal->Id() == data.GetCurrentLevel()) return std::nullopt;
        std::optional<Vector2> point = press(menu.Object().FindIncludingInactive(MenuForm::kTargetButtonPath));
        // When the menu's target button cannot be pressed yet, the finger waits instead of
        // starting the level in the old kitchen.
        wait = !point;
        return point;
    }
    // The board is open: page to the kitchen, open it with diamonds when that is the goal, and
    // enter it; leave when it is the current one. Until a page has loaded and settled the
    // finger waits.
    wait = true;
    const PageView* pages = board->GetPageView();
    const GameObject& root = board->Object();
    int wanted = -1;
    for (std::size_t i = 0; i < board->Scenes().size(); ++i)
        if (board->Scenes()[i] == goal) wanted = static_cast<int>(i);
    // The test of wanted must stand before goal->Id(): a null goal matches none of the board's
    // scenes, so wanted is still -1 and the null pointer is not followed. Having no pages, or
    // being in the wanted kitchen already, also leads to the back button.
    if (pages == nullptr || pages->Current() == nullptr || wanted < 0 || goal->Id() == data.GetCurrentLevel())
        return press(root.FindIncludingInactive(TargetBoardForm::kBtnBackPath));
    // One press turns one page, and the index is read afresh on later feedings: from page 0 to
    // page 2 takes two presses.
    if (pages->CurrentPageIndex() < wanted) return press(root.FindIncludingInactive(TargetBoardForm::kBtnNextPath));
    if (pages->CurrentPageIndex() > wanted) return press(root.FindIncludingInactive(TargetBoardForm::kBtnPreviousPath));
    const LevelItem* item = board->ItemOf(*pages->Current());
    // The index may be right before the page shows the goal's item; no point is given until the
    // two agree, and wait is still set.
    if (item == nullptr || item->Level() != goal) return std::nullopt;
    // After an unlock the goal is worked out again, so diamonds left over can move it one kitchen
    // further before any is entered. If the unlock button is not active, the board is left.
    if (!open(goal)) {
        if (std::optional<Vector2> unlock = press(pages->Current()->FindIncludingInactive(LevelItem::kBtnDiamondUnlockPath))) return unlock;
        return press(root.FindIncludingInactive(TargetBoardForm::kBtnBackPath));
    }
    return press(pages->Current()->FindIncludingInactive(LevelItem::kBtnEnterPath));
}

std::optional<Vector2> AutoPlayer::UpgradePoint(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait) {
    wait = false;
    if (!m_BuyUpgrades || m_UpgradePresses >= kMaxUpgradePresses) return std::nullopt;
    const auto* board = dynamic_cast<const UpgradeCont*>(GameEntry::Entity().GetEntity(menu.UpgradeContId()));
    // A board still entering or already hiding yields no point and no wait, so it does not hold up
    // the menu.
    if (board == nullptr || !board->EnteredIn() || board->Hiding()) return std::nullopt;
    // For 600 feedings the finger waits for the video; after that wait turns false and PlayMenu
    // may go on to play.
    if (board->AdPending()) {
        // The board's video plays; the finger waits for it (not for ever).
        wait = m_UpgradeVideoWait++ < kVideoPatienceFrames;
        return std::nullopt;
    }
    // The board's video offer first, once a visit, when it collects by video; then the cheapest
    // level the coins pay for (the offer's sheet sells only by video while the offer stands).
    int sheet = -1;
    bool byVideo = false;
    if (m_RewardByVideo && !m_UpgradeVideoTried && board->ShowAd() && UpgradeSheets::NextLevelCoin(board->AdIndex())) {
        sheet = board->AdIndex();
        byVideo = true;
    } else {
        const int coins = GameEntry::PersistentData().GetCoinCount();
        int cheapest = 0;
        // With 300 coins and prices of 200, 150 and 400, sheet 1 is chosen. Equal prices keep the
        // lower index. The check of sheet < 0 is needed because cheapest starts at 0, which no
        // positive price could undercut. A sheet without a next price is passed over.
        for (int s = 0; s < UpgradeSheets::kCount; ++s) {
            const std::optional<int> price = UpgradeSheets::NextLevelCoin(s);
            if (!price || (board->ShowAd() && s == board->AdIndex())) continue;
            if (*price <= coins && (sheet < 0 || *price < cheapest)) {
                sheet = s;
                cheapest = *price;
            }
        }
    }
    if (sheet < 0) return std::nullopt;
    static constexpr const char* kSheetPaths[UpgradeSheets::kCount] = {UpgradeCont::kBtnTimePath, UpgradeCont::kBtnPerfectPath,
                                                                       UpgradeCont::kBtnOfflinePath};
    // A sheet that is not in front is brought there first by its own button; a later feeding finds
    // it current and presses the coin or video button. Buying on another sheet therefore costs two
    // presses of the allowance.
    const char* path = board->CurIndex() != sheet ? kSheetPaths[sheet] : byVideo ? UpgradeCont::kBtnAdPath : UpgradeCont::kBtnCoinPath;
    const GameObject* button = board->Object().FindIncludingInactive(path);
    if (button == nullptr || !button->ActiveInHierarchy()) return std::nullopt;
    const std::optional<Vector2> point = ObjectPoint(*button, screenWidth, screenHeight, board->Object());
    if (!point) return std::nullopt;
    ++m_UpgradePresses;
    // Comparing pointers is enough, since path was copied from this very constant. Bringing the
    // offer's sheet to the front does not count as trying the video; only the video button itself
    // does, and it restarts the wait.
    if (path == UpgradeCont::kBtnAdPath) {
        m_UpgradeVideoTried = true;
        m_UpgradeVideoWait = 0;
    }
    return point;
}

void AutoPlayer::PlayResultBoard(Input& input, const ResultForm& board, int screenWidth, int screenHeight) {
    // A finger still down from the kitchen goes up first: the board only counts a new press.
    if (input.GetMouseButton()) {
        input.ReleasePointer();
        return;
    }
    // Feed calls this on many frames while one board is open; the flag makes the level count and
    // its result line happen once per board.
    if (!m_ResultSeen) {
        m_ResultSeen = true;
        ++m_LevelsFinished;
        if (m_Report != nullptr) {
            if (ProcedureMain* level = LevelProcedure()) {
                const ResultData result = level->CurrentResult();
                *m_Report << "level " << m_LevelsFinished << " result: perfect " << result.PerfectCount << ", successful "
                          << result.SuccessCount << ", failed " << result.FailedCount << ", score "
                          << level->FinalScore() << "\n";
                m_Report->flush();
            }
        }
    }
    // The reward form and an unlock dialog over the board are passed first.
    if (const std::optional<Vector2> point = BoardDialogPoint(screenWidth, screenHeight)) {
        input.PressPointer(*point);
        m_ClickRelease = true;
        return;
    }
    // Waits for the roll to end, then taps the board (anywhere on its backdrop).
    if (board.WaitingForTap()) {
        if (GameObject* backdrop = board.Object().FindChild("Panel_BlackBorad")) {
            if (const std::optional<Vector2> point = ObjectPoint(*backdrop, screenWidth, screenHeight)) {
                input.PressPointer(*point);
                m_ClickRelease = true;
            }
        }
        return;
    }
    const char* choice = m_After == AutoplayAfter::Restart ? kRestartButton : kMainButton;
    // Until the chosen button is active the roll or the tap is still under way, and the next
    // feeding looks again.
    if (FindActive(board.Object(), choice) == nullptr) return;
    // The buttons are pressed once their panel has come in, as a player would.
    const GameObject* panel = board.Object().FindIncludingInactive(ResultForm::kChoicePath);
    // A missing panel or tween counts as already in place, so the player does not hang on an
    // animation that is gone.
    const Tween* panelIn = panel != nullptr ? FormAnimations::FirstOwnWithId(*panel, ResultForm::kButtonInTween) : nullptr;
    if (panelIn != nullptr && panelIn->IsPlaying()) return;
    // Tested only once the choice could be pressed. With two levels asked for, the first board
    // gets its press and the second sets m_Done, leaving that board open and ending all further
    // input.
    if (m_LevelsFinished >= m_Levels) {
        m_Done = true;
        return;
    }
    PressButton(input, choice, screenWidth, screenHeight);
}

void AutoPlayer::PlayKitchen(Input& input, int screenWidth, int screenHeight) {
    ProcedureMain* level = LevelProcedure();
    ConveyorLayoutHelper* layout = level != nullptr ? level->Layout() : nullptr;
    // Without a layout, or in another game mode, the finger must not stay down, so a held press is
    // let go before leaving.
    if (layout == nullptr || GameStateHelper::GameMode() != GameMode::Common) {
        if (input.GetMouseButton()) input.ReleasePointer();
        return;
    }
    // After the lift in mid-burger, 12 feedings pass without a look at the plate; then the code
    // below may press again.
    if (m_LiftWait > 0) {
        --m_LiftWait;
        return;
    }
    const std::vector<int>& stack = layout->PlateStack();
    const bool topBun = !stack.empty() && stack.back() == kTopBun;
    // An empty plate ends the old plan, and the first layer of the next burger triggers a new one.
    // This gives one draw per burger instead of one per frame.
    if (stack.empty()) m_Planned = false;
    if (!m_Planned && !stack.empty()) {
        m_Planned = true;
        m_Lifted = false;
        const float draw = m_Random.Value();
        m_Plan = Burger::Plain;
        // A draw of 0.1 makes a sloppy player hold on and a good one lift once; 0.3 makes both
        // lift once; 0.7 is plain for both. A perfect player keeps the plain plan whatever is
        // drawn.
        if (m_Style == AutoplayStyle::Sloppy && draw < 0.2f)
            m_Plan = Burger::HoldOn;
        else if (m_Style != AutoplayStyle::Perfect && draw < 0.5f)
            m_Plan = Burger::LiftOnce;
    }

    if (!input.GetMouseButton()) {
        // The finger goes down only while the game is paused; in other states the player waits
        // with it up.
        if (GameStateHelper::GameState() == GameState::Pause)
            input.PressPointer({kKitchenX * static_cast<float>(screenWidth), (1.0f - kKitchenY) * static_cast<float>(screenHeight)});
        return;
    }
    if (topBun) {
        // With HoldOn the finger stays down past the top bun on purpose, and nothing here lifts it
        // until a new plan is made.
        if (m_Plan != Burger::HoldOn) input.ReleasePointer();
        return;
    }
    // The lift needs two layers on the plate, so it falls inside the burger: a stack ending in the
    // top bun has already returned above. m_Lifted keeps it to one lift per burger.
    if (m_Plan == Burger::LiftOnce && !m_Lifted && stack.size() >= 2) {
        m_Lifted = true;
        input.ReleasePointer();
        m_LiftWait = kLiftFrames;
    }
}

void AutoPlayer::Report() {
    if (m_Report == nullptr) return;
    ProcedureMain* level = LevelProcedure();
    if (level == nullptr || !level->GameStarted()) return;
    const double now = GameEntry::GetEngine().Time().Time;
    if (now < m_NextReport) return;
    // The next line is timed from this one, not from when it was due: a line at 10.3 s sets the
    // next for 20.3 s. As the field starts at 0, the first line comes with the first report after
    // the game has started.
    m_NextReport = now + kReportEvery;
    const ResultData counts = level->CurrentResult();
    char line[160];
    // snprintf cuts a line that would not fit the buffer instead of overrunning it. The level
    // shown is the one in play, one more than those finished, and the burger total is the sum of
    // the three outcomes.
    std::snprintf(line, sizeof line, "level %d: %.1f s left, score %d, burgers %d (perfect %d, successful %d, failed %d)\n",
                  m_LevelsFinished + 1, static_cast<double>(level->RemainingTime()), level->TotalScore(),
                  counts.PerfectCount + counts.SuccessCount + counts.FailedCount, counts.PerfectCount,
                  counts.SuccessCount, counts.FailedCount);
    *m_Report << line;
    m_Report->flush();
}

} // namespace Vedevuz
