// Loading and handing out the conveyor art.
#include "game/kitchen/ConveyorHelper.h"

#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRConveyor.h"
#include "game/data/DRScene.h"
#include "game/progress/PersistentDataComponent.h"

namespace Vedevuz {

// Loads conveyor art through callbacks and keeps it in static state that the getters read. Three
// loads run separately: the belt materials, the sprites of the decoration in use, stored by key,
// and the desk belt, which needs both a sprite and a texture. The getters give null for a sprite
// or material that has not arrived. LoadMaterials has to have delivered the desk material before
// LoadDeskConveyor is called, because that call otherwise returns without reporting to its
// callback.
void ConveyorHelper::LoadMaterials(MaterialLoaded loaded, MaterialFailed failed) {
    struct Slot {
        const char* Name;
        std::shared_ptr<Asset>* Target;
    };
    for (const Slot& slot : {Slot{HorizontalBeltMaterialName, &s_HBeltMaterial}, Slot{VerticalBeltMaterialName, &s_VBeltMaterial},
                             Slot{DeskBeltMaterialName, &s_DeskBeltMaterial}}) {
        LoadAssetCallbacks callbacks;
        // The callbacks hold copies of the name and of the static's address, not the slot, which
        // is gone once the loop ends while a load may finish later.
        const std::string name = slot.Name;
        std::shared_ptr<Asset>* target = slot.Target;
        // The asset is stored as it came; the casts at each use decide whether it is a Material.
        callbacks.Success = [loaded, name, target](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                                   void*) {
            *target = asset;
            if (loaded) loaded(name);
        };
        callbacks.Failure = [failed, name](const std::string& assetName, LoadResourceStatus, const std::string& error,
                                           void*) {
            if (failed) failed(name, assetName + ": " + error);
        };
        GameEntry::Resource().LoadAsset(AssetUtility::GetConveyorMaterialAsset(name), Constant::AssetPriority::BeltAsset,
                                        std::move(callbacks));
    }
}

std::shared_ptr<Sprite> ConveyorHelper::GetSprite(const std::string& key) {
    // A lookup with find adds nothing to the map, whereas operator[] would leave a null entry for
    // a missing key.
    const auto found = m_ConveyorSprites.find(key);
    return found == m_ConveyorSprites.end() ? nullptr : found->second;
}

std::shared_ptr<Sprite> ConveyorHelper::GetBelt(ConveyorDirection direction) {
    switch (direction) {
    case ConveyorDirection::DownToUp:
    case ConveyorDirection::UpToDown: return VBelt();
    case ConveyorDirection::LeftToRight:
    case ConveyorDirection::RightToLeft: return HBelt();
    }
    return nullptr;
}

// Hands out the shared material itself, not a copy. The texture is set again on every call, so a
// belt shown after a change of decoration gets the new picture; while the belt sprite is missing,
// the material keeps the texture it had.
std::shared_ptr<Material> ConveyorHelper::GetBeltMateril(ConveyorDirection direction) {
    std::shared_ptr<Material> material;
    std::shared_ptr<Sprite> belt;
    switch (direction) {
    case ConveyorDirection::DownToUp:
    case ConveyorDirection::UpToDown:
        material = std::dynamic_pointer_cast<Material>(s_VBeltMaterial);
        belt = VBelt();
        break;
    case ConveyorDirection::LeftToRight:
    case ConveyorDirection::RightToLeft:
        material = std::dynamic_pointer_cast<Material>(s_HBeltMaterial);
        belt = HBelt();
        break;
    default: return nullptr;
    }
    if (material != nullptr && belt != nullptr) material->SetMainTexture(belt->Texture());
    return material;
}

std::shared_ptr<Sprite> ConveyorHelper::GetBeltSide(SidePosition position) {
    switch (position) {
    case SidePosition::Left: return HLeft();
    case SidePosition::Right: return HRight();
    case SidePosition::Top: return VTop();
    case SidePosition::Bottom: return VBottom();
    case SidePosition::Unknown: break;
    }
    return nullptr;
}

void ConveyorHelper::LoadConveyor() {
    if (!GameEntry::IsBound()) return;
    const int id = GameEntry::PersistentData().GetUsedDecoration(DecorationType::Conveyor);
    // The id is compared so that repeated calls do not load the same art again. A failed sprite
    // sets the cached id to -1, which makes this test pass next time.
    if (id != m_CachedConveyorId) LoadAssets(id);
}

void ConveyorHelper::ChangeConveyor(int conveyorId) {
    if (!GameEntry::IsBound()) return;
    // The choice is stored before the cache test, so it is recorded even when no load is needed.
    GameEntry::PersistentData().SetUsedDecoration(DecorationType::Conveyor, conveyorId);
    if (conveyorId != m_CachedConveyorId) LoadAssets(conveyorId);
}

void ConveyorHelper::LoadAssets(int conveyorId) {
    // Set before the loads are requested, so another LoadConveyor for the same id does not request
    // everything a second time while they are pending.
    m_CachedConveyorId = conveyorId;
    if (!GameEntry::IsBound()) return;
    const auto* table = GameEntry::DataTable().GetDataTable<DRConveyor>();
    const DRConveyor* row = table == nullptr ? nullptr : table->GetDataRow(conveyorId);
    if (row == nullptr) return;

    using namespace Constant::AssetPriority;
    struct Piece {
        const char* Key;
        const std::string& Name;
        int Priority;
    };
    const Piece pieces[] = {
        {kHBackground, row->HBackgroundImage(), ConveyorAsset}, {kHBelt, row->HBeltImageName(), BeltAsset},
        {kHLeft, row->HLeftImageName(), BeltSideAsset},         {kHRight, row->HRightImageName(), BeltSideAsset},
        {kGear, row->HGearImageName(), GearAsset},              {kVBelt, row->VBeltImageName(), BeltAsset},
        {kVTop, row->VTopImageName(), BeltSideAsset},           {kVBottom, row->VBottomImageName(), BeltSideAsset},
    };
    // The map is not cleared first: each sprite of the former decoration stays available until its
    // replacement arrives under the same key.
    for (const Piece& piece : pieces) {
        const std::string key = piece.Key;
        LoadAssetCallbacks callbacks;
        callbacks.Success = [key](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
            OnSpriteLoaded(key, asset);
        };
        callbacks.Failure = [key](const std::string&, LoadResourceStatus, const std::string&, void*) { OnSpriteFailed(key); };
        GameEntry::Resource().LoadAsset(AssetUtility::GetConveyorAsset(piece.Name), piece.Priority, std::move(callbacks));
    }
}

void ConveyorHelper::OnSpriteLoaded(const std::string& key, const std::shared_ptr<Asset>& asset) {
    // An asset of another type leaves the entry for this key as it was.
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) m_ConveyorSprites[key] = std::move(sprite);
}

