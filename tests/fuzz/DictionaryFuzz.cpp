// Dictionary texts through the game's dictionary parser, read as each language: any input adds
// its strings or is refused (and logged); a refusal is never silent.
#include "FuzzSupport.h"
#include "framework/localization/LocalizationManager.h"
#include "game/base/GameEntry.h"
#include "game/host/XmlLocalizationHelper.h"
#include "game/shell/GameContext.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace Vedevuz;

// The running game whose localisation manager the parser fills, made for the first input.
GameContext& Context() {
    static const Fuzz::TempFolder assets;
    static const std::unique_ptr<GameContext> context = [] {
        GameContextOptions options;
        options.AssetRoot = assets.Path();
        return std::make_unique<GameContext>(std::move(options));
    }();
    return *context;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    Context();
    LocalizationManager& localization = GameEntry::Localization();
    const std::string text = Fuzz::Text(data, size);
    int errors = 0;
    const ScopedLogSink sink([&errors](LogLevel level, const std::string&) { errors += level >= LogLevel::Error ? 1 : 0; });
    for (const Language language : {Language::English, Language::ChineseSimplified}) {
        localization.RemoveAllRawStrings();
        localization.SetLanguage(language);
        errors = 0;
        if (!XmlLocalizationHelper::ParseDictionary(text, nullptr, "Fuzz") && errors == 0) std::abort();
    }
    localization.RemoveAllRawStrings();
    return 0;
}
