#include "app/CommandLine.h"

#include <charconv>

namespace Vedevuz {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
} // namespace

std::string CommandLineHelp() {
    return "Usage: vedevuz [options]\n"
           "  --headless         run without a window; every frame advances 1/fps seconds of game time\n"
           "  --fps N            game frames per second of a headless run (default 60)\n"
           "  --frames N         stop after N frames (exit status 0)\n"
           "  --seed S           seed of the random generator (default 0)\n"
           "  --assets DIR       the game's asset folder (the one holding DataTables/, Configs/, ...)\n"
           "  --save-dir DIR     folder of the saved progress (default: $XDG_DATA_HOME/vedevuz or\n"
           "                     ~/.local/share/vedevuz)\n"
           "  --trace FILE       write one JSON object per line for every traced game event\n"
           "  --language NAME    English, ChineseSimplified or ChineseTraditional (overrides the setting)\n"
           "  --help             show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            line.Help = true;
        } else if (arg == "--headless") {
            line.Headless = true;
        } else if (arg == "--fps") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, line.Fps) || line.Fps < 1 || line.Fps > 1000) {
                error = "--fps " + text + ": expected a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            long long frames = 0;
            if (!ParseNumber(text, frames) || frames < 0) {
                error = "--frames " + text + ": expected a whole number, 0 or more";
                return std::nullopt;
            }
            line.Frames = frames;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, line.Seed)) {
                error = "--seed " + text + ": expected a whole number, 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(text)) return std::nullopt;
            line.AssetDir = text;
        } else if (arg == "--save-dir") {
            if (!value(text)) return std::nullopt;
            line.SaveDir = text;
        } else if (arg == "--trace") {
            if (!value(text)) return std::nullopt;
            line.TraceFile = text;
        } else if (arg == "--language") {
            if (!value(text)) return std::nullopt;
            if (text != "English" && text != "ChineseSimplified" && text != "ChineseTraditional") {
                error = "--language " + text + ": expected English, ChineseSimplified or ChineseTraditional";
                return std::nullopt;
            }
            line.Language = text;
        } else {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
    }
    return line;
}

} // namespace Vedevuz
