// SDL, SDL_ttf and SDL_image start-up with SDL's own reference counts.
#include "backend/render/SdlSubsystems.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace Vedevuz {

namespace {
constexpr std::uint32_t kEventsStarted = 1u << 31;
} // namespace

SdlSubsystems::SdlSubsystems(std::uint32_t parts) {
    // The game reads each input source once: no mouse events made up from touches or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the program handles its own stop signals
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    m_Started = kEventsStarted;
    if ((parts & Fonts) != 0) {
        if (TTF_Init() != 0) {
            const std::string reason = TTF_GetError();
            Stop();
            throw std::runtime_error("SDL_ttf could not start: " + reason);
        }
        m_Started |= Fonts;
        IMG_Init(IMG_INIT_PNG);
    }
    if ((parts & Video) != 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            const std::string reason = SDL_GetError();
            Stop();
            throw std::runtime_error("SDL video could not start: " + reason);
        }
        m_Started |= Video;
    }
    if ((parts & Audio) != 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            const std::string reason = SDL_GetError();
            Stop();
            throw std::runtime_error("SDL audio could not start: " + reason);
        }
        m_Started |= Audio;
    }
}

SdlSubsystems::~SdlSubsystems() { Stop(); }

void SdlSubsystems::Stop() {
    if ((m_Started & Audio) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if ((m_Started & Video) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if ((m_Started & Fonts) != 0) TTF_Quit();
    if ((m_Started & kEventsStarted) != 0) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // The last user gone: SDL's own state goes too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
    m_Started = 0;
}

} // namespace Vedevuz
