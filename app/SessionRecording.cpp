// Writing and reading a recording's header, and writing its lines.
#include "app/SessionRecording.h"

#include "app/StartChecks.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>

namespace Vedevuz {

namespace {

// The parser compares this text as a whole, so changing any part of it makes existing recordings
// unreadable.
constexpr const char* kMagic = "vedevuz-input 1";

// A text as one JSON string (no line breaks), for the saves.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

} // namespace

// Negative times become 0 because the script parser refuses them. Rounding to six decimals, as
// 0.0166667 to "0.016667", can make two times equal but never puts them out of order, so the lines
// still pass the parser's check for falling times.
std::string RecordingSeconds(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", seconds < 0.0 ? 0.0 : seconds);
    return text;
}

// The frame count is not written here, as it is known only at the end: SessionRecorder::Close
// appends it. The parser looks lines up by key, so their order is free, but each value must stay
// on one line.
std::string RecordingHeaderText(const RecordingHeader& header) {
    std::string text = "# A recording of a vedevuz session's input: play it again with --replay FILE.\n";
    const auto line = [&text](const std::string& key, const std::string& value) { text += "#@ " + key + " " + value + "\n"; };
    line("recording", kMagic);
    line("version", header.Version);
    line("assets", header.Assets + " " + std::to_string(header.AssetFiles));
    line("seed", std::to_string(header.Seed));
    line("fps", std::to_string(header.Fps));
    line("size", std::to_string(header.Width) + "x" + std::to_string(header.Height));
    line("device", header.Device);
    if (header.Language) line("language", *header.Language);
    line("skip-tutorial", header.SkipTutorial ? "1" : "0");
    line("host", header.Host);
    line("ads", header.Ads);
    char seconds[64];
    // Seventeen significant digits bring a double back exactly when read again, so 0.1 is written
    // as 0.10000000000000001.
    std::snprintf(seconds, sizeof seconds, "%.17g", header.AdSeconds);
    line("ad-seconds", seconds);
    line("purchases", header.Purchases);
    // The bare word none stands for no save. A save whose text happened to be none would be
    // written in quotes, so the two stay apart.
    line("save", header.Save ? Quoted(*header.Save) : "none");
    if (header.Pending) line("pending-purchases", Quoted(*header.Pending));
    return text;
}

std::optional<RecordingHeader> ParseRecordingHeader(const InputScript& script, const std::string& source, std::string& error) {
    std::map<std::string, InputScriptHeader> keys;
    // If a key occurs twice, the later line wins.
    for (const InputScriptHeader& entry : script.Header()) keys[entry.Key] = entry;
    if (keys.count("recording") == 0 || keys["recording"].Value != kMagic) {
        error = source + ": is no recording (it has no '#@ recording " + kMagic + "' line)";
        return std::nullopt;
    }
    RecordingHeader header;
    // Sets error with the line number of the entry and gives nullopt, so a caller can return it
    // directly. The text helper below uses it only for the message.
    const auto fail = [&](const InputScriptHeader& entry, const std::string& reason) {
        error = source + ":" + std::to_string(entry.Line) + ": '#@ " + entry.Key + "' " + reason;
        return std::nullopt;
    };
    for (const char* required : {"version", "assets", "seed", "fps", "size", "save"})
        if (keys.count(required) == 0) {
            error = source + ": the recording has no '#@ " + required + "' line";
            return std::nullopt;
        }
    // The number has to fill the whole text: "60" passes, while "60x", " 60" and an empty value
    // fail.
    const auto number = [](const std::string& text, auto& out) {
        const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), out);
        return code == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    header.Version = keys["version"].Value;
    {
        // In "abc 12" the space is at 3, so the digest is "abc" and the file count 12.
        const std::string& value = keys["assets"].Value;
        const std::size_t space = value.find(' ');
        if (space == std::string::npos || !number(value.substr(space + 1), header.AssetFiles))
            return fail(keys["assets"], "expects 'DIGEST FILES', not '" + value + "'");
        header.Assets = value.substr(0, space);
    }
    if (!number(keys["seed"].Value, header.Seed)) return fail(keys["seed"], "expects a whole number");
    if (!number(keys["fps"].Value, header.Fps) || header.Fps < 1 || header.Fps > 1000)
        return fail(keys["fps"], "expects a whole number from 1 to 1000");
    {
        // "1080x1920" splits at 4 into 1080 and 1920. "1080x1920x2" fails, because the second part
        // must be a number to its end.
        const std::string& value = keys["size"].Value;
        const std::size_t x = value.find('x');
        if (x == std::string::npos || !number(value.substr(0, x), header.Width) || !number(value.substr(x + 1), header.Height) ||
            header.Width < 1 || header.Height < 1 || header.Width > 8192 || header.Height > 8192)
            return fail(keys["size"], "expects WIDTHxHEIGHT, not '" + value + "'");
    }
    // From here on a missing key is allowed and leaves the default of RecordingHeader in place.
    if (keys.count("device") != 0) header.Device = keys["device"].Value;
    if (keys.count("language") != 0) {
        const std::string& value = keys["language"].Value;
        if (value != "English" && value != "ChineseSimplified" && value != "ChineseTraditional")
            return fail(keys["language"], "expects English, ChineseSimplified or ChineseTraditional");
        header.Language = value;
    }
    if (keys.count("skip-tutorial") != 0) header.SkipTutorial = keys["skip-tutorial"].Value == "1";
    if (keys.count("host") != 0) header.Host = keys["host"].Value;
    // This test also runs when the host line is missing, so the default in RecordingHeader has to
    // be one of these three names.
    if (header.Host != "none" && header.Host != "simulated" && header.Host != "scripted")
        return fail(keys["host"], "expects none, simulated or scripted");
    if (keys.count("ads") != 0) header.Ads = keys["ads"].Value;
    if (keys.count("purchases") != 0) header.Purchases = keys["purchases"].Value;
    if (keys.count("ad-seconds") != 0) {
        try {
            header.AdSeconds = std::stod(keys["ad-seconds"].Value);
        } catch (const std::exception&) {
            return fail(keys["ad-seconds"], "expects seconds");
        }
    }
    // Leaves out unset for none and otherwise fills it with the decoded string. Broken JSON and
    // JSON of another type end in the same catch, so both give the same message.
    const auto text = [&](const char* key, std::optional<std::string>& out) -> bool {
        const InputScriptHeader& entry = keys[key];
        if (entry.Value == "none") return true;
        try {
            const nlohmann::json value = nlohmann::json::parse(entry.Value);
            if (!value.is_string()) throw std::runtime_error("not a string");
            out = value.get<std::string>();
            return true;
        } catch (const std::exception&) {
            fail(entry, "expects 'none' or the file's text as one JSON string");
            return false;
        }
    };
    if (!text("save", header.Save)) return std::nullopt;
    if (keys.count("pending-purchases") != 0 && !text("pending-purchases", header.Pending)) return std::nullopt;
    // A recording that was never closed has no frames line. It still parses, with Frames unset,
    // and PrepareReplay then leaves the command line's count alone.
    if (keys.count("frames") != 0) {
        long long frames = 0;
        if (!number(keys["frames"].Value, frames) || frames < 0) return fail(keys["frames"], "expects a whole number, 0 or more");
        header.Frames = frames;
    }
    return header;
}

