// The texts the host hands to the game: a purchase record and the seconds of a background
// bonus. A record is read or refused with a reason; seconds are positive or refused.
#include "FuzzSupport.h"
#include "game/host/SDKStatistics.h"
#include "game/ui/HBSDKManager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vedevuz;
    Fuzz::QuietLog();
    const std::string text = Fuzz::Text(data, size);
    std::string error;
    const auto purchase = PurchaseData::Parse(text, error);
    if (!purchase && error.empty()) std::abort();
    const auto seconds = HBSDKManager::ParseInterval(text);
    if (seconds && *seconds <= 0) std::abort();
    return 0;
}
