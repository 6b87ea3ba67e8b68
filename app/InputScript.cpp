// Reading and playing finger scripts.
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vedevuz {

namespace {

// Parse() checks points against this size and Feed() scales by it, so both must use the same
// values.
constexpr double kDesignWidth = 1080.0;
constexpr double kDesignHeight = 1920.0;

// A whole-token number, or nullopt.
std::optional<double> ReadNumber(const std::string& token) {
    // stod accepts a number followed by other text and reports how much it used. For "12abc" it
    // uses 2 of 5 characters, so the token is refused.
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(token, &used);
    } catch (const std::exception&) {
        // stod throws both for text that is no number and for one out of range, such as "1e999".
        return std::nullopt;
    }
    // "inf" and "nan" are read whole without an exception, so they need the separate finite test.
    if (used != token.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A host line split into "SECONDS host METHOD" and the argument after METHOD and one space.
struct HostLine {
    // The part Parse() splits into fields; the argument is kept out of it.
    std::string Head;
    std::string Argument;
};

// Returns nullopt for any line whose second word is not "host", blank lines included, and Parse()
// then handles it as an ordinary line.
std::optional<HostLine> SplitHostLine(const std::string& line) {
    std::istringstream words(line);
    std::string seconds;
    std::string verb;
    std::string method;
    if (!(words >> seconds >> verb) || verb != "host") return std::nullopt;
    // A line without a method still counts as a host line, so that Parse() reports the missing
    // field rather than an unknown action.
    if (!(words >> method)) return HostLine{line, {}};
    // At the end of the line the stream reports no position.
    const std::streampos end = words.tellg();
    const std::size_t methodEnd = end == std::streampos(-1) ? line.size() : static_cast<std::size_t>(end);
    // For "2 host Pay a#b" the method ends at 10, so Head is "2 host Pay" and Argument, from 11
    // on, is "a#b". Just one space is dropped; a second one would belong to the argument. With a
    // single trailing space the argument starts at the line's end and is empty.
    HostLine split{line.substr(0, methodEnd), {}};
    if (methodEnd < line.size()) split.Argument = line.substr(methodEnd + 1);
    return split;
}

} // namespace

// Reads line by line and stops at the first bad one. Two values carry over between lines: whether
// the finger is down and the last accepted time. Text without any action gives an empty script,
// which is finished from the start.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool down = false;
    double lastSeconds = 0.0;
    // Reads lineNumber by reference, so the message names the line being parsed. It returns
    // nullopt so that callers can fail in one statement.
    auto fail = [&](const std::string& reason) {
        error = source + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline removes only the newline, so files with Windows line ends leave a '\r' that
        // would otherwise end up in a host argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A host line's argument is the rest of the line, '#' included.
        const std::optional<HostLine> host = SplitHostLine(line);
        // '#' starts a comment anywhere on other lines, after the fields too.
        if (const auto hash = line.find('#'); !host && hash != std::string::npos) line.erase(hash);
        // For host lines only the head is split, so spaces in the argument do not add to the field
        // count tested below.
        std::istringstream words(host ? host->Head : line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;

        InputScriptAction action;
        action.Line = lineNumber;
        const std::optional<double> seconds = ReadNumber(tokens[0]);
        if (!seconds) return fail("'" + tokens[0] + "' is not a time in seconds");
        if (*seconds < 0.0) return fail("the time " + tokens[0] + " is negative");
        // Equal times are allowed; Feed() then plays those lines on successive frames in file
        // order.
        if (*seconds < lastSeconds) return fail("the time " + tokens[0] + " is earlier than the line before");
        action.Seconds = *seconds;
        if (tokens.size() < 2) return fail("expected 'press X Y', 'release', 'host METHOD ARGUMENT' or 'background N' after the time");
        if (host) {
            // The head has two fields when the method is missing and three otherwise.
            if (tokens.size() != 3) return fail("expected 'SECONDS host METHOD ARGUMENT'");
            action.Type = InputScriptAction::Kind::Host;
            action.Method = tokens[2];
            action.Argument = host->Argument;
        } else if (tokens[1] == "background") {
            if (tokens.size() != 3) return fail("expected 'SECONDS background N'");
            const std::optional<double> away = ReadNumber(tokens[2]);
            // Comparing with floor refuses fractions such as "2.5"; 0 is accepted.
            if (!away || *away < 0.0 || *away != std::floor(*away))
                return fail("'" + tokens[2] + "' is not a whole number of seconds away, 0 or more");
            action.Type = InputScriptAction::Kind::Background;
            action.Argument = tokens[2];
        } else if (tokens[1] == "press") {
            if (tokens.size() != 4) return fail("expected 'SECONDS press X Y'");
            const std::optional<double> x = ReadNumber(tokens[2]);
            const std::optional<double> y = ReadNumber(tokens[3]);
            if (!x || !y) return fail("the point '" + tokens[2] + " " + tokens[3] + "' is not two numbers");
            // The edges belong to the screen: 1080 and 1920 are accepted. Without this check a
            // point could be mapped outside the real screen.
            if (*x < 0.0 || *x > kDesignWidth || *y < 0.0 || *y > kDesignHeight)
                return fail("the point " + tokens[2] + " " + tokens[3] + " lies outside the 1080 x 1920 screen");
            // Host and background lines leave this state alone, so they may stand between a press
            // and its release.
            if (down) return fail("press while the finger is already down");
            action.Type = InputScriptAction::Kind::Press;
            action.X = static_cast<float>(*x);
            action.Y = static_cast<float>(*y);
            down = true;
        } else if (tokens[1] == "release") {
            if (tokens.size() != 2) return fail("expected 'SECONDS release'");
            if (!down) return fail("release while the finger is up");
            action.Type = InputScriptAction::Kind::Release;
            down = false;
        } else {
            return fail("unknown action '" + tokens[1] + "' (expected press, release, host or background)");
        }
        lastSeconds = action.Seconds;
        script.m_Actions.push_back(action);
    }
    return script;
}

// Checks the open descriptor, not the path, so the file that is examined is the one that is read.
// Each way out after a successful open closes it.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // Without blocking: a pipe nobody writes into is refused below instead of waiting forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // The reason is built before this is called, so close() cannot change the errno it describes.
    auto refuse = [&](const std::string& reason) {
        ::close(fd);
        error = file.string() + ": " + reason;
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    // A folder, a device or a pipe is no script (and /dev/zero would never end).
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file");
    // Refuses a large file before reading any of it. A file of exactly 1048576 bytes still passes.
    if (info.st_size > static_cast<off_t>(kMaxScriptBytes))
        return refuse("is larger than 1 MiB (" + std::to_string(info.st_size) + " bytes)");
    std::string text;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt the read before any data arrives; that is no error, so it is
        // tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (text.size() > kMaxScriptBytes) return refuse("is larger than 1 MiB");
    }
    ::close(fd);
    // The path becomes the source name, so parse errors begin with file and line.
    return Parse(text, file.string(), error);
}

// Plays at most one action per call and moves m_Next past it. After a long frame, several due
// lines are therefore spread over the next calls instead of being dropped.
void InputScript::Feed(Input& input, double gameSeconds, int screenWidth, int screenHeight, const HostSink& host) {
    if (m_Next >= m_Actions.size() || m_Actions[m_Next].Seconds > gameSeconds) return;
    const InputScriptAction& action = m_Actions[m_Next++];
    switch (action.Type) {
    case InputScriptAction::Kind::Press: {
        const double x = static_cast<double>(action.X) / kDesignWidth * screenWidth;
        // The script counts y downwards and the input upwards, so y is flipped before scaling. On
        // a 540 x 960 screen the point 270 480 becomes x = 135 and y = (1 - 0.25) * 960 = 720.
        const double y = (1.0 - static_cast<double>(action.Y) / kDesignHeight) * screenHeight;
        input.PressPointer({static_cast<float>(x), static_cast<float>(y)});
        break;
    }
    case InputScriptAction::Kind::Release: input.ReleasePointer(); break;
    case InputScriptAction::Kind::Host:
        // Without a sink the line is still used up, so the lines after it keep their turn.
        if (host) host(action.Method, action.Argument);
        break;
    case InputScriptAction::Kind::Background:
        // The same method name that GameApplication::NoteTimeAway() posts for a real absence, so
        // the game receives both in the same form.
        if (host) host("BackgroundBonus", action.Argument);
        break;
    }
}

} // namespace Vedevuz