// An empty result means the recording fits. The version is compared first, and for the assets the
// digest alone decides: the file counts only fill in the message.
std::string RecordingMismatch(const RecordingHeader& recorded, const std::string& version, const std::string& assets,
                              std::size_t assetFiles) {
    if (recorded.Version != version)
        return "it was recorded by vedevuz " + recorded.Version + ", this is vedevuz " + version;
    if (recorded.Assets != assets)
        return "it was recorded on other assets: the recording's asset folder hashed " + recorded.Assets + " (" +
               std::to_string(recorded.AssetFiles) + " files), this one hashes " + assets + " (" + std::to_string(assetFiles) +
               " files)";
    return {};
}

// An existing file is emptied. The header goes out at once, so it comes before any line from Note.
bool SessionRecorder::Open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error) {
    if (!CheckOutputFolder(file, "Recording", error)) return false;
    m_File = file;
    m_Out.open(file, std::ios::binary | std::ios::trunc);
    if (!m_Out) {
        error = "Recording '" + file.string() + "' cannot be opened for writing: " + ErrnoText(errno);
        return false;
    }
    m_Out << RecordingHeaderText(header);
    return true;
}

// Does nothing unless a recording is open, so callers need not ask first. The text is the action
// without its time: 1.5 with "press 540 960" gives "1.500000 press 540 960".
void SessionRecorder::Note(double seconds, const std::string& text) {
    if (m_Out.is_open()) m_Out << RecordingSeconds(seconds) << ' ' << text << '\n';
}

// Closing without an open recording succeeds, and so does a second call. Stream errors persist, so
// a write that failed in an earlier Note is reported here. The state is taken after the flush and
// again after the close, as either step can fail.
bool SessionRecorder::Close(long long frames, std::string& error) {
    if (!m_Out.is_open()) return true;
    m_Out << "#@ frames " << frames << '\n';
    m_Out.flush();
    const bool good = static_cast<bool>(m_Out);
    m_Out.close();
    if (good && !m_Out.fail()) return true;
    error = "Recording '" + m_File.string() + "' could not be written completely: " + ErrnoText(errno);
    return false;
}

} // namespace Vedevuz
