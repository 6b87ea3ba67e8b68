// Reading and playing finger scripts.
#include "app/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace Vedevuz {

namespace {

constexpr double kDesignWidth = 1080.0;
constexpr double kDesignHeight = 1920.0;

// A whole-token number, or nullopt.
std::optional<double> ReadNumber(const std::string& token) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(token, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != token.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool down = false;
    double lastSeconds = 0.0;
    auto fail = [&](const std::string& reason) {
        error = source + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // '#' starts a comment anywhere on a line, after the fields too.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.empty()) continue;

        InputScriptAction action;
        action.Line = lineNumber;
        const std::optional<double> seconds = ReadNumber(tokens[0]);
        if (!seconds) return fail("'" + tokens[0] + "' is not a time in seconds");
        if (*seconds < 0.0) return fail("the time " + tokens[0] + " is negative");
        if (*seconds < lastSeconds) return fail("the time " + tokens[0] + " is earlier than the line before");
        action.Seconds = *seconds;
        if (tokens.size() < 2) return fail("expected 'press X Y' or 'release' after the time");
        if (tokens[1] == "press") {
            if (tokens.size() != 4) return fail("expected 'SECONDS press X Y'");
            const std::optional<double> x = ReadNumber(tokens[2]);
            const std::optional<double> y = ReadNumber(tokens[3]);
            if (!x || !y) return fail("the point '" + tokens[2] + " " + tokens[3] + "' is not two numbers");
            if (*x < 0.0 || *x > kDesignWidth || *y < 0.0 || *y > kDesignHeight)
                return fail("the point " + tokens[2] + " " + tokens[3] + " lies outside the 1080 x 1920 screen");
            if (down) return fail("press while the finger is already down");
            action.Press = true;
            action.X = static_cast<float>(*x);
            action.Y = static_cast<float>(*y);
            down = true;
        } else if (tokens[1] == "release") {
            if (tokens.size() != 2) return fail("expected 'SECONDS release'");
            if (!down) return fail("release while the finger is up");
            down = false;
        } else {
            return fail("unknown action '" + tokens[1] + "' (expected press or release)");
        }
        lastSeconds = action.Seconds;
        script.m_Actions.push_back(action);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int readError = fd < 0 ? errno : 0;
    if (fd >= 0) {
        char buffer[16384];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) readError = errno; // a folder reads as EISDIR
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
    }
    if (readError != 0) {
        error = file.string() + ": cannot be read (" + std::strerror(readError) + ")";
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}

void InputScript::Feed(Input& input, double gameSeconds, int screenWidth, int screenHeight) {
    if (m_Next < m_Actions.size() && m_Actions[m_Next].Seconds <= gameSeconds) {
        const InputScriptAction& action = m_Actions[m_Next++];
        if (action.Press) {
            const double x = static_cast<double>(action.X) / kDesignWidth * screenWidth;
            const double y = (1.0 - static_cast<double>(action.Y) / kDesignHeight) * screenHeight;
            input.PressPointer({static_cast<float>(x), static_cast<float>(y)});
        } else {
            input.ReleasePointer();
        }
    }
}

} // namespace Vedevuz
