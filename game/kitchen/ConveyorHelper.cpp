#include "game/kitchen/ConveyorHelper.h"

#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Vedevuz {

void ConveyorHelper::LoadMaterials(MaterialLoaded loaded, MaterialFailed failed) {
    struct Slot {
        const char* Name;
        std::shared_ptr<Asset>* Target;
    };
    for (const Slot& slot : {Slot{"HorizontalBelt", &s_HBeltMaterial}, Slot{"VerticalBelt", &s_VBeltMaterial},
                             Slot{"DeskConveyor", &s_DeskBeltMaterial}}) {
        LoadAssetCallbacks callbacks;
        const std::string name = slot.Name;
        std::shared_ptr<Asset>* target = slot.Target;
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

void ConveyorHelper::Reset() {
    s_HBeltMaterial.reset();
    s_VBeltMaterial.reset();
    s_DeskBeltMaterial.reset();
}

} // namespace Vedevuz
