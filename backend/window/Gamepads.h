// Game controllers through SDL's game controller API (the mappings SDL ships and those of
// SDL_GAMECONTROLLERCONFIG) and the window's navigation keys, as the input's controller buttons:
// the south button and Enter are Accept, the triggers Hold, the d-pad, the left stick and the
// arrow keys the four directions; the east button and Back are the back key. Controllers may come
// and go while the game runs; the one used last (else the first connected) names the input's
// controller.
#pragma once

#include "engine/input/Input.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Vedevuz {

class Gamepads {
public:
    // Starts SDL's game controller part for this user (controllers already plugged in arrive as
    // device events); without it there are no controllers, only the keys (logged once).
    explicit Gamepads(Input& input);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the event when it is a controller's or a navigation key's; true then.
    bool Handle(const SDL_Event& event);
    // Every button and key lets go (the window lost the focus and will not see the releases).
    void ReleaseAll();
    // Controllers open now.
    std::size_t Count() const { return m_Pads.size(); }

    // A stick's travel, of 32767, that presses its direction, and the smaller one that lets it go.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 9000;
    // A trigger's travel, of 32767, that holds.
    static constexpr int kTriggerPress = 12000;

private:
    struct Pad {
        std::unique_ptr<SDL_GameController, void (*)(SDL_GameController*)> Controller{nullptr, SDL_GameControllerClose};
        std::string Name;
        std::uint8_t Buttons = 0;   // what this controller holds of the input's buttons
        std::uint8_t Stick = 0;     // the directions its stick holds
        std::uint8_t Triggers = 0;  // bit 0 left, bit 1 right
    };
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    void SetBit(std::uint8_t& mask, PadButton button, bool down);
    void Apply();
    void NameInUse();

    Input& m_Input;
    bool m_Started = false;
    std::map<SDL_JoystickID, Pad> m_Pads;
    std::uint8_t m_Keys = 0; // what the keyboard holds
    SDL_JoystickID m_LastUsed = -1;
};

} // namespace Vedevuz
