// The game's dictionary parser: reads a dictionary XML text and adds the strings of the current
// language to the localisation manager's store.
#pragma once

#include <string>

namespace Vedevuz {

class XmlLocalizationHelper {
public:
    // Root "Dictionaries"; of its "Dictionary" elements only the one whose "Language" is the
    // current language is read; its "String" elements with at least two attributes add
    // ("Key", "Value"), others are skipped. Stops with false at the first key the store already
    // holds, at a malformed text or at a "String" without "Key" or "Value" (each logged with
    // what was wrong, where, and dictionaryName when given). True when every string was added.
    static bool ParseDictionary(const std::string& text, void* userData, const std::string& dictionaryName = {});
};

} // namespace Vedevuz
