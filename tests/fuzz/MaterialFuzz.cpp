// Material texts: any input is either a material or refused with an error naming the asset.
#include "FuzzSupport.h"
#include "engine/render/Material.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    std::string error;
    const auto material = Material::Parse("Assets/Game/Fuzz.mat", Fuzz::Text(data, size), error);
    if (!material && error.find("Assets/Game/Fuzz.mat") == std::string::npos) std::abort();
    return 0;
}
