// The engine of one running game: time and the frame loop, the seeded random generator, input,
// the preference store, the device, the quality level, the object tree with its main camera and
// the game's requests to quit and to fill the screen.
#pragma once

#include "engine/core/Device.h"
#include "engine/core/GameTime.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/objects/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

struct EngineOptions {
    std::uint64_t Seed = 0;
    std::filesystem::path PreferenceFile; // empty: in memory only
    DeviceInfo Device;
    int TargetFrameRate = 60;
};

class Engine {
public:
    explicit Engine(EngineOptions options);

    GameLoop& Loop() { return m_Loop; }
    const GameTime& Time() const { return m_Loop.Time(); }
    Random& Rng() { return m_Random; }
    Input& GetInput() { return m_Input; }
    PreferenceStore& Preferences() { return m_Preferences; }
    DeviceInfo& Device() { return m_Device; }

    // The root of the object tree; "Main Camera" is its first child.
    GameObject& Root() { return m_Root; }
    Camera* MainCamera() const { return m_MainCamera; }

    int QualityLevel() const { return m_QualityLevel; }
    void SetQualityLevel(int level, bool applyExpensiveChanges);
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }

    // Asks the frame loop to end the run after the current frame, as closing the window does;
    // the request stays for the rest of the run.
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    // Whether the game asks its window to fill the screen; a window follows it each frame, a
    // headless run has nothing to change.
    void SetFullScreen(bool fullScreen) { m_FullScreen = fullScreen; }
    bool FullScreen() const { return m_FullScreen; }

    // Art the game will show later: a renderer that keeps textures loads it before it is first
    // drawn (the game asks when a level loads, so that nothing is read in the middle of play).
    // A name asked for twice before it is taken is kept once.
    void RequestArt(const std::string& texture);
    // Moves the art asked for since the last call to the end of out.
    void TakeArtRequests(std::vector<std::string>& out);
    // The art asked for and not taken yet, in the order it was first asked for.
    const std::vector<std::string>& ArtRequests() const { return m_ArtRequests; }

private:
    GameLoop m_Loop;
    Random m_Random;
    Input m_Input;
    PreferenceStore m_Preferences;
    DeviceInfo m_Device;
    GameObject m_Root{"Root"};
    Camera* m_MainCamera = nullptr;
    int m_QualityLevel = 0;
    int m_TargetFrameRate = 60;
    bool m_QuitRequested = false;
    bool m_FullScreen = false;
    std::vector<std::string> m_ArtRequests;
};

} // namespace Vedevuz
