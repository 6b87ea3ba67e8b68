// Event record: a balance operation of coins or diamonds has started (fired on every one).
#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/base/DataEnums.h"

namespace Vedevuz {

class CurrencyOperateEventArgs final : public GameEventBase<CurrencyOperateEventArgs> {
public:
    Vedevuz::CurrencyType CurrencyType = Vedevuz::CurrencyType::Coin;
};

} // namespace Vedevuz
