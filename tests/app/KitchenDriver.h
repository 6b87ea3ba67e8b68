// Runs a level's kitchen headless over the shipped assets: the program starts up to the level
// procedure (which shows the kitchen and the menu), the driver presses the menu's play button,
// waits through the show animation, the warm-up feed and the ready count-down, and then plays with
// a finger through the engine's input, frame by frame at 60 frames per second.
#pragma once

#include "AppTestSupport.h"

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "engine/input/Input.h"
#include "framework/event/EventPool.h"
#include "game/base/events/CookingEndArgs.h"
#include "game/base/GameEntry.h"
#include "game/data/DRScene.h"
#include "game/kitchen/ConveyorLayoutHelper.h"
#include "game/kitchen/GameBackground.h"
#include "game/kitchen/Plate.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/procedures/ProcedureMain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz::Testing {

// One CookingEndArgs as the level procedure would receive it.
struct CookedBurger {
    MakingFlag Flag = MakingFlag::UnKnown;
    bool HasPlate = false;
    std::vector<int> Ids;
    int Frame = 0;
};

class KitchenDriver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kTopBun = 101;

    // Starts the program to the level procedure with a finished tutorial (guide step 0).
    explicit KitchenDriver(int seed = 7) {
        CommandLine line;
        line.Headless = true;
        line.SaveDir = m_Dir.Path() / "save";
        line.Seed = static_cast<std::uint64_t>(seed);
        line.SkipTutorial = true;
        m_App = std::make_unique<GameApplication>(line);
        m_Ok = m_App->Start();
        for (int i = 0; m_Ok && i < 600 && !InLevelProcedure(); ++i) Frame();
        m_Ok = m_Ok && InLevelProcedure();
        if (!m_Ok) return;
        m_CookingToken = GameEntry::Event().Subscribe(CookingEndArgs::EventId(), [this](const void*, const GameEventArgs& e) {
            const auto& args = static_cast<const CookingEndArgs&>(e);
            m_Burgers.push_back({args.MakingFlag, args.Plate != nullptr, args.HamburgResTypeIds, m_Frames});
        });
    }
    ~KitchenDriver() {
        if (m_Ok) GameEntry::Event().Unsubscribe(CookingEndArgs::EventId(), m_CookingToken);
        if (m_App) m_App->Shutdown();
    }
    KitchenDriver(const KitchenDriver&) = delete;
    KitchenDriver& operator=(const KitchenDriver&) = delete;

    bool Started() const { return m_Ok; }
    GameApplication& App() { return *m_App; }
    // The level procedure's kitchen.
    ConveyorLayoutHelper& Layout() { return *LevelProcedure().Layout(); }
    ProcedureMain& LevelProcedure() const { return *GameEntry::Procedure().Get<ProcedureMain>(); }
    const std::vector<CookedBurger>& Burgers() const { return m_Burgers; }
    int Frames() const { return m_Frames; }
    // Speeds read at each frame of the warm-up feed, and the releases made before it began.
    const std::vector<float>& FeedSpeeds() const { return m_FeedSpeeds; }
    int FeedReleasesAtStart() const { return m_FeedReleasesAtStart; }

    const DRScene& Scene() const {
        const int level = GameEntry::PersistentData().GetCurrentLevel();
        return *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(level);
    }

    // The level up to the player's first press: play pressed on the menu, conveyors shown, warm-up
    // feed, ready count-down, plates in place. pressDuringFeed: the finger goes down and up during
    // the warm-up feed (which ignores it). False when a phase does not finish in time.
    bool BuildKitchen(bool pressDuringFeed = false) {
        // The menu accepts play once its upgrades board is in.
        if (!RunUntil([] { return UIButtonPoint(AutoPlayer::kPlayButton, 1080, 1920).has_value() && MenuAcceptsPlay(); }, 300))
            return false;
        ClickButton(AutoPlayer::kPlayButton);
        if (!RunUntil([this] { return LevelProcedure().Layout() != nullptr && Layout().ExpectedConveyorCount() > 0; }, 60))
            return false;
        for (int i = 0; GameStateHelper::GameMode() != GameMode::Common; ++i) {
            if (i > 60 * 30) return false;
            if (GameStateHelper::GameMode() == GameMode::PreStart && Layout().AutoCount() >= 0 &&
                GameStateHelper::GameState() == GameState::Running) {
                m_FeedSpeeds.push_back(GameStateHelper::GetSpeed());
                if (m_FeedReleasesAtStart < 0) m_FeedReleasesAtStart = Layout().ReleasedCount();
                if (pressDuringFeed && i % 40 == 10) m_Pending = Pending::Press;
                if (pressDuringFeed && i % 40 == 30) m_Pending = Pending::Release;
            }
            Frame();
        }
        if (FingerDown()) Release();
        return RunUntil([this] { return GameStateHelper::GameState() == GameState::Pause && Background() != nullptr &&
                                        Background()->Plates().size() == 4 && Background()->GetCurrentPlate() != nullptr &&
                                        Background()->GetCurrentPlate()->Object().WorldPosition().x >= -0.001f; },
                        60 * 10);
    }

    // The conveyor rows of the layout the kitchen was built from.
    GameBackground* Background() const {
        ConveyorLayoutHelper* layout = LevelProcedure().Layout();
        return layout != nullptr ? layout->GetBackGround() : nullptr;
    }
    int ScreenWidth() { return m_App->GetEngine().Device().ScreenWidth; }
    int ScreenHeight() { return m_App->GetEngine().Device().ScreenHeight; }

    // The finger, at the middle of the kitchen (away from every form).
    void Press() {
        m_Pending = Pending::Press;
        Frame();
    }
    void Release() {
        m_Pending = Pending::Release;
        Frame();
    }
    // Clicks the shown UI button named name (press, then release the next frame); false when none.
    bool ClickButton(const char* name) {
        const std::optional<Vector2> point = UIButtonPoint(name, ScreenWidth(), ScreenHeight());
        if (!point) return false;
        m_Pending = Pending::PressAt;
        m_PressPoint = *point;
        Frame();
        Release();
        return true;
    }
    bool FingerDown() const { return GameEntry::GetEngine().GetInput().GetMouseButton(); }

    void Frame() {
        Input& input = m_App->GetEngine().GetInput();
        input.BeginFrame();
        if (m_Pending == Pending::Press) input.PressPointer({540.0f, 1100.0f});
        if (m_Pending == Pending::PressAt) input.PressPointer(m_PressPoint);
        if (m_Pending == Pending::Release) input.ReleasePointer();
        m_Pending = Pending::None;
        m_App->Frame(kFrameSeconds);
        ++m_Frames;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until done() holds (checked before each frame); false after maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // True once the current plate's stack ends with the top bun.
    bool TopBunOnPlate() const {
        const auto& stack = LevelProcedure().Layout()->PlateStack();
        return !stack.empty() && stack.back() == kTopBun;
    }
    // True while the kitchen waits for the player (the next plate is in place).
    bool WaitingForPlayer() const {
        const GameState state = GameStateHelper::GameState();
        return state == GameState::Pause || state == GameState::Running;
    }

    // One frame of a player who makes every burger perfect: presses when the kitchen waits,
    // holds until the top bun has landed, then lifts.
    void PlayPerfectFrame() {
        if (!FingerDown()) {
            if (GameStateHelper::GameState() == GameState::Pause) {
                Press();
                return;
            }
        } else if (TopBunOnPlate()) {
            Release();
            return;
        }
        Frame();
    }

private:
    enum class Pending { None, Press, PressAt, Release };

    static bool InLevelProcedure() {
        const auto* current = GameEntry::Procedure().Current();
        return current != nullptr && current->Name() == "ProcedureMain";
    }

    TempDir m_Dir;
    std::unique_ptr<GameApplication> m_App;
    Vector2 m_PressPoint;
    std::vector<CookedBurger> m_Burgers;
    std::vector<float> m_FeedSpeeds;
    int m_FeedReleasesAtStart = -1;
    Pending m_Pending = Pending::None;
    int m_CookingToken = 0;
    int m_Frames = 0;
    bool m_Ok = false;
};

} // namespace Vedevuz::Testing
