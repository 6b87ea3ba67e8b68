// Start-up and shut-down of SDL's parts for one user (a window, a software renderer, the audio
// backend): SDL counts each part's users itself, so any number of users may live at once.
#pragma once

#include <cstdint>

namespace Vedevuz {

class SdlSubsystems {
public:
    enum Part : std::uint32_t {
        Fonts = 1u << 0, // SDL_ttf (and SDL_image, which needs no start-up of its own)
        Video = 1u << 1, // windows and events
        Audio = 1u << 2,
    };

    // Starts the parts asked for. Throws std::runtime_error with SDL's reason when one fails;
    // the parts started before it are stopped again.
    explicit SdlSubsystems(std::uint32_t parts);
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;

private:
    void Stop();

    std::uint32_t m_Started = 0;
};

} // namespace Vedevuz
