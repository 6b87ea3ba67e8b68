// The currency bar as the currency component drives it. The bar itself is a screen; it
// implements this so that the component, which every balance change runs through, needs no
// screen of its own.
#pragma once

#include "game/base/DataEnums.h"

#include <memory>

namespace Vedevuz {

class GameCurrencyComponent;

class ICurrencyBar {
public:
    virtual ~ICurrencyBar() = default;

    // The component whose balance operation the bar's own buttons run (null: none).
    virtual void SetCurrency(GameCurrencyComponent* currency) = 0;
    // Expires when the bar is destroyed.
    virtual std::weak_ptr<const char> BarLifeToken() const = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    virtual void ShowAddButton(bool show) = 0;
    // Raises the bar's drawing order to sortOrder when it is lower; never lowers it.
    virtual void UpdateDepth(int sortOrder) = 0;
    // The counter of the currency shows count.
    virtual void ShowCount(CurrencyType type, int count) = 0;
    virtual void PlayCoinParticle() = 0;
    virtual void PlayDiamondParticle() = 0;

protected:
    ICurrencyBar() = default;
    ICurrencyBar(const ICurrencyBar&) = default;
    ICurrencyBar& operator=(const ICurrencyBar&) = default;
};

} // namespace Vedevuz
