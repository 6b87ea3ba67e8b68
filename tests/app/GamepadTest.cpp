// Game controllers through SDL's virtual joystick: plugging one in names it and its buttons,
// stick and triggers reach the input as the controller's buttons, unplugging it lets go of them;
// and a virtual controller plays a level from the menu to the menu again.
#include "AppTestSupport.h"

#include "app/AutoplayPoints.h"
#include "app/CommandLine.h"
#include "app/GameApplication.h"
#include "backend/window/Gamepads.h"
#include "engine/input/Input.h"
#include "game/screens/MenuForm.h"
#include "game/screens/ResultForm.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Vedevuz {
namespace {

using Testing::TempDir;

// A virtual controller with SDL's standard buttons and axes, detached with the object.
class VirtualPad {
public:
    VirtualPad() {
        m_Index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (m_Index >= 0) m_Joystick = SDL_JoystickOpen(m_Index);
    }
    ~VirtualPad() {
        if (m_Joystick != nullptr) SDL_JoystickClose(m_Joystick);
        if (m_Index >= 0) SDL_JoystickDetachVirtual(m_Index);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool Attached() const { return m_Joystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_Joystick, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(m_Joystick, axis, static_cast<Sint16>(value));
    }
    // Detaches it now (a controller pulled out).
    void Unplug() {
        if (m_Joystick != nullptr) SDL_JoystickClose(m_Joystick);
        m_Joystick = nullptr;
        if (m_Index >= 0) SDL_JoystickDetachVirtual(m_Index);
        m_Index = -1;
    }

private:
    int m_Index = -1;
    SDL_Joystick* m_Joystick = nullptr;
};

// A virtual joystick's raw axis spans -32768..32767; the controller's trigger reads it as
// 0..32767, so a trigger at rest is the raw axis at its low end.
constexpr int kTriggerAtRest = -32768;

// Hands every pending SDL event to the controllers.
void Pump(Gamepads& pads) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) pads.Handle(event);
}

TEST(Gamepads, AControllerPluggedInIsNamedItsButtonsStickAndTriggersReachTheInputAndUnpluggingLetsGo) {
    Input input;
    Gamepads pads(input);
    Pump(pads);
    EXPECT_EQ(input.ControllerName(), "");
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->Attached()) << SDL_GetError();
    Pump(pads);
    ASSERT_EQ(pads.Count(), 1u);
    EXPECT_FALSE(input.ControllerName().empty());

    struct Case {
        const char* What;
        std::function<void(VirtualPad&)> Do;
        PadButton Button;
        bool Down;
    };
    const Case cases[] = {
        {"south presses Accept", [](VirtualPad& p) { p.Button(SDL_CONTROLLER_BUTTON_A, true); }, PadButton::Accept, true},
        {"south lets go", [](VirtualPad& p) { p.Button(SDL_CONTROLLER_BUTTON_A, false); }, PadButton::Accept, false},
        {"the d-pad's left", [](VirtualPad& p) { p.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, PadButton::Left, true},
        {"the d-pad's left lets go", [](VirtualPad& p) { p.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, PadButton::Left, false},
        {"the stick pushed down", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000); }, PadButton::Down, true},
        {"the stick between the press and the release travel still holds",
         [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_LEFTY, 12000); }, PadButton::Down, true},
        {"the stick back in the middle", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0); }, PadButton::Down, false},
        {"the stick's small push is nothing", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_LEFTX, 12000); }, PadButton::Right, false},
        {"the right trigger holds", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000); }, PadButton::Hold, true},
        {"the left trigger too", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000); }, PadButton::Hold, true},
        {"one trigger let go, the other holds", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerAtRest); }, PadButton::Hold, true},
        {"half a trigger's travel holds", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0); }, PadButton::Hold, true},
        {"both triggers let go", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerAtRest); }, PadButton::Hold, false},
        {"a trigger pressed again", [](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767); }, PadButton::Hold, true},
    };
    for (const Case& step : cases) {
        input.BeginFrame();
        step.Do(*pad);
        Pump(pads);
        EXPECT_EQ(input.Button(step.Button), step.Down) << step.What;
    }
    EXPECT_TRUE(input.HoldDown());

    input.BeginFrame();
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    Pump(pads);
    EXPECT_TRUE(input.BackKeyDown()) << "east is the back key";

    input.BeginFrame();
    pad->Unplug();
    Pump(pads);
    EXPECT_EQ(pads.Count(), 0u);
    EXPECT_EQ(input.ControllerName(), "");
    EXPECT_FALSE(input.HoldDown()) << "a controller pulled out lets go of what it held";
    EXPECT_TRUE(input.HoldWentUp());

    // Plugged in again while the game runs.
    pad = std::make_unique<VirtualPad>();
    Pump(pads);
    EXPECT_EQ(pads.Count(), 1u);
    EXPECT_FALSE(input.ControllerName().empty());
}

