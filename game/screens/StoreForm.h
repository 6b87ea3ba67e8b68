// The store of one currency: its coin or diamond packs in a scrolling list of 490-unit rows (only
// the rows in view are built), each bought through the host activity. The store only asks the
// host: the purchase answers go to the process-wide purchase handler, which credits each
// purchase once whether the store is still open or not.
#pragma once

#include "engine/ui/TextComponents.h"
#include "game/base/DataEnums.h"
#include "game/ui/RecycledList.h"
#include "game/ui/UGuiForm.h"

#include <vector>

namespace Vedevuz {

class DRCurrency;
class HBSDKManager;

class StoreForm : public UGuiForm {
public:
    static constexpr float kRowHeight = 490.0f;
    static constexpr const char* kTitlePath = "Panel_Store/Text_Title";
    static constexpr const char* kScrollViewPath = "Panel_Store/ScrollView";
    static constexpr const char* kRowTemplatePath = "Panel_Store/ScrollView/Viewport/Content/Item_Currency";
    static constexpr const char* kCoinTitleKey = "Title_Currency_Coin";
    static constexpr const char* kDiamondTitleKey = "Title_Currency_Diamond";
    // The tip of a buy tap when no host activity can sell anything.
    static constexpr const char* kNoStoreTip = "Tips_StoreUnavailable";

    // Binds the back button and takes the title and the list (errors name what is missing).
    void OnInit(const std::any& userData) override;
    // userData: the CurrencyType whose packs are listed (anything else is logged and lists coins).
    // Lists the "Currency" rows of that type in table order, plays "Frame_In" and sets the title.
    void OnOpen(const std::any& userData) override;
    // Shows the bar's buy buttons again, rewinds every tween and empties the list.
    void OnClose(bool isShutdown, const std::any& userData) override;
    void AndroidBackButtonClicked() override;
    void BtnBackClicked();

    // A pack's buy button: ButtonTapped; with a host, "shop_try" with the pack's Id and a
    // purchase of its ProductId; without one, the kNoStoreTip tip.
    void BuyPack(const DRCurrency& currency);

    CurrencyType ListedType() const { return m_Type; }
    const std::vector<const DRCurrency*>& Currencies() const { return m_Currencies; }
    RecycledList& ScrollView() { return m_List; }
    UIText* Title() const { return TxtTitle; }

private:
    void FillRow(GameObject& row, int index);

    UIText* TxtTitle = nullptr;
    RecycledList m_List;
    std::vector<const DRCurrency*> m_Currencies;
    CurrencyType m_Type = CurrencyType::Coin;
    HBSDKManager* manager = nullptr;
};

} // namespace Vedevuz
