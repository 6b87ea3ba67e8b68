// Opening and closing controllers and merging their buttons with the keys.
#include "backend/window/Gamepads.h"

#include "engine/core/Log.h"

namespace Vedevuz {

namespace {

constexpr PadButton kAllButtons[] = {PadButton::Accept, PadButton::Hold, PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};

// The enum's values serve as bit masks, which lets a whole set of buttons fit in one byte.
std::uint8_t Bit(PadButton button) { return static_cast<std::uint8_t>(button); }

// The input's button of a controller button; nothing for the others.
bool ButtonOf(Uint8 button, PadButton& out) {
    // B and Back are not listed because Handle turns them into the back key before asking here.
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::Accept; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::Right; return true;
    default: return false;
    }
}

// Return and keypad Enter share one bit, so releasing either of them releases Accept.
bool KeyOf(SDL_Keycode key, PadButton& out) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = PadButton::Accept; return true;
    case SDLK_UP: out = PadButton::Up; return true;
    case SDLK_DOWN: out = PadButton::Down; return true;
    case SDLK_LEFT: out = PadButton::Left; return true;
    case SDLK_RIGHT: out = PadButton::Right; return true;
    default: return false;
    }
}

} // namespace

// A failed start is only logged: the object stays usable, and keys still reach the input through
// Handle.
Gamepads::Gamepads(Input& input) : m_Input(input) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("No game controllers: ") + SDL_GetError());
        return;
    }
    m_Started = true;
}

Gamepads::~Gamepads() {
    // Controllers must be closed while SDL's controller subsystem is still running, so they go
    // before it is quit.
    m_Pads.clear();
    if (m_Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Add(int deviceIndex) {
    // SDL announces a new device by its index, which shifts as devices come and go. The instance
    // id is stable and is what later events carry, so pads are kept under it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device announced twice is opened once.
    if (id < 0 || m_Pads.count(id) != 0) return;
    Pad pad;
    pad.Controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (!pad.Controller) {
        Log::Warning(std::string("Cannot open the game controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(pad.Controller.get());
    pad.Name = name != nullptr && *name != '\0' ? name : "Game controller";
    Log::Info("Game controller connected: " + pad.Name);
    m_Pads.emplace(id, std::move(pad));
    NameInUse();
}

void Gamepads::Remove(SDL_JoystickID id) {
    const auto found = m_Pads.find(id);
    if (found == m_Pads.end()) return;
    Log::Info("Game controller disconnected: " + found->second.Name);
    m_Pads.erase(found);
    // Ids below 0 are refused by Add, so -1 matches no pad and NameInUse falls back to another
    // one.
    if (m_LastUsed == id) m_LastUsed = -1;
    // With the pad gone from m_Pads, this releases whatever it was still holding.
    Apply();
    NameInUse();
}

// Prefers the pad that last had a button pressed, then the first one in m_Pads, and gives an empty
// name when none is connected.
void Gamepads::NameInUse() {
    const auto last = m_Pads.find(m_LastUsed);
    if (last != m_Pads.end()) m_Input.SetControllerName(last->second.Name);
    else m_Input.SetControllerName(m_Pads.empty() ? std::string() : m_Pads.begin()->second.Name);
}

void Gamepads::SetBit(std::uint8_t& mask, PadButton button, bool down) {
    mask = down ? static_cast<std::uint8_t>(mask | Bit(button)) : static_cast<std::uint8_t>(mask & ~Bit(button));
}

// Rebuilds the held buttons from all sources instead of passing on single changes. If Up is held
// on both a key and a pad, letting go of the key leaves Up down until the pad releases it too.
void Gamepads::Apply() {
    std::uint8_t held = m_Keys;
    for (const auto& [id, pad] : m_Pads) held = static_cast<std::uint8_t>(held | pad.Buttons | pad.Stick | (pad.Triggers != 0 ? Bit(PadButton::Hold) : 0));
    for (const PadButton button : kAllButtons) m_Input.SetButton(button, (held & Bit(button)) != 0);
}

// Returns true when the event belongs to the controllers or the mapped keys, even if it changes
// nothing, and false when the caller may use it otherwise.
bool Gamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto found = m_Pads.find(event.cbutton.which);
        if (found == m_Pads.end()) return true;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // Only a press changes the pad in use; releases and stick movement do not.
        if (down && m_LastUsed != event.cbutton.which) {
            m_LastUsed = event.cbutton.which;
            NameInUse();
        }
        // Back is sent as a single press and has no bit in any mask. Its release gets as far as
        // ButtonOf, which does not know it, and ends there.
        if (down && (event.cbutton.button == SDL_CONTROLLER_BUTTON_B || event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)) {
            m_Input.PressBackKey();
            return true;
        }
        PadButton button = PadButton::Accept;
        if (!ButtonOf(event.cbutton.button, button)) return true;
        SetBit(found->second.Buttons, button, down);
        Apply();
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto found = m_Pads.find(event.caxis.which);
        if (found == m_Pads.end()) return true;
        Pad& pad = found->second;
        const int value = event.caxis.value;
        auto stick = [&](PadButton negative, PadButton positive) {
            // Past the press travel a direction goes down; it comes up only below the release travel.
            const bool negativeHeld = (pad.Stick & Bit(negative)) != 0;
            const bool positiveHeld = (pad.Stick & Bit(positive)) != 0;
            // The two directions are judged separately, so a stick thrown from one end to the
            // other in a single event releases the first and presses the second. Between the
            // release and press travels a direction keeps its state, which stops it flickering.
            SetBit(pad.Stick, negative, value <= -kStickPress || (negativeHeld && value <= -kStickRelease));
            SetBit(pad.Stick, positive, value >= kStickPress || (positiveHeld && value >= kStickRelease));
        };
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stick(PadButton::Left, PadButton::Right); break;
        case SDL_CONTROLLER_AXIS_LEFTY: stick(PadButton::Up, PadButton::Down); break; // the stick's y grows downwards
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Each trigger has its own bit, since both mean Hold: with both pulled Triggers is 3,
            // and releasing the left one leaves 2, so Hold stays down.
            pad.Triggers = static_cast<std::uint8_t>(value >= kTriggerPress ? (pad.Triggers | 1u) : (pad.Triggers & ~1u));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            pad.Triggers = static_cast<std::uint8_t>(value >= kTriggerPress ? (pad.Triggers | 2u) : (pad.Triggers & ~2u));
            break;
        default: return true;
        }
        Apply();
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        PadButton button = PadButton::Accept;
        if (!KeyOf(event.key.keysym.sym, button)) return false;
        // Repeats of a held key are swallowed: the bit is already set, and after ReleaseAll a key
        // still held must not go down again by itself.
        if (event.type == SDL_KEYDOWN && event.key.repeat != 0) return true;
        SetBit(m_Keys, button, event.type == SDL_KEYDOWN);
        Apply();
        return true;
    }
    default: return false;
    }
}

// Clears the recorded state, not the devices: a button or key still physically held counts as up
// until a new press arrives. Pads stay open and the name in use is unchanged.
void Gamepads::ReleaseAll() {
    m_Keys = 0;
    for (auto& [id, pad] : m_Pads) {
        pad.Buttons = 0;
        pad.Stick = 0;
        pad.Triggers = 0;
    }
    Apply();
}

} // namespace Vedevuz
