// The currency component: the one path through which coin and diamond balances change.
// Each operation stores the new balance at once, fires CurrencyOperateEventArgs and plays the
// coin or diamond sound when the balance rose; the currency bar (m_CurrencyForm) then counts its
// shown number towards the stored one, one step per frame while it is shown.
#pragma once

#include "game/progress/CurrencyBalance.h"
#include "game/progress/ICurrencyBar.h"

#include <functional>
#include <memory>
#include <optional>

namespace Vedevuz {

class GameCurrencyComponent {
public:
    GameCurrencyComponent() = default;
    ~GameCurrencyComponent();
    GameCurrencyComponent(const GameCurrencyComponent&) = delete;
    GameCurrencyComponent& operator=(const GameCurrencyComponent&) = delete;

    // The add operations also play the bar's coin or diamond effect.
    void AddCoins(int coins);
    void ReduceCoins(int coins);
    void AddDiamonds(int diamonds);
    void ReduceDiamonds(int diamonds);
    // A gain of coins or diamonds earned now but shown later: stored at once like AddCoins /
    // AddDiamonds (same event), without the sound and the bar's effect; a negative amount is
    // logged and ignored. PlayGainEffect plays them when the screen shows the gain.
    void CreditQuietly(CurrencyType type, int amount);
    // The coin or diamond sound and the bar's effect of a gain.
    void PlayGainEffect(CurrencyType type);

    // Shows the bar and refreshes both numbers from the player data.
    void Show();
    void Hide();
    // Shows or hides the bar's two "add" buttons.
    void ShowAddButton(bool show);
    // Raises the bar's drawing order to sortOrder when it is lower; never lowers it. Orders asked
    // for before the bar exists apply when it arrives.
    void UpdateDepth(int sortOrder);

    // How the bar is asked for: called once, at the first Show, Hide, ShowAddButton or
    // UpdateDepth, so that a game that never shows the bar loads nothing.
    void SetCurrencyFormLoader(std::function<void()> loader) { m_CurrencyFormLoader = std::move(loader); }

    // Takes the bar (null: none) when it has been made; the component starts with it: the bar is
    // hidden unless Show was called before, and takes the highest order UpdateDepth asked for.
    // The bar must outlive its holding or be replaced first.
    void SetCurrencyForm(ICurrencyBar* currencyForm);
    ICurrencyBar* GetCurrencyForm() const { return m_CurrencyForm; }

    // One frame of the bar's count animation, while the bar is shown.
    void Update();

    // The state of the running count animation (shown by the currency bar).
    CurrencyBalance& Balance() { return m_Balance; }

private:
    CurrencyBalance m_Balance;
    ICurrencyBar* m_CurrencyForm = nullptr;
    std::weak_ptr<const char> m_CurrencyFormLife;
    bool m_ShowRequested = false;
    bool m_AddButtonShown = true;
    std::optional<int> m_RequestedDepth;
    std::function<void()> m_CurrencyFormLoader;

    ICurrencyBar* Bar() const;
    // The bar, asking for it first when it has not been asked for yet.
    ICurrencyBar* NeedBar();
};

} // namespace Vedevuz
