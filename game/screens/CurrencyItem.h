// One row of the store: a pack of coins or diamonds with its picture, price, amount, bonus and
// bonus share, and its buy button. A behaviour on a row of the store's list; the list fills the
// same row again with another pack when it scrolls.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"

#include <functional>
#include <string>

namespace Vedevuz {

class DRCurrency;

class CurrencyItem final : public Component {
public:
    // Element paths of a row.
    static constexpr const char* kPricePath = "Button_Buy/Text_Price";
    static constexpr const char* kBaseCountPath = "Text_BaseCount";
    static constexpr const char* kExtraCountPath = "Text_ExtraCount";
    static constexpr const char* kTagPath = "Image_Tag/Text_Tag";
    static constexpr const char* kItemImagePath = "Image_Item";
    static constexpr const char* kBestSellPath = "Image_BestSell";
    static constexpr const char* kCurrencyTypePath = "Image_CurrencyType";
    static constexpr const char* kTagImagePath = "Image_Tag";
    static constexpr const char* kBuyButtonPath = "Button_Buy";
    // The dictionary strings the texts are made from.
    static constexpr const char* kPriceKey = "Store_Price";             // {[Decimal]}: the price
    static constexpr const char* kBaseCountKey = "Store_BaseCount";     // {[Int]}: the amount
    static constexpr const char* kExtraCountKey = "Store_ExtraCount";   // {[Int]}: the bonus
    static constexpr const char* kTagKey = "Store_Tag";                 // {[Decimal]}: the bonus share in %
    static constexpr const char* kPriceFormat = "#,###.##";
    static constexpr const char* kPercentFormat = "0";

    // Adds the row behaviour to a row object: takes its texts, images and buy button. Null with
    // error naming the missing element.
    static CurrencyItem* Attach(GameObject& row, std::string& error);

    // Shows the pack: pictures, best-seller mark, price, amount, bonus and bonus share.
    void LoadData(const DRCurrency& currency);
    const DRCurrency* Currency() const { return m_Currency; }

    // The bonus as a whole percentage of the amount: ExtraCount / BaseCount rounded to two
    // decimals (halves away from zero) x 100. A pack without an amount shows 0 %.
    static int BonusPercent(int baseCount, int extraCount);

    // Raised by the buy button with the shown pack.
    std::function<void(const DRCurrency&)> OnBuy;

    UIText* TxtPrice = nullptr;
    UIText* TxtBaseCount = nullptr;
    UIText* TxtExtraCount = nullptr;
    UIText* TxtTag = nullptr;
    Image* ImgItem = nullptr;
    Image* ImgBestSell = nullptr;
    Image* ImgCurrencyType = nullptr;
    Image* ImgTag = nullptr;

private:
    const DRCurrency* m_Currency = nullptr;
};

} // namespace Vedevuz
