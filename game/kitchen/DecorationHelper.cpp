// Loading and switching the sprites of the cosmetic choices.
#include "game/kitchen/DecorationHelper.h"

#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/progress/PersistentDataComponent.h"

namespace Vedevuz {
namespace {

// Row lookup shared by every choice. A missing table and a missing row end the same way, in a null
// result and one error, so callers only test for null. For example, flag 7 without a row logs "The
// used flag 7 has no row in table 'Decoration'; its sprites are not loaded".
template <class T>
const T* FindRow(const char* table, const char* choice, int id) {
    const auto* rows = GameEntry::DataTable().GetDataTable<T>();
    const T* row = rows == nullptr ? nullptr : rows->GetDataRow(id);
    if (row == nullptr)
        Log::Error(std::string("The used ") + choice + " " + std::to_string(id) + " has no row in table '" + table +
                   "'; its sprites are not loaded");
    return row;
}

} // namespace

std::shared_ptr<Sprite> DecorationHelper::Cached(const std::string& key) {
    const auto found = m_CachedSprites.find(key);
    return found == m_CachedSprites.end() ? nullptr : found->second;
}

void DecorationHelper::Store(const std::string& key, std::shared_ptr<Sprite> sprite) {
    // A null sprite must not reach the map, since it would replace the sprite now in use.
    if (sprite != nullptr) m_CachedSprites[key] = std::move(sprite);
}

void DecorationHelper::Request(const std::string& key, const std::string& assetName) {
    LoadAssetCallbacks callbacks;
    // The key is captured by value because the callback can run after Request has returned.
    callbacks.Success = [key](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        // The cast gives null when the loaded asset is not a sprite, and Store then keeps the old
        // entry.
        Store(key, std::dynamic_pointer_cast<Sprite>(asset));
    };
    callbacks.Failure = [](const std::string&, LoadResourceStatus, const std::string&, void*) {};
    GameEntry::Resource().LoadAsset(assetName, Constant::AssetPriority::HamburgAsset, std::move(callbacks));
}

void DecorationHelper::LoadDecorations() {
    if (!GameEntry::IsBound()) return;
    PersistentDataComponent& player = GameEntry::PersistentData();
    // All three rows are looked up before any is tested, so each missing one gets its own error in
    // the log.
    const auto* style = FindRow<DRMaterail>("Materail", "burger style", player.GetUsedHamburgTop());
    const auto* flag = FindRow<DRDecoration>("Decoration", "flag", player.GetUsedDecoration(DecorationType::Flag));
    const auto* package =
        FindRow<DRDecoration>("Decoration", "package", player.GetUsedDecoration(DecorationType::Package));
    // One missing row stops all four requests, even those whose rows were found.
    if (style == nullptr || flag == nullptr || package == nullptr) return;

    // Each path is optional, and a choice without one leaves its cached sprite as it was.
    if (const auto top = style->GetImagePath()) Request(kHamburgTop, *top);
    if (const auto bottom = style->GetExtraImagePath()) Request(kHamburgBottom, *bottom);
    if (const auto path = flag->GetImagePath()) Request(kFlag, *path);
    if (const auto path = package->GetImagePath()) Request(kPackage, *path);
}

void DecorationHelper::ChangeHamburgTop(int id, std::shared_ptr<Sprite> sprite) {
    if (!GameEntry::IsBound()) return;
    GameEntry::PersistentData().SetUsedHamburgTop(id);
    // The top bun changes at once because the caller hands over its sprite. The bottom bun has to
    // be requested, so the previous one stays cached until that load succeeds.
    SetCachedHamburgTop(std::move(sprite));
    if (const auto* style = FindRow<DRMaterail>("Materail", "burger style", id))
        if (const auto bottom = style->GetExtraImagePath()) Request(kHamburgBottom, *bottom);
}

void DecorationHelper::ChangeFlag(int id, std::shared_ptr<Sprite> sprite) {
    if (!GameEntry::IsBound()) return;
    // The choice is saved even when the sprite is null; only the cache then keeps the earlier
    // flag.
    GameEntry::PersistentData().SetUsedDecoration(DecorationType::Flag, id);
    SetCachedFlag(std::move(sprite));
}

void DecorationHelper::ChangePackage(int id, std::shared_ptr<Sprite> sprite) {
    if (!GameEntry::IsBound()) return;
    GameEntry::PersistentData().SetUsedDecoration(DecorationType::Package, id);
    SetCachedPackage(std::move(sprite));
}

} // namespace Vedevuz
