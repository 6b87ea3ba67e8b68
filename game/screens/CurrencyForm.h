// The currency bar: the strip that shows the coin and diamond balances, counts the shown number
// towards a changed balance, plays the gain effects and opens the store from its "add" buttons
// (a "coming soon" tip while the store is not built).
// A behaviour on the bar's root object, not a form of the form manager; the currency
// component holds it and runs every balance change.
#pragma once

#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextComponents.h"
#include "game/base/DataEnums.h"
#include "game/progress/ICurrencyBar.h"

#include <memory>
#include <string>

namespace Vedevuz {

class GameCurrencyComponent;

class CurrencyForm final : public Component, public ICurrencyBar {
public:
    static constexpr int AnimationDuration = 1; // seconds
    static constexpr const char* AssetName = "CurrencyForm";
    // Element paths of the bar's layout.
    static constexpr const char* kCoinTextPath = "Panel_Coin/Text_Coin";
    static constexpr const char* kDiamondTextPath = "Panel_Diamond/Text_Diamond";
    static constexpr const char* kAddCoinButtonPath = "Panel_Coin/Button_AddCoin";
    static constexpr const char* kAddDiamondButtonPath = "Panel_Diamond/Button_AddDiamond";
    static constexpr const char* kCoinParticlePath = "Panel_Coin/P_Coin";
    static constexpr const char* kDiamondParticlePath = "Panel_Diamond/P_Diamond";
    // The tip the add buttons show while the store is not built.
    static constexpr const char* kStoreMissingTipKey = "Tips_Unopen";

    // Adds the bar behaviour to the bar's root object: takes its canvas, texts, buttons and
    // effects and binds the buttons. Null with error naming the missing element.
    static CurrencyForm* Create(GameObject& barRoot, std::string& error);

    // The component whose balance operation the bar's add and reduce operations run (null: none).
    void SetCurrency(GameCurrencyComponent* currency) override { m_Currency = currency; }
    std::weak_ptr<const char> BarLifeToken() const override { return LifeToken(); }

    void AddCoins(int coins);
    void ReduceCoins(int coins);
    void AddDiamonds(int diamonds);
    void ReduceDiamonds(int diamonds);

    // Activates the bar and shows both stored balances.
    void Show() override;
    void Hide() override;
    bool IsShown() const override { return Owner().ActiveSelf(); }
    // Shows or hides both "add" buttons.
    void ShowAddButton(bool show) override;
    // Raises the bar canvas's sorting order to sortOrder when it is lower; never lowers it.
    void UpdateDepth(int sortOrder) override;
    // Both counters from the player data.
    void RefreshCurrency();
    // The counter of the currency shows count ("{0:d}").
    void ShowCount(CurrencyType type, int count) override;

    void PlayCoinParticle() override;
    void PlayDiamondParticle() override;

    // The buttons: hide both "add" buttons, open the store with the currency, play ButtonTapped.
    // While no form class is registered for the store, they log that and open the tip form with
    // kStoreMissingTipKey instead (unless a tip is already up), keeping the buttons shown.
    void BtnBuyCoinClicked();
    void BtnBuyDiamondClicked();

    Canvas* GetCanvas() const { return m_Canvas; }
    UIText* TextCoins() const { return m_TextCoins; }
    UIText* TextDiamonds() const { return m_TextDiamonds; }
    GameObject* AddCoinButton() const { return BtnAddCoin; }
    GameObject* AddDiamondButton() const { return BtnAddDiamond; }

private:
    void OpenStore(CurrencyType type);

    UIText* m_TextCoins = nullptr;
    UIText* m_TextDiamonds = nullptr;
    ParticleEmitter* m_CoinParticleSystem = nullptr;
    ParticleEmitter* m_DiamondParticleSystem = nullptr;
    GameObject* BtnAddCoin = nullptr;
    GameObject* BtnAddDiamond = nullptr;
    Canvas* m_Canvas = nullptr;
    GameCurrencyComponent* m_Currency = nullptr;
};

} // namespace Vedevuz
