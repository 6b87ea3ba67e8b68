// A finger scripted in a text file: lines "SECONDS press X Y" and "SECONDS release", in game
// seconds and design-screen pixels (1080 x 1920, origin top left, y downwards); '#' starts a
// comment anywhere on a line (after the fields too), and blank or comment-only lines are skipped. Played into the engine's input, one line per frame, at the
// first frame whose game time has reached the line.
#pragma once

#include "engine/input/Input.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

struct InputScriptAction {
    double Seconds = 0.0;
    bool Press = false; // false: release
    float X = 0.0f;     // design pixels
    float Y = 0.0f;
    int Line = 0;
};

class InputScript {
public:
    // The actions of text, or nullopt with error "<source>:<line>: <reason>" for the first bad
    // line: an unknown action, a missing or extra or non-numeric field, a negative or falling
    // time, a point outside the design screen, a press while down or a release while up.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source, std::string& error);
    // Reads and parses the file; a file that cannot be read is an error naming it and the OS
    // reason: "<file>: cannot be read (No such file or directory)".
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<InputScriptAction>& Actions() const { return m_Actions; }
    // Feeds the next action when it is due by gameSeconds, mapped onto a screen of screenWidth x
    // screenHeight pixels (origin bottom left as the input reads it). One action per frame, so
    // that a press and its release never share a frame: a later action that is already due
    // waits for the next frame.
    void Feed(Input& input, double gameSeconds, int screenWidth, int screenHeight);
    bool Finished() const { return m_Next >= m_Actions.size(); }

private:
    std::vector<InputScriptAction> m_Actions;
    std::size_t m_Next = 0;
};

} // namespace Vedevuz