void ConveyorHelper::OnSpriteFailed(const std::string& /*key*/) {
    // The next LoadConveyor asks for the decoration again.
    m_CachedConveyorId = -1;
}

void ConveyorHelper::LoadDeskConveyor(const DRScene& scene, DeskConveyorLoaded callback) {
    if (std::dynamic_pointer_cast<Material>(s_DeskBeltMaterial) == nullptr || !GameEntry::IsBound()) return;
    // An empty callback does not replace one that is still waiting from an earlier call.
    if (callback) m_DeskConveyorLoadCallback = std::move(callback);
    m_IsDeskConveyorLoadSuccess = false;
    m_IsDeskConveyorMaterialLoadSuccess = false;
    // Each call takes a new number, and its replies carry it. If a second call raises it from 1 to
    // 2, late replies marked 1 no longer touch the flags or the count.
    const long long generation = ++s_DeskGeneration;
    // Set before either request, so the count is right even if a load answers inside LoadAsset.
    s_DeskPendingCount = 2;

    LoadAssetCallbacks sprite;
    sprite.Success = [generation](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        OnSpriteLoaded(kDeskBelt, asset);
        if (generation != s_DeskGeneration) return;
        m_IsDeskConveyorLoadSuccess = std::dynamic_pointer_cast<Sprite>(asset) != nullptr;
        DeskCompletionStep(generation);
    };
    sprite.Failure = [generation](const std::string&, LoadResourceStatus, const std::string&, void*) {
        OnSpriteFailed(kDeskBelt);
        if (generation != s_DeskGeneration) return;
        m_IsDeskConveyorLoadSuccess = false;
        DeskCompletionStep(generation);
    };
    GameEntry::Resource().LoadAsset(AssetUtility::GetConveyorAsset(scene.DeskConveyorImage()),
                                    Constant::AssetPriority::BeltAsset, std::move(sprite));

    LoadAssetCallbacks texture;
    texture.Success = [generation](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        // Tested before the material is touched, because that material is shared and a reply from
        // an older request would put the former scene's texture on it.
        if (generation != s_DeskGeneration) return;
        const auto picture = std::dynamic_pointer_cast<Sprite>(asset);
        if (auto material = std::dynamic_pointer_cast<Material>(s_DeskBeltMaterial))
            material->SetMainTexture(picture != nullptr ? picture->Texture() : std::string());
        m_IsDeskConveyorMaterialLoadSuccess = picture != nullptr;
        DeskCompletionStep(generation);
    };
    texture.Failure = [generation](const std::string&, LoadResourceStatus, const std::string&, void*) {
        if (generation != s_DeskGeneration) return;
        m_IsDeskConveyorMaterialLoadSuccess = false;
        DeskCompletionStep(generation);
    };
    GameEntry::Resource().LoadAsset(AssetUtility::GetConveyorAsset(scene.DeskConveyorMaterialImage()),
                                    Constant::AssetPriority::BeltAsset, std::move(texture));
}

// Runs once for each reply, whether success or failure. The first takes the count from 2 to 1 and
// returns; the second takes it to 0 and reports. The generation is tested first, so a stale reply
// does not lower the count.
void ConveyorHelper::DeskCompletionStep(long long generation) {
    // The callback waits for both the sprite and the texture: reporting at the first of the two
    // would always report a failure.
    if (generation != s_DeskGeneration || --s_DeskPendingCount > 0) return;
    if (!m_DeskConveyorLoadCallback) return;
    // Moved out and cleared before the call, so a callback that starts another desk load can
    // register a new one without having it wiped afterwards.
    DeskConveyorLoaded callback = std::move(m_DeskConveyorLoadCallback);
    m_DeskConveyorLoadCallback = nullptr;
    // True only when both parts arrived as sprites; one failure is enough for false.
    callback(m_IsDeskConveyorLoadSuccess && m_IsDeskConveyorMaterialLoadSuccess);
}

void ConveyorHelper::Reset() {
    s_HBeltMaterial.reset();
    s_VBeltMaterial.reset();
    s_DeskBeltMaterial.reset();
    m_CachedConveyorId = -1;
    m_ConveyorSprites.clear();
    m_DeskConveyorLoadCallback = nullptr;
    m_IsDeskConveyorLoadSuccess = false;
    m_IsDeskConveyorMaterialLoadSuccess = false;
    s_DeskPendingCount = 0;
    // Raised rather than set back to zero: pending desk replies become stale, and no later load
    // can be given a number that an old reply still carries.
    ++s_DeskGeneration;
}

} // namespace Vedevuz
