// The localisation manager: language names, the dictionary string store and dictionary loads.
#include "framework/localization/LocalizationManager.h"

#include "framework/event/FrameworkEvents.h"

#include <array>
#include <memory>
#include <utility>

namespace Vedevuz {

namespace {

// One table serves both directions, so LanguageName and ParseLanguage cannot disagree. The array
// size is written out: a new Language needs a row here and a larger count. A count above the
// number of rows would leave entries with a null name, which ParseLanguage would then compare
// against.
constexpr std::array<std::pair<Language, const char*>, 9> kLanguageNames{{
    {Language::Unspecified, "Unspecified"},
    {Language::English, "English"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::Korean, "Korean"},
    {Language::Japanese, "Japanese"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Spanish, "Spanish"},
}};

} // namespace

const char* LanguageName(Language language) {
    for (const auto& [value, name] : kLanguageNames)
        if (value == language) return name;
    // Reached only by a value with no row in the table, such as an integer cast to Language; the
    // result is never null.
    return "Unspecified";
}

// The match is exact and case-sensitive: "English" is found, "english" gives nullopt.
// "Unspecified" is a known name and gives Language::Unspecified, not nullopt.
std::optional<Language> ParseLanguage(const std::string& name) {
    for (const auto& [value, text] : kLanguageNames)
        if (name == text) return value;
    return std::nullopt;
}

bool LocalizationManager::ParseDictionary(const std::string& text, void* userData) {
    if (!m_Parser) return false;
    return m_Parser(text, userData);
}

bool LocalizationManager::AddRawString(const std::string& key, const std::string& value) {
    // emplace leaves a held key alone: with "Title" stored as "A", adding "Title" as "B" returns
    // false and "A" stays.
    return m_Strings.emplace(key, value).second;
}

// Returns a copy, so the result stays valid after the key is removed or the store swapped. A
// stored empty string comes back as an empty string, distinct from nullopt.
std::optional<std::string> LocalizationManager::GetRawString(const std::string& key) const {
    auto it = m_Strings.find(key);
    if (it == m_Strings.end()) return std::nullopt;
    return it->second;
}

void LocalizationManager::LoadDictionary(const std::string& dictionaryName, const std::string& assetName, int priority,
                                         void* userData) {
    LoadAssetCallbacks callbacks;
    // The callback keeps its own copy of the name, since the caller's reference may be gone when
    // it runs, and reaches this manager through a plain pointer. m_Parser is read when the asset
    // arrives, so a parser set after the request still counts.
    callbacks.Success = [this, dictionaryName](const std::string& asset, const std::shared_ptr<Asset>& loaded,
                                               float duration, void* ud) {
        // A null asset also casts to null, so it takes the same failure branch as an asset of
        // another kind.
        const auto* text = dynamic_cast<const TextAsset*>(loaded.get());
        if (text == nullptr) {
            Report(false, dictionaryName, asset, "the asset is not a text", ud, duration);
        } else if (!m_Parser) {
            Report(false, dictionaryName, asset, "no dictionary parser", ud, duration);
        } else if (!m_Parser(text->Text(), ud)) {
            Report(false, dictionaryName, asset,
                   "the dictionary parser refused the text (malformed, a missing Language or Key, or a key already "
                   "held; said just before)",
                   ud, duration);
        } else {
            Report(true, dictionaryName, asset, {}, ud, duration);
        }
    };
    // The failure callback is given no duration, so the record carries 0.
    callbacks.Failure = [this, dictionaryName](const std::string& asset, LoadResourceStatus, const std::string& error,
                                               void* ud) { Report(false, dictionaryName, asset, error, ud, 0.0f); };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks), userData);
}

void LocalizationManager::Report(bool success, const std::string& dictionaryName, const std::string& assetName,
                                 const std::string& error, void* userData, float duration) {
    if (success) {
        // Fire only queues the record, so handlers run from a later EventPool::Update and not
        // inside the loader's callback.
        m_Events.Fire(this, AcquireLoadResult<LoadDictionarySuccessEventArgs>(m_Events, dictionaryName, assetName, {},
                                                                                userData, duration));
        return;
    }
    m_Events.Fire(this, AcquireLoadResult<LoadDictionaryFailureEventArgs>(
                            m_Events, dictionaryName, assetName, "Dictionary '" + dictionaryName + "' (" + assetName + "): " + error,
                            userData, duration));
}

} // namespace Vedevuz
