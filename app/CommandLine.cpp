/*
 * Turns the program's argument words into a CommandLine, or into one error text that names the
 * offending option. ParseCommandLine walks the words from left to right; its value helper takes
 * the word after an option and moves the index past it, and ParseNumber converts the numeric ones.
 * Ranges and fixed word lists are checked as each option is read, while rules between options wait
 * until all words are in, so they hold in whatever order the options stand. The help text is
 * written out by hand beside the parser and takes nothing from it.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace Vedevuz {

namespace {
// Accepts the text only when the number uses all of it: for "60x" from_chars stops at the x, ptr
// differs from end and the result is false. Leading blanks and a plus sign are refused too, and a
// number too large for T comes back as an error code. After a failure out may still have been
// written, as with the 60 here, so callers must go by the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
} // namespace

// The defaults named here repeat the initial values of CommandLine's fields, such as 60 frames per
// second, 1 level and 180 watchdog seconds, and the value lists repeat the parser's comparisons. A
// change to either has to be made here by hand as well.
std::string CommandLineHelp() {
    return "Usage: vedevuz [options]\n"
           "  --headless         run without a window (the default without a display); every frame\n"
           "                     advances 1/fps seconds of game time, in a window too\n"
           "  --fps N            game frames per second (default 60)\n"
           "  --frames N         stop after N frames (exit status 0)\n"
           "  --seed S           seed of the random generator (default 0)\n"
           "  --assets DIR       the game's asset folder (the one holding DataTables/, Configs/, ...);\n"
           "                     default: share/vedevuz/Game beside the program's bin/ folder, or the\n"
           "                     assets/Game of the checkout it was built in\n"
           "  --save-dir DIR     folder of the saved progress (default: $XDG_DATA_HOME/vedevuz or\n"
           "                     ~/.local/share/vedevuz)\n"
           "  --trace FILE       write one JSON object per line for every traced game event\n"
           "  --language NAME    English, ChineseSimplified or ChineseTraditional (overrides the setting)\n"
           "  --screenshot FILE  write a PNG of the frame shown at --screenshot-at (window or headless)\n"
           "  --screenshot-at S  game seconds of the screenshot (default: the last frame); without\n"
           "                     --frames the run ends after it\n"
           "  --window-size WxH  size of the window, and of headless screenshots (default: 540x960,\n"
           "                     smaller when the display is smaller)\n"
           "  --demo             show the renderer's test stage instead of the game\n"
           "  --script FILE      play the finger from FILE: lines 'SECONDS press X Y' and 'SECONDS release'\n"
           "                     (game seconds; design-screen pixels 1080x1920, origin top left; '#'\n"
           "                     starts a comment, also after a line's fields); beside --autoplay\n"
           "                     only its 'host' and 'background' lines may stand; a regular file of at\n"
           "                     most 1 MiB\n"
           "  --autoplay STYLE   play by itself: perfect, good or sloppy\n"
           "  --levels N         levels the autoplay plays (default 1); headless runs end after the last result\n"
           "  --skip-tutorial    start as a player who has finished the tutorial\n"
           "  --autoplay-after C the autoplay's choice on the result board: main (default) or restart\n"
           "  --autoplay-reward R how the autoplay collects the level's coins: plain (default) or video\n"
           "                     (asks for the rewarded video, takes the plain claim when it fails)\n"
           "  --autoplay-upgrades on the menu the autoplay buys the cheapest upgrade it can afford,\n"
           "                     again and again, before it plays (and takes the board's video offer\n"
           "                     when it collects by video)\n"
           "  --autoplay-shop    on the menu the autoplay moves on to the newest kitchen it has opened,\n"
           "                     through the target board, and buys in the burger shop what its\n"
           "                     coins and diamonds pay for, using the buns and decorations it buys\n"
           "  --host KIND        who answers the game's host calls: simulated (default; videos and\n"
           "                     purchases as --ads and --purchases say), scripted (only the script's\n"
           "                     'host' lines answer) or none (no host: no videos, no purchases)\n"
           "  --ads MODE         simulated rewarded videos: complete (default), fail, silent (never\n"
           "                     answers) or double (two completions)\n"
           "  --ad-seconds S     how long a simulated video plays (default 1)\n"
           "  --fake-ads         the same as --ads complete, and the autoplay collects by video\n"
           "  --purchases MODE   simulated purchases: success (default), fail, late, duplicate or malformed\n"
           "  --stats FILE       write every statistics event as one JSON line\n"
           "  --watchdog S       a headless --autoplay run that makes no progress (no procedure, game\n"
           "                     state or form change, no burger) for S game seconds stops with exit\n"
           "                     status 4, naming where it stood (default 180; 0: never)\n"
           "  --record FILE      write the session's input (finger, keys, controller, in game seconds)\n"
           "                     as a script with a header (version, asset hash, seed, starting save)\n"
           "  --replay FILE      play a recording again, headless or in a window, to the same end;\n"
           "                     refused when the version or the assets differ (its save goes into\n"
           "                     --save-dir, which must hold none, or into a passing folder)\n"
           "  --raw-frames FILE  write every frame's picture into FILE (a pipe may stand there) as raw\n"
           "                     RGBA, WIDTHxHEIGHTx4 bytes a frame, rows from the top (see\n"
           "                     tools/replay-video.sh)\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "An option's value is the next word and may not start with '--' (write ./--name for such a\n"
           "file). --screenshot and --trace write into folders that exist already.\n"
           "Exit status: 0 done; 1 the start failed, a file or asset was refused, or an output file\n"
           "(--trace, --stats, --screenshot) could not be written; 2 a bad command line;\n"
           "3 a headless run ended but its progress could not be saved; 4 a headless --autoplay run\n"
           "made no progress for --watchdog seconds.\n";
}

// The words must start after the program's name, since a leading name would be refused as an
// unknown option. An option given twice keeps its last value: "--fps 30 --fps 50" ends at 50. The
// first error ends the parse and the half-filled line is dropped, so callers see either a complete
// result or none.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The one place where an option takes its value: a missing value, an empty one and
        // the next option (a word starting with "--") are refused naming the option.
        auto value = [&](std::string& out, const char* what = "a value") {
            // With "--fps" as the last of three words, i is 2 and i + 1 is 3, which is past the
            // end.
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            const std::string& next = args[i + 1];
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. A negative number such as "-5" has a single dash, passes here and is left to
            // the option's own range check.
            if (next.rfind("--", 0) == 0) {
                error = "option " + arg + " needs a value, not the option " + next;
                return false;
            }
            // An empty path in CommandLine means that the option was not given, so an empty word
            // taken as a value would pass unnoticed as no option at all.
            if (next.empty()) {
                error = arg + " needs " + what + ", not an empty word";
                return false;
            }
            out = next;
            // Steps over the value so that the loop does not read it as an option. The reference
            // arg stays bound to the option's own word, so later messages still name the option.
            ++i;
            return true;
        };
        std::string text;
        // Noted before the word is recognised, with repeats kept. Values do not get here because
        // the helper has skipped them, and "-h" is left out for its single dash.
        if (arg.rfind("--", 0) == 0) line.Given.push_back(arg);
        // Help and version only set a flag and parsing goes on, so a bad word after "--help" still
        // makes the whole line fail.
        if (arg == "--help" || arg == "-h") {
            line.Help = true;
        } else if (arg == "--version") {
            line.Version = true;
        } else if (arg == "--headless") {
            line.Headless = true;
        } else if (arg == "--fps") {
            if (!value(text)) return std::nullopt;
            // The number is parsed straight into the field, so an out-of-range value does land
            // there, but the return below discards the line with it. Zero is refused because a
            // frame lasts 1/fps seconds.
            if (!ParseNumber(text, line.Fps) || line.Fps < 1 || line.Fps > 1000) {
                error = "--fps " + text + ": expected a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            // Parsed into a local because the field is optional: "--frames 0" is a value that was
            // set and stays distinct from no limit.
            long long frames = 0;
            if (!ParseNumber(text, frames) || frames < 0) {
                error = "--frames " + text + ": expected a whole number, 0 or more";
                return std::nullopt;
            }
            line.Frames = frames;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            // The field is unsigned, and from_chars takes no minus sign for such a type, so "-1"
            // fails here without a range test of its own.
            if (!ParseNumber(text, line.Seed)) {
                error = "--seed " + text + ": expected a whole number, 0 or more";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(text, "a folder name")) return std::nullopt;
            // Kept as written, with no check that the folder exists.
            line.AssetDir = text;
        } else if (arg == "--save-dir") {
            if (!value(text, "a folder name")) return std::nullopt;
            line.SaveDir = text;
        } else if (arg == "--trace") {
            if (!value(text, "a file name")) return std::nullopt;
            line.TraceFile = text;
        } else if (arg == "--language") {
            if (!value(text)) return std::nullopt;
            // The comparison is exact, capitals included: "english" is refused.
            if (text != "English" && text != "ChineseSimplified" && text != "ChineseTraditional") {
                error = "--language " + text + ": expected English, ChineseSimplified or ChineseTraditional";
                return std::nullopt;
            }
            line.Language = text;
        } else if (arg == "--screenshot") {
            if (!value(text, "a file name")) return std::nullopt;
            line.Screenshot = text;
        } else if (arg == "--screenshot-at") {
            if (!value(text)) return std::nullopt;
            double seconds = 0.0;
            // from_chars also reads "nan", for which every ordered comparison is false. Writing
            // the lower bound as a negated >= refuses it, where a plain < 0.0 would let it
            // through. The upper bound turns away "inf".
            if (!ParseNumber(text, seconds) || !(seconds >= 0.0) || seconds > 1.0e7) {
                error = "--screenshot-at " + text + ": expected seconds, 0 or more";
                return std::nullopt;
            }
            line.ScreenshotAt = seconds;
        } else if (arg == "--window-size") {
            if (!value(text)) return std::nullopt;
            // Splits at the first small x: "540x960" gives "540" and "960". In "540x960x2" the
            // second part is "960x2", which ParseNumber refuses, and "540x" leaves an empty
            // height, which fails as well.
            const auto x = text.find('x');
            int width = 0;
            int height = 0;
            // The test for a missing x has to come first, because the substr calls below rely on a
            // real position.
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height) ||
                width < 1 || height < 1 || width > 8192 || height > 8192) {
                error = "--window-size " + text + ": expected WIDTHxHEIGHT, each from 1 to 8192 (e.g. 540x960)";
                return std::nullopt;
            }
            // Both sides are stored together after both have passed, so 0 x 0 keeps its meaning of
            // no size given.
            line.WindowWidth = width;
            line.WindowHeight = height;
        } else if (arg == "--demo") {
            line.Demo = true;
        } else if (arg == "--script") {
            if (!value(text, "a file name")) return std::nullopt;
            line.ScriptFile = text;
        } else if (arg == "--autoplay") {
            if (!value(text)) return std::nullopt;
            // Checked here so that a misspelt style stops the start with a message and code
            // further on meets only these three words.
            if (text != "perfect" && text != "good" && text != "sloppy") {
                error = "--autoplay " + text + ": expected perfect, good or sloppy";
                return std::nullopt;
            }
            line.Autoplay = text;
        } else if (arg == "--levels") {
            if (!value(text)) return std::nullopt;
            // Both ends are allowed: 1 and 1000 pass, 0 and 1001 are refused.
            if (!ParseNumber(text, line.Levels) || line.Levels < 1 || line.Levels > 1000) {
                error = "--levels " + text + ": expected a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else if (arg == "--skip-tutorial") {
            line.SkipTutorial = true;
        } else if (arg == "--autoplay-after") {
            if (!value(text)) return std::nullopt;
            if (text != "main" && text != "restart") {
                error = "--autoplay-after " + text + ": expected main or restart";
                return std::nullopt;
            }
            line.AutoplayAfter = text;
        } else if (arg == "--autoplay-upgrades") {
            line.AutoplayUpgrades = true;
        } else if (arg == "--autoplay-shop") {
            line.AutoplayShop = true;
        } else if (arg == "--autoplay-reward") {
            if (!value(text)) return std::nullopt;
            if (text != "plain" && text != "video") {
                error = "--autoplay-reward " + text + ": expected plain or video";
                return std::nullopt;
            }
            line.AutoplayReward = text;
        } else if (arg == "--host") {
            if (!value(text)) return std::nullopt;
            if (text != "none" && text != "simulated" && text != "scripted") {
                error = "--host " + text + ": expected none, simulated or scripted";
                return std::nullopt;
            }
            line.Host = text;
        } else if (arg == "--ads") {
            if (!value(text)) return std::nullopt;
            if (text != "complete" && text != "fail" && text != "silent" && text != "double") {
                error = "--ads " + text + ": expected complete, fail, silent or double";
                return std::nullopt;
            }
            line.Ads = text;
        } else if (arg == "--ad-seconds") {
            if (!value(text)) return std::nullopt;
            // The same negated comparison as for the screenshot time keeps "nan" out. Zero is
            // allowed.
            if (!ParseNumber(text, line.AdSeconds) || !(line.AdSeconds >= 0.0) || line.AdSeconds > 3600.0) {
                error = "--ad-seconds " + text + ": expected seconds from 0 to 3600";
                return std::nullopt;
            }
        } else if (arg == "--fake-ads") {
            // Writes the same fields as "--ads" and "--autoplay-reward", so the order counts:
            // "--ads fail --fake-ads" ends with complete, while "--fake-ads --ads fail" ends with
            // fail and still collects by video.
            line.Ads = "complete";
            line.AutoplayReward = "video";
        } else if (arg == "--purchases") {
            if (!value(text)) return std::nullopt;
            if (text != "success" && text != "fail" && text != "late" && text != "duplicate" && text != "malformed") {
                error = "--purchases " + text + ": expected success, fail, late, duplicate or malformed";
                return std::nullopt;
            }
            line.Purchases = text;
        } else if (arg == "--stats") {
            if (!value(text, "a file name")) return std::nullopt;
            line.StatsFile = text;
        } else if (arg == "--watchdog") {
            if (!value(text)) return std::nullopt;
            // Zero has to pass, as it is the value that turns the watchdog off.
            if (!ParseNumber(text, line.WatchdogSeconds) || !(line.WatchdogSeconds >= 0.0) || line.WatchdogSeconds > 1.0e7) {
                error = "--watchdog " + text + ": expected game seconds, 0 (never) or more";
                return std::nullopt;
            }
        } else if (arg == "--record") {
            if (!value(text, "a file name")) return std::nullopt;
            line.RecordFile = text;
        } else if (arg == "--raw-frames") {
            if (!value(text, "a file name")) return std::nullopt;
            line.RawFrames = text;
        } else if (arg == "--replay") {
            if (!value(text, "a file name")) return std::nullopt;
            // Only stored here; options that clash with it may still follow, so the check waits
            // until after the loop.
            line.ReplayFile = text;
        } else {
            // Stray words end up here too: in "--headless yes" the flag takes no value, so "yes"
            // is read as an option and refused.
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
    }
    // The fields cannot tell whether an option was typed, since "--seed 0" leaves the same value
    // as no seed at all, so the check goes through the recorded words. It follows the order of
    // kReplayOwnedOptions, not that of the command line: with "--seed 3 --script a --replay b" the
    // message names "--script". Options outside that list, such as "--headless" or "--save-dir",
    // may stand beside a replay.
    if (!line.ReplayFile.empty())
        for (const char* owned : kReplayOwnedOptions)
            for (const std::string& given : line.Given)
                if (given == owned) {
                    error = std::string("--replay plays the recording with what it was recorded with; leave out ") + owned;
                    return std::nullopt;
                }
    // The rule runs one way only: "--screenshot" alone is fine and means the last frame.
    if (line.ScreenshotAt && line.Screenshot.empty()) {
        error = "--screenshot-at needs --screenshot FILE";
        return std::nullopt;
    }
    // Options that were not given keep the initial values of the struct.
    return line;
}

} // namespace Vedevuz
