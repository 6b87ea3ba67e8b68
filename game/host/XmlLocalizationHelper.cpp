// Parsing dictionary XML into the localisation manager's store.
#include "game/host/XmlLocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "game/base/GameEntry.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace Vedevuz {

namespace {

// 1-based line of a byte offset into the text.
long LineOf(const std::string& text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + std::count(text.begin(), end, '\n');
}

// "dictionary "Default" (English)" or "dictionary (English)".
std::string DictionaryLabel(const std::string& dictionaryName, const std::string& language) {
    std::string label = "dictionary";
    if (!dictionaryName.empty()) label += " \"" + dictionaryName + "\"";
    label += " (" + language + ")";
    return label;
}

std::size_t AttributeCount(const pugi::xml_node& node) {
    return static_cast<std::size_t>(std::distance(node.attributes_begin(), node.attributes_end()));
}

} // namespace

bool XmlLocalizationHelper::ParseDictionary(const std::string& text, void*, const std::string& dictionaryName) {
    LocalizationManager& localization = GameEntry::Localization();
    // This name is compared exactly, including case, with each "Language" attribute below.
    const std::string language = LanguageName(localization.GetLanguage());
    const std::string label = DictionaryLabel(dictionaryName, language);

    pugi::xml_document document;
    // load_buffer parses its own copy, so text stays unchanged and the offsets pugixml reports can
    // still be turned into line numbers with it.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log::Error("Localization " + label + ": XML error at line " + std::to_string(LineOf(text, parsed.offset)) + ": " +
                   parsed.description());
        return false;
    }
    const pugi::xml_node root = document.child("Dictionaries");
    if (!root) {
        Log::Error("Localization " + label + ": the root element is not \"Dictionaries\"");
        return false;
    }

    // Every dictionary says its language and every String its key, in every language of the
    // file, so that a slip shows whichever language is played.
    for (const pugi::xml_node& dictionary : root.children("Dictionary")) {
        const pugi::xml_attribute dictionaryLanguage = dictionary.attribute("Language");
        // A missing attribute and an empty one are both refused, since an empty language could not
        // tell which dictionary this is.
        if (!dictionaryLanguage || *dictionaryLanguage.value() == '\0') {
            Log::Error("Localization " + label + ": line " + std::to_string(LineOf(text, dictionary.offset_debug())) +
                       ": a Dictionary element lacks the attribute \"Language\"");
            return false;
        }
        // This check runs through the whole file before the loop below adds anything, so a failure
        // here leaves the store untouched.
        for (const pugi::xml_node& entry : dictionary.children("String")) {
            if (!entry.attribute("Key")) {
                Log::Error("Localization " + label + ": line " + std::to_string(LineOf(text, entry.offset_debug())) +
                           ": a String element lacks the attribute \"Key\"");
                return false;
            }
        }
    }

    // There is no break after a match, so several dictionaries of the current language are all
    // read. When none matches, nothing is added and the result is still true.
    for (const pugi::xml_node& dictionary : root.children("Dictionary")) {
        if (language != dictionary.attribute("Language").value()) continue;
        for (const pugi::xml_node& entry : dictionary.children()) {
            // children() also yields comments and text nodes, which are passed over here along
            // with elements of other names.
            if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "String") continue;
            // A key without a value is skipped.
            if (AttributeCount(entry) < 2) continue;
            const pugi::xml_attribute key = entry.attribute("Key");
            const pugi::xml_attribute value = entry.attribute("Value");
            if (!key || !value) {
                Log::Error("Localization " + label + ": line " +
                           std::to_string(LineOf(text, entry.offset_debug())) +
                           ": a String element lacks the attribute \"" + (key ? "Value" : "Key") + "\"");
                return false;
            }
            // An empty "Value" still counts as present and is added as an empty text. On a refused
            // key, the strings added before it stay in the store, as nothing here takes them back.
            if (!localization.AddRawString(key.value(), value.value())) {
                Log::Error("Localization " + label + ": the key \"" + key.value() +
                           "\" is already held; the rest of the dictionary is not added");
                return false;
            }
        }
    }
    return true;
}

} // namespace Vedevuz
