// What the frame runners drive, window or headless: the game, or the renderer's demo stage.
#pragma once

#include "backend/render/RenderResources.h"
#include "engine/Engine.h"
#include "engine/render/DrawList.h"

#include <string>
#include <string_view>

namespace Vedevuz {

// The exit statuses of the program.
namespace ExitStatus {
inline constexpr int Ok = 0;
inline constexpr int Failed = 1;           // the start failed, or an input file or asset was refused
inline constexpr int BadCommandLine = 2;   // an unknown option or a bad option value
inline constexpr int ProgressUnsaved = 3;  // a headless run ended but its progress could not be saved
inline constexpr int NoProgress = 4;       // an unattended headless run stood still for the watchdog's time
} // namespace ExitStatus

class FrameProgram {
public:
    virtual ~FrameProgram() = default;

    // Once before the first frame; false when the run cannot start (the reason is logged).
    virtual bool Start() = 0;
    // Advances one frame of seconds (input for it is already fed).
    virtual void Frame(float seconds) = 0;
    // After a frame: a non-zero exit status when the run must stop as failed (the reasons are
    // written to standard error), else 0.
    virtual int FailureStatus() = 0;
    // The frame as shown on a screen of width x height pixels.
    virtual void Collect(DrawList& out, int width, int height) = 0;
    // Writes what is unsaved; called once at the end of the run.
    virtual void Shutdown() = 0;
    // After Shutdown() of a run that did not fail: its exit status, non-zero when something the
    // run made was lost (headless: the run had no window). 0 by default.
    virtual int FinalStatus(bool /*headless*/) { return ExitStatus::Ok; }

    virtual Engine& GetEngine() = 0;
    // How the renderers find textures and fonts.
    virtual RenderResolvers Resolvers() = 0;
    // A name of the current language, kept for the program's life (asked every frame, so it
    // is not built anew): the renderers reload fonts when it changes.
    virtual std::string_view FontLanguage() const = 0;
    // Called once per frame in window runs with the sounds' backend work (may do nothing).
    virtual void UpdateSound() {}
    // True when a headless run has nothing more to do (an unattended player is done).
    virtual bool Finished() const { return false; }
};

} // namespace Vedevuz
