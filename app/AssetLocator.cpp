// The asset folder's search beside the program.
#include "app/AssetLocator.h"

#include "app/StartChecks.h"

#include <algorithm>

namespace Vedevuz {

namespace {
// The folder in its plainest spelling, symbolic links resolved where the folder exists, so that
// one folder reached two ways compares equal.
std::filesystem::path Plain(const std::filesystem::path& folder) {
    std::error_code ec;
    // weakly_canonical also takes paths whose tail does not exist, so a candidate need not be
    // there yet to be compared.
    std::filesystem::path plain = std::filesystem::weakly_canonical(folder, ec);
    if (ec) plain = folder.lexically_normal();
    return plain;
}
} // namespace

std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& program,
                                                         const std::filesystem::path& buildDir,
                                                         const std::filesystem::path& sourceAssets) {
    std::vector<std::filesystem::path> candidates;
    // An unknown program location gives an empty list, which FindAssetFolder words separately in
    // its error.
    if (program.empty()) return candidates;
    const std::filesystem::path folder = Plain(program.parent_path());
    auto add = [&candidates](const std::filesystem::path& candidate) {
        const std::filesystem::path plain = Plain(candidate);
        // A repeated folder keeps its first place, so the order of the add calls is the order of
        // preference.
        if (std::find(candidates.begin(), candidates.end(), plain) == candidates.end()) candidates.push_back(plain);
    };
    add(folder.parent_path() / "share" / "vedevuz" / "Game");
    if (!buildDir.empty() && !sourceAssets.empty() && Plain(buildDir) == folder) add(sourceAssets);
    std::filesystem::path up = folder;
    // For /w/build/release/vedevuz this adds assets/Game under /w/build/release, /w/build and /w
    // in turn.
    for (int level = 0; level < 3; ++level) {
        add(up / "assets" / "Game");
        // The root is its own parent, so a program close to it stops the climb early.
        if (up == up.parent_path()) break;
        up = up.parent_path();
    }
    return candidates;
}

std::optional<std::filesystem::path> FindAssetFolder(const std::vector<std::filesystem::path>& candidates,
                                                     std::string& error) {
    // The reason a single candidate was refused is dropped; the final message lists the folders
    // instead.
    std::string ignored;
    for (const auto& candidate : candidates)
        if (CheckAssetFolder(candidate, ignored)) return candidate;
    error = "no asset folder found; looked in ";
    for (std::size_t i = 0; i < candidates.size(); ++i) error += (i == 0 ? "'" : ", '") + candidates[i].string() + "'";
    if (candidates.empty()) error += "no folder (the program's own location is unknown)";
    error += " (--assets names the folder that holds DataTables/, Configs/, Localization/ and Scenes/)";
    return std::nullopt;
}

std::filesystem::path RunningProgram() {
    // The error code overload keeps a failed read from throwing; the empty path returned then
    // makes AssetFolderCandidates list nothing.
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program;
}

} // namespace Vedevuz
