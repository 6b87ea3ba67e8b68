// Preparing a replay's run from its recording.
#include "app/ReplaySetup.h"

#include "app/AssetHash.h"
#include "app/InputScript.h"
#include "app/ProgramVersion.h"
#include "app/SessionRecording.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdlib>
#include <fstream>
#include <random>

namespace Vedevuz {

namespace {

// The file of the save folder with the simulated host's pending purchases.
constexpr const char* kPendingFile = "purchases.json";

// The stream is closed before it is tested, because buffered text may fail to reach the disk only
// then. A failed open shows up in the same test. Binary mode keeps the line ends of the recorded
// text as they are.
bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    error = "the save file '" + file.string() + "' cannot be written";
    return false;
}

} // namespace

// The error code overload keeps a failed removal from throwing out of the destructor. A
// default-made object has an empty path and removes nothing.
ReplayFolder::~ReplayFolder() {
    if (m_Path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

std::filesystem::path AssetFolderOf(const CommandLine& line) {
    return line.AssetDir.empty() ? std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) : line.AssetDir;
}

// Everything that can rule the recording out is checked before line is touched. After that, line
// is overwritten step by step and not restored, so on a false return it must not be used for a
// run.
bool PrepareReplay(CommandLine& line, std::unique_ptr<ReplayFolder>& folder, std::string& error) {
    const std::string source = line.ReplayFile.string();
    std::string reason;
    const std::optional<InputScript> script = InputScript::Load(line.ReplayFile, reason, InputScript::kMaxRecordingBytes);
    if (!script) {
        error = "replay " + reason;
        return false;
    }
    const std::optional<RecordingHeader> header = ParseRecordingHeader(*script, source, reason);
    if (!header) {
        error = "replay " + reason;
        return false;
    }
    const std::optional<AssetHash> assets = HashAssetFolder(AssetFolderOf(line), reason);
    if (!assets) {
        error = "replay '" + source + "': " + reason;
        return false;
    }
    const std::string mismatch = RecordingMismatch(*header, kProgramVersion, assets->Digest, assets->Files);
    if (!mismatch.empty()) {
        error = "replay '" + source + "': " + mismatch + "; it cannot play the same";
        return false;
    }
    line.Seed = header->Seed;
    line.Fps = header->Fps;
    line.WindowWidth = header->Width;
    line.WindowHeight = header->Height;
    line.DeviceModel = header->Device;
    line.Language = header->Language;
    line.SkipTutorial = header->SkipTutorial;
    line.Host = header->Host;
    line.Ads = header->Ads;
    line.AdSeconds = header->AdSeconds;
    line.Purchases = header->Purchases;
    // A frame count already on the command line wins: with 300 there and 5000 recorded, the replay
    // keeps 300.
    if (header->Frames && !line.Frames) line.Frames = header->Frames;

    std::filesystem::path saveDir = line.SaveDir;
    if (saveDir.empty()) {
        std::random_device device;
        saveDir = std::filesystem::temp_directory_path() / ("vedevuz-replay-" + std::to_string(device()) + std::to_string(device()));
        // The folder object takes the path before the directory exists, so a failure in any later
        // step still gets it removed when the caller drops the object.
        folder = std::make_unique<ReplayFolder>(saveDir);
        line.SaveDir = saveDir;
    } else if (std::filesystem::exists(saveDir / PreferenceStore::kFileName)) {
        error = "replay '" + source + "': the save folder '" + saveDir.string() + "' holds a save already (" +
                PreferenceStore::kFileName + "); a replay starts from the recording's save: name an empty folder, or leave out --save-dir";
        return false;
    }
    std::error_code code;
    // A directory that is already there is no error here, so a named folder without a save file is
    // accepted as it stands.
    std::filesystem::create_directories(saveDir, code);
    if (code) {
        error = "replay '" + source + "': the save folder '" + saveDir.string() + "' cannot be made (" + code.message() + ")";
        return false;
    }
    // A recording that began without a save writes no file, which leaves the run to start without
    // one too. The pending purchases below follow the same rule.
    if (header->Save && !WriteText(saveDir / PreferenceStore::kFileName, *header->Save, reason)) {
        error = "replay '" + source + "': " + reason;
        return false;
    }
    if (header->Pending && !WriteText(saveDir / kPendingFile, *header->Pending, reason)) {
        error = "replay '" + source + "': " + reason;
        return false;
    }
    return true;
}

} // namespace Vedevuz
