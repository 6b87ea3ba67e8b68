// A player for unattended runs: it plays levels through the same input a finger uses, pressing
// the menu's play button once the menu accepts play (its upgrades board is in), holding and
// lifting over the kitchen, and going back to the menu from the result board (it waits for the
// score roll, taps the board, passes the reward form and any unlock dialog, then takes the menu
// or another go), follows the tutorial (taps where a lesson asks, visits the shop and the target
// board in the last one), and reports the level's progress.
//   perfect: holds from the end of one burger until its top bun has landed, then lifts;
//   good:    as perfect, but lifts once in the middle of some burgers;
//   sloppy:  as good, and now and then holds on past the top bun (the burger is spoiled).
#pragma once

#include "app/AutoShopper.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace Vedevuz {

class MenuForm;
class ResultForm;

enum class AutoplayStyle { Perfect, Good, Sloppy };
// What it chooses on the result board: back to the menu, or the same level again.
enum class AutoplayAfter { Main, Restart };

// Where a finger presses the active UI object named name (anywhere in the form tree), in the
// input's screen pixels (origin bottom left); none while no such object is shown.
std::optional<Vector2> UIButtonPoint(const char* name, int screenWidth, int screenHeight);

// True while a main menu is open and a press of its play button would start the level.
bool MenuAcceptsPlay();

// "perfect", "good" or "sloppy"; nullopt otherwise.
std::optional<AutoplayStyle> ParseAutoplayStyle(const std::string& text);
// "main" or "restart"; nullopt otherwise.
std::optional<AutoplayAfter> ParseAutoplayAfter(const std::string& text);

class AutoPlayer {
public:
    // Names of the buttons it presses.
    static constexpr const char* kPlayButton = "Button_Play";
    static constexpr const char* kMainButton = "Button_Main";
    static constexpr const char* kRestartButton = "Button_Restart";
    // The revive offer: watch an advertisement when one can be shown, else decline.
    static constexpr const char* kWatchButton = "Button_AdContinue";
    static constexpr const char* kDeclineButton = "Button_DontPlay";
    // Seconds of game time between two progress lines.
    static constexpr double kReportEvery = 10.0;

    // Plays levels levels; progress lines go to report (none when null); after names the result
    // board's choice ("main" or "restart"; anything else is logged and taken as "main").
    AutoPlayer(AutoplayStyle style, int levels, std::uint64_t seed, std::ostream* report,
               const std::string& after = "main");

    // Decides this frame's input (at most one press or release) from the game's state.
    void Feed(Input& input, int screenWidth, int screenHeight);
    // True once the result board of the last level offers its choice (its roll is over and
    // its tap made).
    bool Done() const { return m_Done; }
    int LevelsFinished() const { return m_LevelsFinished; }

    // How it collects the level's coins on the reward form: the plain claim (default), or the
    // rewarded video first, then the plain claim when the video fails or has not answered
    // within kVideoPatienceFrames of its feeding.
    void SetRewardByVideo(bool byVideo) { m_RewardByVideo = byVideo; }
    static constexpr int kVideoPatienceFrames = 600;
    // On the menu, before it plays: buys the cheapest upgrade its coins pay for, again and again
    // (and, when it collects by video, takes the board's video offer once a visit).
    void SetBuyUpgrades(bool buy) { m_BuyUpgrades = buy; }
    // On the menu, before it plays: moves on to the newest kitchen it has opened, or opens the
    // next one with diamonds when they pay for it (through the target board, as a player would:
    // open it, page to the kitchen, unlock, Enter), then buys in the
    // burger shop what its coins and diamonds pay for and uses the buns and decorations bought.
    void SetVisitKitchens(bool visit) { m_VisitKitchens = visit; }
    // Presses on the upgrades board in one visit of the menu, at the most.
    static constexpr int kMaxUpgradePresses = 100;

private:
    // Where to press to pass the reward form or an unlock dialog standing over the result
    // board; none while no dialog waits for a press.
    std::optional<Vector2> BoardDialogPoint(int screenWidth, int screenHeight);
    enum class Burger { Plain, LiftOnce, HoldOn };

    bool PressButton(Input& input, const char* name, int screenWidth, int screenHeight);
    // A drag of the finger from a point to another over kDragSteps frames, then a lift.
    void StartDrag(Input& input, Vector2 from, Vector2 to);
    static constexpr int kDragSteps = 8;
    // The menu: the upgrades it buys, then play once the menu accepts it.
    void PlayMenu(Input& input, const MenuForm& menu, int screenWidth, int screenHeight);
    // Where to press on the upgrades board next; none when nothing more is bought on this visit
    // (or while its video plays: then wait is set).
    std::optional<Vector2> UpgradePoint(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait);
    // The last lesson's visits of the burger shop and the target board, each left once its
    // overlay was tapped away; none outside that lesson (wait is set while a visit runs).
    std::optional<Vector2> GuideTourPoint(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait);
    // Where to press to reach the newest opened kitchen (or open the next with diamonds); none
    // when the current one is the newest
    // (or after kMaxKitchenPresses on this visit), or while the target board settles (then wait
    // is set).
    std::optional<Vector2> KitchenPoint(const MenuForm& menu, int screenWidth, int screenHeight, bool& wait);
    // The result board: counts the level once, taps the board when it waits for a tap, then
    // presses the chosen button.
    void PlayResultBoard(Input& input, const ResultForm& board, int screenWidth, int screenHeight);
    void PlayKitchen(Input& input, int screenWidth, int screenHeight);
    void Report();

    AutoplayStyle m_Style;
    AutoplayAfter m_After = AutoplayAfter::Main;
    int m_Levels;
    Random m_Random;
    std::ostream* m_Report;
    int m_LevelsFinished = 0;
    bool m_Done = false;
    bool m_ResultSeen = false;
    double m_NextReport = 0.0;
    // The burger being built: its plan and whether the middle lift was made.
    Burger m_Plan = Burger::Plain;
    bool m_Planned = false;
    bool m_Lifted = false;
    int m_LiftWait = 0;
    bool m_ClickRelease = false;
    int m_ButtonCooldown = 0;
    // The reward form now open: whether its video was asked for, and feedings spent waiting.
    bool m_RewardByVideo = false;
    bool m_VideoAsked = false;
    int m_VideoWait = 0;
    // The upgrades board of this menu visit: presses made, its video offer tried.
    bool m_BuyUpgrades = false;
    int m_UpgradePresses = 0;
    bool m_UpgradeVideoTried = false;
    int m_UpgradeVideoWait = 0;
    // The target board of this menu visit: presses made on it.
    bool m_VisitKitchens = false;
    int m_KitchenPresses = 0;
    // The burger shop of this menu visit.
    AutoShopper m_Shopper;
    // The drag under way: where it goes and the steps made.
    struct Drag {
        Vector2 From;
        Vector2 To;
        int Step = 0;
    };
    std::optional<Drag> m_Drag;
};

} // namespace Vedevuz
