// The currency component: the one path through which coin and diamond balances change.
// Each operation stores the new balance at once, fires CurrencyOperateEventArgs and plays the
// coin or diamond sound when the balance rose; the currency bar then counts its shown number
// towards the stored one.
#pragma once

#include "game/progress/CurrencyBalance.h"

namespace Vedevuz {

class GameCurrencyComponent {
public:
    GameCurrencyComponent() = default;

    void AddCoins(int coins);
    void ReduceCoins(int coins);
    void AddDiamonds(int diamonds);
    void ReduceDiamonds(int diamonds);

    // The state of the running count animation (shown by the currency bar).
    CurrencyBalance& Balance() { return m_Balance; }

private:
    CurrencyBalance m_Balance;
};

} // namespace Vedevuz
