// Event record: the host's answer to a purchase. On success EventData is the purchase record
// as JSON; on failure it is the host's message.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <string>

namespace Vedevuz {

class ProductBoughtArgs final : public GameEventBase<ProductBoughtArgs> {
public:
    std::string EventData;
    bool Success = false;
};

} // namespace Vedevuz
