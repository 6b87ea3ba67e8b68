// Prefab texts with the game's component kinds: any input is either a prefab that builds an
// object tree or refused with an error naming the asset.
#include "FuzzSupport.h"
#include "engine/prefab/Prefab.h"
#include "engine/prefab/PrefabComponentRegistry.h"
#include "game/ui/GamePrefabComponents.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    const PrefabComponentRegistry registry = GamePrefabComponents::CreateRegistry();
    std::string error;
    const auto prefab = PrefabAsset::Parse("Assets/Game/Fuzz.prefab", Fuzz::Text(data, size), registry, error);
    if (!prefab) {
        if (error.find("Assets/Game/Fuzz.prefab") == std::string::npos) std::abort();
        return 0;
    }
    const auto tree = prefab->Instantiate();
    if (!tree) std::abort();
    return 0;
}
