// Asset names under "Assets/Game/": directories and the functions that build a full asset name
// from a short one ("{0}{1}" + extension).
#pragma once

#include <string>
#include <string_view>

namespace Vedevuz::AssetUtility {

// The directories below repeat this root in full, so changing it here moves none of them. Each
// ends in a slash because the short name is appended directly.
inline constexpr const char* RootDir = "Assets/Game/";
inline constexpr const char* ConfigDir = "Assets/Game/Configs/";
inline constexpr const char* DataTableDir = "Assets/Game/DataTables/";
// Not a complete directory for an asset: the language name and a Dictionaries or Fonts folder come
// between it and the short name.
inline constexpr const char* LocalizationDir = "Assets/Game/Localization/";
inline constexpr const char* ScenesDir = "Assets/Game/Scenes/";
inline constexpr const char* MusicDir = "Assets/Game/Musics/";
inline constexpr const char* SoundsDir = "Assets/Game/Sounds/";
inline constexpr const char* EntitiesDir = "Assets/Game/Entities/";
inline constexpr const char* TextureDir = "Assets/Game/Textures/";
inline constexpr const char* MaterialDir = "Assets/Game/Materials/";
// This folder, PackageDir and FlagDir lie inside TextureDir, so GetTextureAsset("Item/Flag/x") and
// GetFlagAsset("x") give the same name.
inline constexpr const char* BurgerPartDir = "Assets/Game/Textures/Item/Burger/";
inline constexpr const char* PackageDir = "Assets/Game/Textures/Item/Package/";
inline constexpr const char* FlagDir = "Assets/Game/Textures/Item/Flag/";
inline constexpr const char* ConveyorDir = "Assets/Game/Textures/Conveyor/";
inline constexpr const char* ConveyorMaterialDir = "Assets/Game/Materials/Conveyor/";
inline constexpr const char* UIDir = "Assets/Game/UI/";
inline constexpr const char* UIFormsDir = "Assets/Game/UI/UIForms/";
inline constexpr const char* UIItemsDir = "Assets/Game/UI/UIItems/";
inline constexpr const char* UIResourceDir = "Assets/Game/UI/UIResource/";
inline constexpr const char* UIGeneralUIDir = "Assets/Game/UI/UIResource/GeneralUI/";

// The engine's file endings of stages and object templates (prefabs).
inline constexpr const char* SceneExtension = ".stage";
// Shared by entities, UI forms and UI items, whose asset names differ only in the directory.
inline constexpr const char* PrefabExtension = ".prefab";

// Like the functions after it, takes the name without directory or ending: "Main" gives
// "Assets/Game/Configs/Main.txt".
std::string GetConfigAsset(std::string_view name);
std::string GetDataTableAsset(std::string_view name);
std::string GetSceneAsset(std::string_view name);
std::string GetMusicAsset(std::string_view name);
// Sounds and music both end in ".mp3"; only the directory tells them apart, so a music name passed
// here gives a different asset.
std::string GetSoundAsset(std::string_view name);
std::string GetEntityAsset(std::string_view name);
std::string GetUIFormAsset(std::string_view name);
std::string GetUIItemAsset(std::string_view name);
std::string GetTextureAsset(std::string_view name);
std::string GetBurgerPartAsset(std::string_view name);
std::string GetPackageAsset(std::string_view name);
std::string GetFlagAsset(std::string_view name);
std::string GetConveyorAsset(std::string_view name);
std::string GetGeneralUIAsset(std::string_view name);
// Ends in ".mat" under Materials/Conveyor, while GetConveyorAsset gives a ".png" under
// Textures/Conveyor, so one short name can stand for both a picture and a material.
std::string GetConveyorMaterialAsset(std::string_view name);
// "Assets/Game/Localization/<current language>/Dictionaries/<name>.xml".
std::string GetDictionaryAsset(std::string_view name);
// "Assets/Game/Localization/<current language>/Fonts/<name>.TTF".
std::string GetFontAsset(std::string_view name);
// "Assets/Game/UI/UIFonts/<name>.TTF".
std::string GetUIFontAsset(std::string_view name);

} // namespace Vedevuz::AssetUtility
