// The currency component: every change of a balance runs the balance operation here; the bar
// shows it.
#include "game/progress/GameCurrencyComponent.h"

#include "engine/core/Log.h"
#include "game/base/Constant.h"
#include "game/data/SoundExtension.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

// Routes each change of a coin or diamond balance into m_Balance and passes the visible side on to
// a currency bar that may not exist yet. Requests to show, hide or reorder the bar are stored
// first and then sent through NeedBar, which runs the loader once; SetCurrencyForm replays the
// stored requests on the bar that arrives. Bar guards each use of the raw bar pointer with the
// bar's life token, so a bar destroyed earlier is skipped, here too.
GameCurrencyComponent::~GameCurrencyComponent() {
    if (ICurrencyBar* bar = Bar()) bar->SetCurrency(nullptr);
}

ICurrencyBar* GameCurrencyComponent::Bar() const { return m_CurrencyFormLife.expired() ? nullptr : m_CurrencyForm; }

ICurrencyBar* GameCurrencyComponent::NeedBar() {
    if (m_CurrencyFormLoader) {
        // The loader is moved out and the member cleared before the call, because the loader may
        // call SetCurrencyForm, which resets that member. A nested Show then cannot start a second
        // load either.
        const std::function<void()> loader = std::move(m_CurrencyFormLoader);
        m_CurrencyFormLoader = nullptr;
        loader();
    }
    return Bar();
}

void GameCurrencyComponent::AddCoins(int coins) {
    m_Balance.OperateCurrency(this, CurrencyType::Coin, CurrencyBalance::Operate::Increasing, coins);
    // Bar, not NeedBar: a balance change alone does not load the bar.
    if (ICurrencyBar* bar = Bar()) bar->PlayCoinParticle();
}

void GameCurrencyComponent::ReduceCoins(int coins) {
    m_Balance.OperateCurrency(this, CurrencyType::Coin, CurrencyBalance::Operate::Reducing, coins);
}

void GameCurrencyComponent::AddDiamonds(int diamonds) {
    m_Balance.OperateCurrency(this, CurrencyType::Diamond, CurrencyBalance::Operate::Increasing, diamonds);
    if (ICurrencyBar* bar = Bar()) bar->PlayDiamondParticle();
}

void GameCurrencyComponent::ReduceDiamonds(int diamonds) {
    m_Balance.OperateCurrency(this, CurrencyType::Diamond, CurrencyBalance::Operate::Reducing, diamonds);
}

void GameCurrencyComponent::CreditQuietly(CurrencyType type, int amount) {
    // Increasing by a negative amount would lower the balance, so it stops here; zero passes.
    if (amount < 0) {
        Log::Error(std::string("A quiet credit of ") + std::to_string(amount) + (type == CurrencyType::Diamond ? " diamonds" : " coins") +
                   " is not a gain; the balance is left alone");
        return;
    }
    m_Balance.OperateCurrency(this, type, CurrencyBalance::Operate::Increasing, amount, false);
}

void GameCurrencyComponent::PlayGainEffect(CurrencyType type) {
    const bool diamonds = type == CurrencyType::Diamond;
    SoundExtension::PlaySound(diamonds ? Constant::Sound::DiamondGot : Constant::Sound::CoinGot);
    if (ICurrencyBar* bar = Bar()) {
        if (diamonds)
            bar->PlayDiamondParticle();
        else
            bar->PlayCoinParticle();
    }
}

void GameCurrencyComponent::Show() {
    m_ShowRequested = true;
    if (ICurrencyBar* bar = NeedBar()) bar->Show();
}

void GameCurrencyComponent::Hide() {
    m_ShowRequested = false;
    if (ICurrencyBar* bar = NeedBar()) bar->Hide();
}

void GameCurrencyComponent::ShowAddButton(bool show) {
    m_AddButtonShown = show;
    if (ICurrencyBar* bar = NeedBar()) bar->ShowAddButton(show);
}

void GameCurrencyComponent::UpdateDepth(int sortOrder) {
    // Keeps the highest order for a bar that comes later: requests of 5 and then 3 leave 5.
    m_RequestedDepth = m_RequestedDepth ? std::max(*m_RequestedDepth, sortOrder) : sortOrder;
    if (ICurrencyBar* bar = NeedBar()) bar->UpdateDepth(sortOrder);
}

void GameCurrencyComponent::SetCurrencyForm(ICurrencyBar* currencyForm) {
    m_CurrencyFormLoader = nullptr;
    // The old bar is detached before the new one is attached, so passing the same bar again still
    // ends attached.
    if (ICurrencyBar* old = Bar()) old->SetCurrency(nullptr);
    m_CurrencyForm = currencyForm;
    m_CurrencyFormLife = currencyForm != nullptr ? currencyForm->BarLifeToken() : std::weak_ptr<const char>();
    if (currencyForm == nullptr) {
        m_Balance.SetShownCountListener({});
        return;
    }
    currencyForm->SetCurrency(this);
    std::weak_ptr<const char> life = m_CurrencyFormLife;
    // The listener holds its own copy of the life token, so a count reported after the bar's
    // destruction is dropped.
    m_Balance.SetShownCountListener([currencyForm, life](CurrencyType type, int shownCount) {
        if (!life.expired()) currencyForm->ShowCount(type, shownCount);
    });
    currencyForm->ShowAddButton(m_AddButtonShown);
    if (m_RequestedDepth) currencyForm->UpdateDepth(*m_RequestedDepth);
    if (m_ShowRequested)
        currencyForm->Show();
    else
        currencyForm->Hide();
}

void GameCurrencyComponent::Update() {
    ICurrencyBar* bar = Bar();
    // While the bar is hidden the count stands still, and it goes on from there once the bar is
    // shown.
    if (bar != nullptr && bar->IsShown()) m_Balance.Tick();
}

} // namespace Vedevuz