TEST(Gamepads, ArrowsAndEnterAreTheDpadAndSouth) {
    Input input;
    Gamepads pads(input);
    const auto key = [&](SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = code;
        return pads.Handle(event);
    };
    input.BeginFrame();
    EXPECT_TRUE(key(SDLK_RETURN, true));
    EXPECT_TRUE(input.ButtonPressed(PadButton::Accept));
    EXPECT_TRUE(input.HoldWentDown()) << "Enter holds the kitchen like the south button";
    EXPECT_TRUE(key(SDLK_UP, true));
    EXPECT_TRUE(input.ButtonPressed(PadButton::Up));
    input.BeginFrame();
    EXPECT_FALSE(input.ButtonPressed(PadButton::Accept)) << "an edge of one frame";
    EXPECT_TRUE(key(SDLK_RETURN, false));
    EXPECT_TRUE(input.HoldWentUp());
    EXPECT_FALSE(key(SDLK_a, true)) << "other keys are the window's";
}

// A frame's controller: what it does before the game frame of that many seconds.
struct PadStep {
    double Seconds;
    std::function<void(VirtualPad&)> Do;
};

TEST(GamepadProgram, AVirtualControllerPlaysALevelFromTheMenuBackToTheMenu) {
    TempDir dir;
    CommandLine line;
    line.Headless = true;
    line.SaveDir = dir.Path() / "save";
    line.TraceFile = dir.Path() / "trace.jsonl";
    line.Seed = 3;
    line.SkipTutorial = true;
    constexpr float kFrame = 1.0f / 60.0f;
    {
        GameApplication app(line);
        Engine& engine = app.GetEngine();
        ASSERT_TRUE(app.Start());
        Gamepads pads(engine.GetInput());
        VirtualPad pad;
        ASSERT_TRUE(pad.Attached()) << SDL_GetError();
        using Action = std::function<void(VirtualPad&)>;
        const auto south = [](bool down) -> Action { return [down](VirtualPad& p) { p.Button(SDL_CONTROLLER_BUTTON_A, down); }; };
        const auto trigger = [](bool down) -> Action {
            return [down](VirtualPad& p) { p.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : kTriggerAtRest); };
        };
        std::vector<PadStep> steps{
            // On the menu: south shows the focus on Play, the second press plays.
            {3.0, south(true)}, {3.1, south(false)}, {3.4, south(true)}, {3.5, south(false)}};
        // In the kitchen: the trigger and south by turns hold for a second and lift.
        bool bySouth = false;
        for (double t = 10.0; t < 56.0; t += 1.4, bySouth = !bySouth) {
            steps.push_back({t, bySouth ? south(true) : trigger(true)});
            steps.push_back({t + 1.0, bySouth ? south(false) : trigger(false)});
        }
        // Then south again and again: the time-up dialogs, the result board's tap, the reward's claim.
        for (double t = 62.0; t < 140.0; t += 0.8) {
            steps.push_back({t, south(true)});
            steps.push_back({t + 0.1, south(false)});
        }
        std::size_t next = 0;
        bool resultSeen = false;
        for (int frame = 0; frame < 60 * 140 && app.FailureStatus() == 0; ++frame) {
            // The player stops once the menu is back after the result board.
            if (OpenForm<ResultForm>() != nullptr) resultSeen = true;
            if (resultSeen && OpenForm<ResultForm>() == nullptr && OpenForm<MenuForm>() != nullptr) break;
            engine.GetInput().BeginFrame();
            while (next < steps.size() && steps[next].Seconds <= engine.Time().UnscaledTime) steps[next++].Do(pad);
            Pump(pads);
            app.Frame(kFrame);
        }
        EXPECT_FALSE(engine.GetInput().ControllerName().empty());
        app.Shutdown();
    }
    const auto trace = Testing::ReadTrace(line.TraceFile);
    const auto starts = Testing::EventsNamed(trace, "level_start");
    ASSERT_EQ(starts.size(), 1u) << "south on the focused Play button starts the level";
    const auto burgers = Testing::EventsNamed(trace, "cooking_end");
    EXPECT_GE(burgers.size(), 3u) << "the trigger and south ran the kitchen";
    const auto results = Testing::EventsNamed(trace, "result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0].value("success", 0) + results[0].value("perfect", 0), 0) << results[0].dump();
    EXPECT_EQ(Testing::EventsNamed(trace, "reward_collect").size(), 1u) << "the reward form's claim was pressed";
    // The menu opened again after the result.
    bool menuAgain = false;
    const long long resultFrame = results[0].value("frame", 0LL);
    for (const auto& opened : Testing::EventsNamed(trace, "form_open"))
        if (opened.value("id", 0) == 1 && opened.value("frame", 0LL) > resultFrame) menuAgain = true;
    EXPECT_TRUE(menuAgain) << "the controller came back to the menu";
}

} // namespace
} // namespace Vedevuz
