// A level played by the unattended player, headless, frame by frame as a headless run advances
// it: the benchmarks measure its frames in steady play.
#pragma once

#include "app/GameApplication.h"
#include "app/HeadlessCanvas.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Vedevuz::Bench {

class AutoplayedLevel {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // A fresh save in the temporary folder (saveName), a perfect player with the tutorial done
    // and seed 7; runs until the first burger is served and then warmUpSeconds more of game time.
    AutoplayedLevel(const std::string& saveName, double warmUpSeconds);
    ~AutoplayedLevel();
    AutoplayedLevel(const AutoplayedLevel&) = delete;
    AutoplayedLevel& operator=(const AutoplayedLevel&) = delete;

    // Why the level is not in steady play; empty when it is.
    const std::string& Problem() const { return m_Problem; }
    // One headless frame; false (with Problem() set) when the run failed or its player is done.
    bool Frame();
    // A canvas of size drawing this run's frames.
    std::unique_ptr<HeadlessCanvas> MakeCanvas(WindowSize size);
    long long Burgers() const { return m_Burgers; }
    long long Frames() const { return m_Frames; }

private:
    std::filesystem::path m_SaveDir;
    std::unique_ptr<GameApplication> m_App;
    std::string m_Problem;
    int m_CookingToken = 0;
    long long m_Burgers = 0;
    long long m_Frames = 0;
};

} // namespace Vedevuz::Bench
