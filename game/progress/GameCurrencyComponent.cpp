// The currency component: every change of a balance runs the balance operation here.
#include "game/progress/GameCurrencyComponent.h"

namespace Vedevuz {

// The coin and diamond particle effects of the bar play after AddCoins / AddDiamonds once the
// bar exists.
void GameCurrencyComponent::AddCoins(int coins) {
    m_Balance.OperateCurrency(this, CurrencyType::Coin, CurrencyBalance::Operate::Increasing, coins);
}

void GameCurrencyComponent::ReduceCoins(int coins) {
    m_Balance.OperateCurrency(this, CurrencyType::Coin, CurrencyBalance::Operate::Reducing, coins);
}

void GameCurrencyComponent::AddDiamonds(int diamonds) {
    m_Balance.OperateCurrency(this, CurrencyType::Diamond, CurrencyBalance::Operate::Increasing, diamonds);
}

void GameCurrencyComponent::ReduceDiamonds(int diamonds) {
    m_Balance.OperateCurrency(this, CurrencyType::Diamond, CurrencyBalance::Operate::Reducing, diamonds);
}

} // namespace Vedevuz
