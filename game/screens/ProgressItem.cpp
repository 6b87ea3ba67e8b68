// A target marker of the target board.
#include "game/screens/ProgressItem.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "framework/resource/ResourceLoader.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"

namespace Vedevuz {

// Switches a marker between its item and its claimed image and fills the item's picture from an
// asset load. The constructor looks the objects up once, and UpdateState skips whatever was not
// found. The picture comes through a callback that may run after the image is gone, so the
// callback tests the image's life token first.
ProgressItem::ProgressItem(GameObject& marker) : m_Object(&marker) {
    ImageClaimed = marker.FindIncludingInactive(kClaimedPath);
    ImageItem = marker.FindIncludingInactive(kItemPath);
    GameObject* content = marker.FindIncludingInactive(kItemContentPath);
    ImageItemContent = content != nullptr ? content->GetComponent<Image>() : nullptr;
    // ImageItemContent is null both when its object is missing and when that object has no Image,
    // so one message covers both cases.
    for (const auto& [found, path] : {std::pair{ImageClaimed != nullptr, kClaimedPath}, std::pair{ImageItem != nullptr, kItemPath},
                                      std::pair{ImageItemContent != nullptr, kItemContentPath}})
        if (!found) Log::Error(std::string("ProgressItem: the marker '") + marker.Name() + "' has no image at '" + path + "'");
}

void ProgressItem::UpdateState(int state, const std::optional<std::string>& assetPath) {
    if (ImageItem != nullptr) ImageItem->SetActive(state == 0);
    if (ImageClaimed != nullptr) ImageClaimed->SetActive(state != 0);
    // The active flags are already set here, so a call without a path still switches the marker.
    if (!assetPath || assetPath->empty() || ImageItemContent == nullptr) return;
    Image* image = ImageItemContent;
    std::weak_ptr<const char> life = image->LifeToken();
    LoadAssetCallbacks callbacks;
    callbacks.Success = [image, life](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        const auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
        if (sprite != nullptr && !life.expired()) image->SetSprite(*sprite);
    };
    callbacks.Failure = [](const std::string& name, LoadResourceStatus, const std::string& error, void*) {
        Log::Warning("ProgressItem: the reward picture '" + name + "' did not load: " + error);
    };
    GameEntry::Resource().LoadAsset(*assetPath, Constant::AssetPriority::UIFormAsset, std::move(callbacks));
}

} // namespace Vedevuz
