/*
 * Builds full asset names by joining a directory constant, the short name and an ending. Most
 * functions go through Join; the dictionary and font functions also insert a folder named after
 * the language the localization service reports at the time of the call, so those two need a bound
 * GameEntry. The name is neither checked nor altered: one passed with its ending gets the ending
 * twice.
 */
#include "game/base/AssetUtility.h"

#include "game/base/GameEntry.h"

namespace Vedevuz::AssetUtility {

namespace {
// Reserves the exact total length first, so the three appends never have to grow the string again.
std::string Join(std::string_view dir, std::string_view name, std::string_view ending) {
    std::string result;
    result.reserve(dir.size() + name.size() + ending.size());
    result.append(dir).append(name).append(ending);
    return result;
}
// Read anew on each call, so a name built before a change of language still points into the old
// language's folder.
std::string CurrentLanguageName() {
    return LanguageName(GameEntry::Localization().GetLanguage());
}
} // namespace

std::string GetConfigAsset(std::string_view name) { return Join(ConfigDir, name, ".txt"); }
std::string GetDataTableAsset(std::string_view name) { return Join(DataTableDir, name, ".txt"); }
std::string GetSceneAsset(std::string_view name) { return Join(ScenesDir, name, SceneExtension); }
std::string GetMusicAsset(std::string_view name) { return Join(MusicDir, name, ".mp3"); }
std::string GetSoundAsset(std::string_view name) { return Join(SoundsDir, name, ".mp3"); }
std::string GetEntityAsset(std::string_view name) { return Join(EntitiesDir, name, PrefabExtension); }
std::string GetUIFormAsset(std::string_view name) { return Join(UIFormsDir, name, PrefabExtension); }
std::string GetUIItemAsset(std::string_view name) { return Join(UIItemsDir, name, PrefabExtension); }
std::string GetTextureAsset(std::string_view name) { return Join(TextureDir, name, ".png"); }
std::string GetBurgerPartAsset(std::string_view name) { return Join(BurgerPartDir, name, ".png"); }
std::string GetPackageAsset(std::string_view name) { return Join(PackageDir, name, ".png"); }
std::string GetFlagAsset(std::string_view name) { return Join(FlagDir, name, ".png"); }
std::string GetConveyorAsset(std::string_view name) { return Join(ConveyorDir, name, ".png"); }
std::string GetGeneralUIAsset(std::string_view name) { return Join(UIGeneralUIDir, name, ".png"); }
std::string GetConveyorMaterialAsset(std::string_view name) { return Join(ConveyorMaterialDir, name, ".mat"); }

std::string GetDictionaryAsset(std::string_view name) {
    return std::string(LocalizationDir) + CurrentLanguageName() + "/Dictionaries/" + std::string(name) + ".xml";
}
std::string GetFontAsset(std::string_view name) {
    return std::string(LocalizationDir) + CurrentLanguageName() + "/Fonts/" + std::string(name) + ".TTF";
}
// Unlike GetFontAsset it has no language folder, so every language gets the same name and
// GameEntry is not needed.
std::string GetUIFontAsset(std::string_view name) {
    return std::string(UIDir) + "UIFonts/" + std::string(name) + ".TTF";
}

} // namespace Vedevuz::AssetUtility
