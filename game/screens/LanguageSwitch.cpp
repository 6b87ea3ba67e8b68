// The language switch: dictionary swap, stored choice, texts of everything open.
#include "game/screens/LanguageSwitch.h"

#include "engine/core/Log.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/trace/TraceRecorder.h"
#include "framework/ui/UIManager.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/host/LanguageSetting.h"
#include "game/kitchen/Entity.h"
#include "game/ui/UGuiForm.h"

#include <map>
#include <memory>
#include <string>

namespace Vedevuz {

namespace {

// Replaces the running game's dictionary, and only when the new one has parsed does it change what
// depends on it. Switch turns an unsupported language away at once and otherwise starts a load
// whose callbacks do the rest. TakeDictionary changes strings and language as a pair and restores
// both on refusal; variant, stored choice and open texts follow on success. Each outcome ends in
// Finish, which reports it to the caller.
constexpr const char* kDictionaryName = "Default";

// The dictionary asset of a language (AssetUtility names the current language's).
std::string DictionaryAsset(Language language) {
    return std::string(AssetUtility::LocalizationDir) + LanguageName(language) + "/Dictionaries/" + kDictionaryName + ".xml";
}

// onDone is empty by default, and calling an empty std::function would throw, hence the test.
void Finish(const std::function<void(bool)>& onDone, bool switched) {
    if (onDone) onDone(switched);
}

// Parses text as language's dictionary into an empty store; on refusal the old language and
// strings come back. True when the new strings stand.
bool TakeDictionary(Language language, const std::string& text) {
    LocalizationManager& localization = GameEntry::Localization();
    const Language old = localization.GetLanguage();
    std::map<std::string, std::string> strings;
    localization.SwapRawStrings(strings); // the store is empty; strings holds the old ones
    localization.SetLanguage(language);   // the parser reads the current language's part
    if (localization.ParseDictionary(text)) return true;
    // Swapping back also moves whatever the failed parse had stored into the local map, where it
    // is dropped on return.
    localization.SwapRawStrings(strings);
    localization.SetLanguage(old);
    return false;
}

} // namespace

void LanguageSwitch::Switch(Language language, std::function<void(bool)> onDone) {
    if (!LanguageSetting::IsSupported(language)) {
        Log::Error(std::string("Language switch: the game's texts do not exist in '") + LanguageName(language) + "'");
        Finish(onDone, false);
        return;
    }
    const std::string asset = DictionaryAsset(language);
    LoadAssetCallbacks callbacks;
    // language and onDone are captured by value, because the callback may run after Switch has
    // returned.
    callbacks.Success = [language, onDone](const std::string& assetName, const std::shared_ptr<Asset>& loaded, float, void*) {
        const auto* text = dynamic_cast<const TextAsset*>(loaded.get());
        // An asset of another type gives a null text and is refused before the store is touched.
        if (text == nullptr || !TakeDictionary(language, text->Text())) {
            // TakeDictionary has restored the old language by now, so GetLanguage names the one
            // the game stays in.
            Log::Error(std::string("Language switch to ") + LanguageName(language) + ": the dictionary '" + assetName +
                       "' was refused; the game stays in " + LanguageName(GameEntry::Localization().GetLanguage()));
            Finish(onDone, false);
            return;
        }
        if (!GameEntry::Base().EditorResourceMode())
            GameEntry::Resource().SetCurrentVariant(LanguageSetting::ResourceVariant(language));
        // Stored only after the dictionary has been accepted, so a failed switch never changes the
        // saved choice.
        LanguageSetting::Store(language);
        // Has to follow the swap, since the open texts are read again in the current language.
        RelocalizeOpenTexts();
        Log::Info(std::string("Language switched to ") + LanguageName(language));
        if (TraceRecorder& trace = GameEntry::Trace(); trace.IsOpen())
            trace.Write("language_switch", {{"language", LanguageName(language)}});
        Finish(onDone, true);
    };
    callbacks.Failure = [language, onDone](const std::string& assetName, LoadResourceStatus, const std::string& error, void*) {
        Log::Error(std::string("Language switch to ") + LanguageName(language) + ": the dictionary '" + assetName +
                   "' cannot be read (" + error + "); the game stays in " +
                   LanguageName(GameEntry::Localization().GetLanguage()));
        Finish(onDone, false);
    };
    GameEntry::Resource().LoadAsset(asset, Constant::AssetPriority::DictionaryAsset, std::move(callbacks));
}

void LanguageSwitch::RelocalizeOpenTexts() {
    // Forms and entities not derived from the game's own base classes have no OnLanguageChanged
    // and are passed over.
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms())
        if (auto* gameForm = dynamic_cast<UGuiForm*>(form)) gameForm->OnLanguageChanged();
    for (EntityLogic* entity : GameEntry::Entity().GetAllLoadedEntities())
        if (auto* gameEntity = dynamic_cast<Entity*>(entity)) gameEntity->OnLanguageChanged();
}

} // namespace Vedevuz
