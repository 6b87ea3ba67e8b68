/*
 * Turns a URL query into command-line words in one pass from left to right, giving up at the first
 * parameter it refuses. A piece between '&' signs is split at its first '=' and only then decoded,
 * so an escaped '&' or '=' stays part of the name or value. The decoded name is looked up among
 * the switches, the valued options and the two special names, trace and screenshot. The words keep
 * the order of the query.
 */
#include "web/QueryOptions.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace Vedevuz::Web {

namespace {

// Options that take a value, by their parameter name (the option is "--" and the name).
constexpr std::array<std::string_view, 14> kValued = {
    "fps", "frames", "seed", "language", "screenshot-at", "window-size", "autoplay", "levels",
    "autoplay-after", "autoplay-reward", "ads", "ad-seconds", "purchases", "watchdog"};
// Switches: present (or "=1") or absent.
constexpr std::array<std::string_view, 4> kFlags = {"skip-tutorial", "fake-ads", "autoplay-upgrades",
                                                    "autoplay-shop"};

template <std::size_t N> bool Contains(const std::array<std::string_view, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Returns 0 to 15, or -1 for a character that is no hex digit, which Decode takes as a broken
// escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes '+' and %XX; false on a broken escape.
bool Decode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: for "%4" the size is 2, so at i = 0 the test 0
            // + 2 >= 2 refuses it, while "%53" passes.
            if (i + 2 >= text.size()) return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return false;
            // For %53 this is 5 * 16 + 3 = 83, the letter S.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<std::string>> QueryArguments(const std::string& query, std::string& error) {
    std::string_view rest(query);
    if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
    std::vector<std::string> args;
    std::set<std::string> seen;
    while (!rest.empty()) {
        const std::size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        std::string name;
        std::string value;
        const bool hasValue = equals != std::string_view::npos;
        // Without '=' the position is npos, so the name is the entire piece and the value stays
        // empty. hasValue must be tested before the second Decode, because npos + 1 wraps to 0 and
        // would read the name as the value.
        if (!Decode(pair.substr(0, equals), name) || (hasValue && !Decode(pair.substr(equals + 1), value))) {
            // Quotes the raw piece, since name may be only half decoded here.
            error = "URL parameter '" + std::string(pair) + "': a broken %-escape";
            return std::nullopt;
        }
        // The set holds decoded names, so "seed=1&s%65ed=2" is a repeat too.
        if (!seen.insert(name).second) {
            error = "URL parameter '" + name + "' is given twice";
            return std::nullopt;
        }
        if (Contains(kFlags, name)) {
            if (hasValue && value != "1") {
                error = "URL parameter '" + name + "' is a switch: write '" + name + "' or '" + name + "=1', not '" + value + "'";
                return std::nullopt;
            }
            args.push_back("--" + name);
        } else if (Contains(kValued, name) || name == "trace" || name == "screenshot") {
            // "seed" and "seed=" both arrive here with an empty value and are refused alike.
            if (value.empty()) {
                error = "URL parameter '" + name + "' needs a value ('" + name + "=...')";
                return std::nullopt;
            }
            if (name == "trace") {
                if (value != "console") {
                    error = "URL parameter 'trace' may only be 'console' (the page's console), not '" + value + "'";
                    return std::nullopt;
                }
                // The path is a constant, so no text from the query becomes a file name.
                args.insert(args.end(), {"--trace", "/dev/stdout"});
            } else if (name == "screenshot") {
                if (value != "1") {
                    error = "URL parameter 'screenshot' may only be '1' (written in the page's file system), not '" + value + "'";
                    return std::nullopt;
                }
                args.insert(args.end(), {"--screenshot", kScreenshotFile});
            } else {
                // Name and value stay separate words, and the value is passed on unjudged, even
                // one like --headless.
                args.insert(args.end(), {"--" + name, value});
            }
        } else {
            error = "URL parameter '" + name + "' is not an option the page takes";
            return std::nullopt;
        }
    }
    return args;
}

} // namespace Vedevuz::Web
