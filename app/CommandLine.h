// The program's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

struct CommandLine {
    bool Help = false;
    bool Version = false;                  // print the version and stop
    bool Headless = false;
    int Fps = 60;                          // game frames per second of a headless run
    std::optional<long long> Frames;       // stop after this many frames
    std::uint64_t Seed = 0;
    std::filesystem::path AssetDir;        // empty: the assets found beside the program
    std::filesystem::path SaveDir;         // empty: the user's data folder
    std::filesystem::path TraceFile;       // empty: no trace
    std::optional<std::string> Language;   // overrides the stored language setting
    std::filesystem::path Screenshot;      // empty: no screenshot
    std::optional<double> ScreenshotAt;    // game seconds of the screenshot; unset: the last frame
    int WindowWidth = 0;                   // 0 x 0: the window is fitted to the display
    int WindowHeight = 0;
    bool Demo = false;                     // the renderer's test stage instead of the game
    std::filesystem::path ScriptFile;      // empty: no input script
    std::optional<std::string> Autoplay;   // "perfect", "good" or "sloppy": an unattended player
    int Levels = 1;                        // levels the unattended player plays (headless: then exit)
    bool SkipTutorial = false;             // start as a player who has finished the tutorial
    std::string AutoplayAfter = "main";    // "main" or "restart": the unattended player's choice on the result board
    std::string AutoplayReward = "plain";  // "plain" or "video": how the unattended player collects the level's coins
    bool AutoplayUpgrades = false;         // the unattended player buys upgrades on the menu between levels
    bool AutoplayShop = false;             // the unattended player moves on to the newest kitchen it opened
    std::string Host = "simulated";        // "none", "simulated" or "scripted": who stands for the host activity
    std::string Ads = "complete";          // simulated rewarded videos: "complete", "fail", "silent" or "double"
    double AdSeconds = 1.0;                // how long a simulated video plays before it completes
    std::string Purchases = "success";     // simulated purchases: "success", "fail", "late", "duplicate", "malformed"
    std::filesystem::path StatsFile;       // empty: statistics events are not written
    // Game seconds an unattended headless run may go without progress before it stops as stuck;
    // 0: never. Longer than a level (60-100 s) and its forms, so no sound run comes near it.
    double WatchdogSeconds = 180.0;
    std::filesystem::path RecordFile;      // empty: the session's input is not recorded
    std::filesystem::path ReplayFile;      // empty: no replay; else the recording played again
    std::string DeviceModel;               // empty: by the run's kind; a replay takes the recording's
    std::filesystem::path RawFrames;       // empty: none; else every frame's picture as raw RGBA
    std::vector<std::string> Given;        // the options on the command line, in order
};

// The options a replay takes from its recording, which may not stand beside --replay.
inline constexpr const char* kReplayOwnedOptions[] = {"--script", "--autoplay", "--seed", "--fps", "--language",
                                                     "--skip-tutorial", "--host", "--ads", "--ad-seconds", "--fake-ads",
                                                     "--purchases", "--window-size", "--record"};

// Parses argv. On a bad argument returns nullopt with error naming the argument and the reason.
// An option's value is the next word: a missing value, an empty one or one that starts with "--"
// (the next option, as in "--fps --headless") is such an error, and so is a number out of its
// range and --screenshot-at without --screenshot. Paths are not looked at here.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text of --help.
std::string CommandLineHelp();

} // namespace Vedevuz
