// Reading and playing finger scripts.
#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vedevuz {

namespace {

// Script coordinates live in this fixed space whatever the window size. Its y axis runs opposite
// to the screen's: script y 0 maps to screenHeight and 1920 maps to 0. Parse, ToDesign and Play
// all depend on these two values.
constexpr double kDesignWidth = 1080.0;
constexpr double kDesignHeight = 1920.0;

// A whole-token number, or nullopt.
std::optional<double> ReadNumber(const std::string& token) {
    std::size_t used = 0;
    double value = 0.0;
    // stod throws for text that is no number, such as "abc", and for a value out of range, such as
    // "1e999"; both end as nullopt.
    try {
        value = std::stod(token, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // stod stops quietly at the first character it cannot use, so "1.5s" would pass as 1.5 without
    // the length check. It also accepts "nan" and "inf", which would slip through the range
    // comparisons in Parse.
    if (used != token.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A host line split into "SECONDS host METHOD" and the argument after METHOD and one space.
struct HostLine {
    std::string Head;
    std::string Argument;
};

// Returns nullopt for a line whose second word is not host, which tells Parse to treat it as an
// ordinary line. "2.5 host Foo a  b" gives the head "2.5 host Foo" and the argument "a  b", inner
// spaces kept.
std::optional<HostLine> SplitHostLine(const std::string& line) {
    std::istringstream words(line);
    std::string seconds;
    std::string verb;
    std::string method;
    if (!(words >> seconds >> verb) || verb != "host") return std::nullopt;
    // Without a method the whole line becomes the head; Parse then counts two tokens instead of
    // three and reports the error with its line number.
    if (!(words >> method)) return HostLine{line, {}};
    // At the end of the line the stream reports no position.
    const std::streampos end = words.tellg();
    const std::size_t methodEnd = end == std::streampos(-1) ? line.size() : static_cast<std::size_t>(end);
    HostLine split{line.substr(0, methodEnd), {}};
    // Skips exactly one separator, so further leading spaces belong to the argument. methodEnd + 1
    // is at most line.size(), which substr accepts and answers with an empty string.
    if (methodEnd < line.size()) split.Argument = line.substr(methodEnd + 1);
    return split;
}

// Read in both directions: ButtonName turns a button into its name and Parse turns the name back.
// The unknown-button message in Parse lists the names by hand and has to be kept in step.
constexpr struct {
    const char* Name;
    PadButton Button;
} kButtonNames[] = {{"accept", PadButton::Accept}, {"hold", PadButton::Hold}, {"up", PadButton::Up},
                    {"down", PadButton::Down},     {"left", PadButton::Left}, {"right", PadButton::Right}};

constexpr const char* kExpected = "expected 'press X Y', 'release', 'move X Y', 'back', 'fullscreen', "
                                  "'button NAME down|up', 'host METHOD ARGUMENT' or 'background N' after the time";

} // namespace

// A button that is not in the table comes back as "accept", so the result is never null and is a
// name Parse knows.
const char* InputScript::ButtonName(PadButton button) {
    for (const auto& entry : kButtonNames)
        if (entry.Button == button) return entry.Name;
    return "accept";
}

// The inverse of the mapping in Play. In a 540 x 960 window the point (270, 240) becomes (540,
// 1440). A size of zero or less counts as 1 to avoid dividing by zero, and clamping keeps points
// outside the window within the range Parse accepts.
Vector2 InputScript::ToDesign(Vector2 screenPoint, int screenWidth, int screenHeight) {
    const double x = static_cast<double>(screenPoint.x) / (screenWidth > 0 ? screenWidth : 1) * kDesignWidth;
    const double y = (1.0 - static_cast<double>(screenPoint.y) / (screenHeight > 0 ? screenHeight : 1)) * kDesignHeight;
    return {static_cast<float>(std::clamp(x, 0.0, kDesignWidth)), static_cast<float>(std::clamp(y, 0.0, kDesignHeight))};
}

// Stops at the first bad line and returns no script, with error set to "source:line: reason". The
// finger state and the last time carry over from line to line, so order mistakes are found here
// rather than during play.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool down = false;
    double lastSeconds = 0.0;
    // Returns nullopt so that a caller can write return fail(...). The point lambda below drops
    // that value and returns false, and its callers then return nullopt themselves.
    auto fail = [&](const std::string& reason) {
        error = source + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Header lines must be taken before '#' is stripped as a comment, or they would vanish.
        // "#@ name some text" is stored as "name" and "some text"; without a second space the
        // value is empty.
        if (line.rfind("#@ ", 0) == 0) {
            const std::size_t space = line.find(' ', 3);
            InputScriptHeader entry{line.substr(3, space == std::string::npos ? std::string::npos : space - 3),
                                    space == std::string::npos ? std::string() : line.substr(space + 1), lineNumber};
            script.m_Header.push_back(std::move(entry));
            continue;
        }
        // A host line's argument is the rest of the line, '#' included.
        const std::optional<HostLine> host = SplitHostLine(line);
        // '#' starts a comment anywhere on other lines, after the fields too.
        if (const auto hash = line.find('#'); !host && hash != std::string::npos) line.erase(hash);
        // For a host line just the head is split into words, so spaces in the argument do not
        // change the token count checked below.
        std::istringstream words(host ? host->Head : line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;

        InputScriptAction action;
        action.Line = lineNumber;
        const std::optional<double> seconds = ReadNumber(tokens[0]);
        if (!seconds) return fail("'" + tokens[0] + "' is not a time in seconds");
        if (*seconds < 0.0) return fail("the time " + tokens[0] + " is negative");
        // Equal times are allowed and keep their order in the file. Times must not go backwards
        // because Feed stops at the first action that is not yet due.
        if (*seconds < lastSeconds) return fail("the time " + tokens[0] + " is earlier than the line before");
        action.Seconds = *seconds;
        if (tokens.size() < 2) return fail(kExpected);
        // Fills action.X and action.Y from tokens 2 and 3, or sets error and returns false. Both
        // edges of the screen are inside, so 0 and 1080 are valid x values.
        auto point = [&](const char* verb) -> bool {
            if (tokens.size() != 4) {
                fail(std::string("expected 'SECONDS ") + verb + " X Y'");
                return false;
            }
            const std::optional<double> x = ReadNumber(tokens[2]);
            const std::optional<double> y = ReadNumber(tokens[3]);
            if (!x || !y) {
                fail("the point '" + tokens[2] + " " + tokens[3] + "' is not two numbers");
                return false;
            }
            if (*x < 0.0 || *x > kDesignWidth || *y < 0.0 || *y > kDesignHeight) {
                fail("the point " + tokens[2] + " " + tokens[3] + " lies outside the 1080 x 1920 screen");
                return false;
            }
            action.X = static_cast<float>(*x);
            action.Y = static_cast<float>(*y);
            return true;
        };
        if (host) {
            if (tokens.size() != 3) return fail("expected 'SECONDS host METHOD ARGUMENT'");
            action.Type = InputScriptAction::Kind::Host;
            action.Method = tokens[2];
            action.Argument = host->Argument;
        } else if (tokens[1] == "background") {
            if (tokens.size() != 3) return fail("expected 'SECONDS background N'");
            const std::optional<double> away = ReadNumber(tokens[2]);
            // The number is checked here, but the action keeps the token's text, because Play
            // passes it to the host as a string argument.
            if (!away || *away < 0.0 || *away != std::floor(*away))
                return fail("'" + tokens[2] + "' is not a whole number of seconds away, 0 or more");
            action.Type = InputScriptAction::Kind::Background;
            action.Argument = tokens[2];
        } else if (tokens[1] == "press") {
            if (!point("press")) return std::nullopt;
            // Presses and releases have to alternate, starting with a press. A move is accepted
            // with the finger up as well, and a script may end with the finger still down.
            if (down) return fail("press while the finger is already down");
            action.Type = InputScriptAction::Kind::Press;
            down = true;
        } else if (tokens[1] == "move") {
            if (!point("move")) return std::nullopt;
            action.Type = InputScriptAction::Kind::Move;
        } else if (tokens[1] == "back" || tokens[1] == "fullscreen") {
            if (tokens.size() != 2) return fail("expected 'SECONDS " + tokens[1] + "'");
            action.Type = tokens[1] == "back" ? InputScriptAction::Kind::Back : InputScriptAction::Kind::FullScreen;
        } else if (tokens[1] == "button") {
            if (tokens.size() != 4 || (tokens[3] != "down" && tokens[3] != "up"))
                return fail("expected 'SECONDS button NAME down' or 'SECONDS button NAME up'");
            bool known = false;
            for (const auto& entry : kButtonNames)
                if (tokens[2] == entry.Name) {
                    action.Button = entry.Button;
                    known = true;
                }
            if (!known) return fail("unknown button '" + tokens[2] + "' (expected accept, hold, up, down, left or right)");
            action.Type = tokens[3] == "down" ? InputScriptAction::Kind::ButtonDown : InputScriptAction::Kind::ButtonUp;
        } else if (tokens[1] == "release") {
            if (tokens.size() != 2) return fail("expected 'SECONDS release'");
            if (!down) return fail("release while the finger is up");
            action.Type = InputScriptAction::Kind::Release;
            down = false;
        } else {
            return fail("unknown action '" + tokens[1] + "' (expected press, release, move, back, fullscreen, button, host or background)");
        }
        lastSeconds = action.Seconds;
        script.m_Actions.push_back(action);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error, std::size_t maxBytes) {
    // Without blocking: a pipe nobody writes into is refused below instead of waiting forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // The reason string is built before this lambda runs, so close cannot overwrite the errno it
    // describes. Each refusal after a successful open goes through here, which keeps the
    // descriptor from leaking.
    auto refuse = [&](const std::string& reason) {
        ::close(fd);
        error = file.string() + ": " + reason;
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    // A folder, a device or a pipe is no script (and /dev/zero would never end).
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file");
    // The default limit has its text written by hand, so it must follow kMaxScriptBytes. Other
    // limits are shown in whole MiB, rounded down.
    const std::string limit = maxBytes == kMaxScriptBytes ? "1 MiB" : std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    // Turns away an oversized file before any of it is read; the check inside the loop covers
    // growth after this point.
    if (info.st_size > static_cast<off_t>(maxBytes))
        return refuse("is larger than " + limit + " (" + std::to_string(info.st_size) + " bytes)");
    std::string text;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried. A short read is no error either: the loop
        // goes on until read returns 0.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (text.size() > maxBytes) return refuse("is larger than " + limit);
    }
    ::close(fd);
    return Parse(text, file.string(), error);
}

void InputScript::Feed(Input& input, double gameSeconds, int screenWidth, int screenHeight, const HostSink& host) {
    // Without m_EveryDueLine a call plays at most one action, so a press and a release due
    // together reach the input in separate calls. With lines at 1.0, 1.0 and 1.2 and gameSeconds
    // at 1.5, that takes three calls; with the flag set, one. m_Next advances before Play runs, so
    // an action is not played twice.
    while (m_Next < m_Actions.size() && m_Actions[m_Next].Seconds <= gameSeconds) {
        Play(m_Actions[m_Next++], input, screenWidth, screenHeight, host);
        if (!m_EveryDueLine) break;
    }
}

void InputScript::Play(const InputScriptAction& action, Input& input, int screenWidth, int screenHeight, const HostSink& host) {
    // Scales with the size given for this call, so a script follows a resized window. In 540 x
    // 960, the design point (540, 1440) lands on (270, 240).
    const auto screenPoint = [&] {
        const double x = static_cast<double>(action.X) / kDesignWidth * screenWidth;
        const double y = (1.0 - static_cast<double>(action.Y) / kDesignHeight) * screenHeight;
        return Vector2{static_cast<float>(x), static_cast<float>(y)};
    };
    switch (action.Type) {
    case InputScriptAction::Kind::Press: input.PressPointer(screenPoint()); break;
    case InputScriptAction::Kind::Move: input.MovePointer(screenPoint()); break;
    case InputScriptAction::Kind::Release: input.ReleasePointer(); break;
    case InputScriptAction::Kind::Back: input.PressBackKey(); break;
    case InputScriptAction::Kind::FullScreen: input.PressFullScreenKey(); break;
    case InputScriptAction::Kind::ButtonDown: input.SetButton(action.Button, true); break;
    case InputScriptAction::Kind::ButtonUp: input.SetButton(action.Button, false); break;
    case InputScriptAction::Kind::Host:
        // With no sink given, the line is used up without effect and the script goes on.
        if (host) host(action.Method, action.Argument);
        break;
    case InputScriptAction::Kind::Background:
        // A background line travels the same way as a host line, with a fixed method name and the
        // seconds away as its argument.
        if (host) host("BackgroundBonus", action.Argument);
        break;
    }
}

} // namespace Vedevuz
