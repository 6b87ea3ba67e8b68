// The font list: system fonts for the game's font names, per language, with glyph fallbacks.
#include "game/host/FontLocator.h"

#include "game/base/AssetUtility.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Vedevuz {

namespace {

// The parsed list, or a discarded value when it is missing (missing is not an error).
nlohmann::json ReadFontList(const ResourceLoader& resources, bool& missing) {
    // A stream that cannot be opened sets missing, which tells an absent list from a damaged one.
    // Parsing runs with exceptions off, so malformed text comes back as a discarded value that the
    // callers test for.
    const auto mapFile = resources.ResolvePath(FontLocator::kFontMapAsset);
    std::ifstream in(mapFile, std::ios::binary);
    missing = !in;
    if (missing) return nlohmann::json(nlohmann::json::value_t::discarded);
    std::ostringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The error_code overload keeps a path that cannot be examined from throwing; such a path counts
// as no file.
bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

// The first existing file of a candidate list; tried collects the others.
std::filesystem::path FirstExisting(const nlohmann::json& candidates, std::string& tried) {
    // A value that is not an array gives an empty path and adds nothing to tried, so a caller that
    // wants to report the wrong shape must check for it first.
    if (!candidates.is_array()) return {};
    for (const auto& candidate : candidates) {
        if (!candidate.is_string()) continue;
        const std::filesystem::path file = candidate.get<std::string>();
        if (IsFile(file)) return file;
        tried += (tried.empty() ? "" : ", ") + file.string();
    }
    return {};
}

std::string ListName() { return std::string("Font list '") + FontLocator::kFontMapAsset + "'"; }

} // namespace

// Checks the shape of the whole list, then maps the entries of "fonts". Faults in the other
// sections are noted and the mapping still goes on, because it needs nothing but "fonts".
std::vector<std::string> FontLocator::MapSystemFonts(ResourceLoader& resources) {
    std::vector<std::string> problems;
    bool missing = false;
    const auto root = ReadFontList(resources, missing);
    if (missing) return {}; // nothing to map: every font must then be shipped
    if (root.is_discarded() || !root.is_object() || !root.contains("fonts") || !root["fonts"].is_object())
        return {ListName() + ": expected an object with an object \"fonts\""};
    // Nothing is mapped from this section. It is checked here because FontFilesFor passes over a
    // section or a language that is not an object without a message.
    if (root.contains("languages")) {
        if (!root["languages"].is_object()) {
            problems.push_back(ListName() + ": \"languages\" must be an object of languages");
        } else {
            for (const auto& [language, fonts] : root["languages"].items()) {
                // An unknown language name is reported but its fonts are still checked, so one run
                // shows both kinds of fault.
                if (!ParseLanguage(language)) problems.push_back(ListName() + ": languages." + language + " is not a language name");
                if (!fonts.is_object()) {
                    problems.push_back(ListName() + ": languages." + language + " must be an object of fonts");
                    continue;
                }
                for (const auto& [name, candidates] : fonts.items())
                    if (!candidates.is_array())
                        problems.push_back(ListName() + ": languages." + language + "." + name + " must be a list of files");
            }
        }
    }
    if (root.contains("fallback") && !root["fallback"].is_array())
        problems.push_back(ListName() + ": \"fallback\" must be a list of files");
    if (root.contains("embolden") && !root["embolden"].is_array())
        problems.push_back(ListName() + ": \"embolden\" must be a list of files");

    for (const auto& [name, candidates] : root["fonts"].items()) {
        const std::string assetName = AssetUtility::GetUIFontAsset(name);
        // A name that already resolves to an existing file keeps it; its candidates are then not
        // even checked for shape.
        if (IsFile(resources.ResolvePath(assetName))) continue;
        if (!candidates.is_array()) {
            problems.push_back(ListName() + ": fonts." + name + " must be a list of files");
            continue;
        }
        std::string tried;
        // The first existing candidate wins, so the order in the list is the order of preference;
        // tried matters just for the message when none exists.
        const std::filesystem::path file = FirstExisting(candidates, tried);
        if (!file.empty()) resources.MapAsset(assetName, file);
        else problems.push_back("Font '" + name + "': none of its files exists (tried " + tried + ")");
    }
    return problems;
}

// Looks for the main file in falling order of preference: primary stays empty until a step finds a
// file, and each later step runs only while it is empty. The list is read from disk again on every
// call.
FontFileChoice FontLocator::FontFilesFor(const ResourceLoader& resources, const std::string& fontName, Language language) {
    FontFileChoice choice;
    bool missing = false;
    const auto root = ReadFontList(resources, missing);
    // An absent or damaged list merely switches off the steps that need it; files found through
    // the resource loader can still be chosen.
    const bool usable = !missing && !root.is_discarded() && root.is_object();
    const std::string languageName = LanguageName(language);

    std::filesystem::path primary =
        resources.ResolvePath(std::string(AssetUtility::LocalizationDir) + languageName + "/Fonts/" + fontName + ".TTF");
    // Emptied so that the steps below can take an empty primary to mean "not found yet".
    if (!IsFile(primary)) primary.clear();
    if (primary.empty() && usable && root.contains("languages") && root["languages"].is_object() &&
        root["languages"].contains(languageName) && root["languages"][languageName].is_object() &&
        root["languages"][languageName].contains(fontName)) {
        std::string tried;
        primary = FirstExisting(root["languages"][languageName][fontName], tried);
        // Not final: primary is still empty, so the general steps below get their turn.
        if (primary.empty())
            choice.Problems.push_back("Font '" + fontName + "' for " + languageName + ": none of its files exists (tried " +
                                      tried + "); its general file is used");
    }
    std::string tried;
    if (primary.empty()) {
        const auto own = resources.ResolvePath(AssetUtility::GetUIFontAsset(fontName));
        // When this file does not exist its path opens the list of tried files, so the message
        // further down names it before the candidates.
        if (IsFile(own)) primary = own;
        else tried = own.string();
    }
    if (primary.empty() && usable && root.contains("fonts") && root["fonts"].is_object() && root["fonts"].contains(fontName)) {
        std::string listed;
        primary = FirstExisting(root["fonts"][fontName], listed);
        // Candidates skipped before a hit land here too, but tried is shown only if primary is
        // still empty.
        if (!listed.empty()) tried += ", " + listed;
    }
    if (primary.empty()) {
        choice.Problems.push_back("Font '" + fontName + "': no file found for " + languageName + " (tried " + tried + ")");
        return choice;
    }
    choice.Files.push_back(primary);
    if (usable && root.contains("fallback") && root["fallback"].is_array()) {
        for (const auto& candidate : root["fallback"]) {
            if (!candidate.is_string()) continue;
            const std::filesystem::path file = candidate.get<std::string>();
            // Paths are compared as written, so a fallback that is also the main font is added
            // once, while two spellings of one file would count as two.
            if (IsFile(file) && std::find(choice.Files.begin(), choice.Files.end(), file) == choice.Files.end())
                choice.Files.push_back(file);
        }
    }
    // Must follow the fallback step, since it picks from the finished Files. No existence check is
    // needed here: a path that matches an entry of Files has passed one already.
    if (usable && root.contains("embolden") && root["embolden"].is_array()) {
        for (const auto& candidate : root["embolden"]) {
            if (!candidate.is_string()) continue;
            const std::filesystem::path file = candidate.get<std::string>();
            if (std::find(choice.Files.begin(), choice.Files.end(), file) != choice.Files.end()) choice.Embolden.push_back(file);
        }
    }
    return choice;
}

} // namespace Vedevuz
