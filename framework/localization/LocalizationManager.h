// The localisation manager: the current language and a store of dictionary strings. The store
// refuses a key it already holds. Dictionary texts are parsed by a helper the game supplies.
#pragma once

#include "framework/event/EventPool.h"
#include "framework/resource/ResourceLoader.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Vedevuz {

enum class Language { Unspecified = 0, English, ChineseSimplified, ChineseTraditional, Korean, Japanese, French, German, Spanish };

// "English", "ChineseSimplified", ...; "Unspecified" for Unspecified.
const char* LanguageName(Language language);
// The language of a name spelt as LanguageName does; nullopt for an unknown name.
std::optional<Language> ParseLanguage(const std::string& name);

class LocalizationManager {
public:
    LocalizationManager(ResourceLoader& resources, EventPool& events) : m_Resources(resources), m_Events(events) {}

    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // The language the device reports.
    Language SystemLanguage() const { return m_SystemLanguage; }
    void SetSystemLanguage(Language language) { m_SystemLanguage = language; }

    // The parser of dictionary texts: adds the strings of the text through AddRawString and
    // returns whether all were added. Without one, every dictionary load fails.
    using DictionaryParser = std::function<bool(const std::string& text, void* userData)>;
    void SetDictionaryParser(DictionaryParser parser) { m_Parser = std::move(parser); }
    // Runs the parser on a text; false when there is no parser or it reports failure.
    bool ParseDictionary(const std::string& text, void* userData = nullptr);
    bool HasDictionaryParser() const { return static_cast<bool>(m_Parser); }

    // Reads the asset through the resource loader and hands its text to the parser; fires
    // LoadDictionarySuccessEventArgs or LoadDictionaryFailureEventArgs (queued) in a later update.
    // Name = dictionaryName; a failure's ErrorMessage names the dictionary and the asset.
    void LoadDictionary(const std::string& dictionaryName, const std::string& assetName, int priority, void* userData);

    // False (and nothing changes) when the key is already held.
    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const { return m_Strings.count(key) != 0; }
    // The stored value, or nullopt.
    std::optional<std::string> GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key) { return m_Strings.erase(key) != 0; }
    void RemoveAllRawStrings() { m_Strings.clear(); }
    // Exchanges the store's strings with strings (a language switch parses into an empty store
    // and gives the old strings back when the new dictionary is refused).
    void SwapRawStrings(std::map<std::string, std::string>& strings) { m_Strings.swap(strings); }
    std::size_t Count() const { return m_Strings.size(); }

private:
    void Report(bool success, const std::string& dictionaryName, const std::string& assetName, const std::string& error,
                void* userData, float duration);

    ResourceLoader& m_Resources;
    EventPool& m_Events;
    Language m_Language = Language::English;
    Language m_SystemLanguage = Language::English;
    DictionaryParser m_Parser;
    std::map<std::string, std::string> m_Strings;
};

} // namespace Vedevuz
