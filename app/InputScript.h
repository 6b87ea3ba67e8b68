// A finger and a host scripted in a text file: lines "SECONDS press X Y" and "SECONDS release",
// in game seconds and design-screen pixels (1080 x 1920, origin top left, y downwards);
// "SECONDS host METHOD ARGUMENT", an answer of the host activity (the rest of the line after
// METHOD and one space is its argument, exactly as the host would pass it, '#' included; it may
// be empty); "SECONDS background N", N seconds spent away from the game. '#' starts a comment
// anywhere on the other lines (after the fields too), and blank or comment-only lines are
// skipped. The keys and the controller: "SECONDS move X Y" (the pointer goes there), "SECONDS back"
// and "SECONDS fullscreen" (the back and full-screen keys), "SECONDS button NAME down|up" (NAME
// accept, hold, up, down, left or right: a controller's buttons, see PadButton). Played one line
// per frame, at the first frame whose game time has reached the line; a recording (see
// SessionRecording) plays every line due in the frame. Lines "#@ KEY VALUE" are a recording's
// header: comments to a script, kept as its header.
#pragma once

#include "engine/input/Input.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

struct InputScriptAction {
    enum class Kind { Press, Release, Host, Background, Move, Back, FullScreen, ButtonDown, ButtonUp };
    double Seconds = 0.0;
    Kind Type = Kind::Press;
    float X = 0.0f;     // press, move: design pixels
    float Y = 0.0f;
    std::string Method; // host: the callback's name
    std::string Argument; // host: its argument; background: the seconds away, as text
    PadButton Button = PadButton::Accept; // button lines
    int Line = 0;
};

// A "#@ KEY VALUE" line of a recording's header (VALUE is the rest of the line after one space).
struct InputScriptHeader {
    std::string Key;
    std::string Value;
    int Line = 0;
};

class InputScript {
public:
    // The actions of text, or nullopt with error "<source>:<line>: <reason>" for the first bad
    // line: an unknown action, a missing or extra or non-numeric field, a negative or falling
    // time, a point outside the design screen, a press while down or a release while up.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source, std::string& error);
    // The largest script file read (a longer one is refused, not read).
    static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
    // The largest recording read by --replay (a long session's mouse moves add up).
    static constexpr std::size_t kMaxRecordingBytes = 64 * 1024 * 1024;
    // Reads and parses the file; a file that cannot be read is an error naming it and the OS
    // reason: "<file>: cannot be read (No such file or directory)"; a folder, device or pipe is
    // "<file>: is not a regular file", and one over kMaxScriptBytes "<file>: is larger than 1 MiB ...".
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error,
                                           std::size_t maxBytes = kMaxScriptBytes);

    const std::vector<InputScriptAction>& Actions() const { return m_Actions; }
    const std::vector<InputScriptHeader>& Header() const { return m_Header; }
    // Every due line in one frame instead of one a frame (a recording's lines come from frames).
    void SetEveryDueLine(bool every) { m_EveryDueLine = every; }
    // Where host and background lines go: (method, argument); a background line comes as
    // ("BackgroundBonus", seconds).
    using HostSink = std::function<void(const std::string& method, const std::string& argument)>;

    // Feeds the next action when it is due by gameSeconds, mapped onto a screen of screenWidth x
    // screenHeight pixels (origin bottom left as the input reads it); host lines go to host.
    // One action per frame, so that a press and its release never share a frame: a later
    // action that is already due waits for the next frame.
    void Feed(Input& input, double gameSeconds, int screenWidth, int screenHeight, const HostSink& host = {});
    bool Finished() const { return m_Next >= m_Actions.size(); }

    // The design-screen point of a screen point (origin bottom left) on a screen of width x height.
    static Vector2 ToDesign(Vector2 screenPoint, int screenWidth, int screenHeight);
    // The name of a controller button in a script ("accept", ...).
    static const char* ButtonName(PadButton button);

private:
    void Play(const InputScriptAction& action, Input& input, int screenWidth, int screenHeight, const HostSink& host);

    std::vector<InputScriptAction> m_Actions;
    std::vector<InputScriptHeader> m_Header;
    std::size_t m_Next = 0;
    bool m_EveryDueLine = false;
};

} // namespace Vedevuz
