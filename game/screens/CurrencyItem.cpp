// A row of the store.
#include "game/screens/CurrencyItem.h"

#include "engine/ui/Button.h"
#include "game/base/AssetUtility.h"
#include "game/data/DRCurrency.h"
#include "game/host/LocalizeFormatHelper.h"

#include <cmath>

namespace Vedevuz {

namespace {

// Fills one store row from a currency record and reports taps on its buy button. Attach finds the
// row's elements and adds the component, LoadData then writes the icons, price, counts and bonus
// tag, and a tap hands the loaded record to OnBuy. Both the record and OnBuy must be set before a
// tap has any effect.
template <class T>
T* Find(GameObject& row, const char* path, std::string& error) {
    GameObject* object = row.FindIncludingInactive(path);
    T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (found == nullptr && error.empty()) error = "the store row '" + row.Name() + "' has no element at '" + path + "'";
    return found;
}

std::string Format(const char* key, int value) {
    return LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString(key), value);
}

} // namespace

// All nine elements are required. The component is added only after every lookup succeeded, so
// LoadData can use the pointers unchecked.
CurrencyItem* CurrencyItem::Attach(GameObject& row, std::string& error) {
    error.clear();
    UIText* price = Find<UIText>(row, kPricePath, error);
    UIText* baseCount = Find<UIText>(row, kBaseCountPath, error);
    UIText* extraCount = Find<UIText>(row, kExtraCountPath, error);
    UIText* tag = Find<UIText>(row, kTagPath, error);
    Image* item = Find<Image>(row, kItemImagePath, error);
    Image* bestSell = Find<Image>(row, kBestSellPath, error);
    Image* type = Find<Image>(row, kCurrencyTypePath, error);
    Image* tagImage = Find<Image>(row, kTagImagePath, error);
    Button* buy = Find<Button>(row, kBuyButtonPath, error);
    if (!error.empty()) return nullptr;
    auto& self = row.AddComponent<CurrencyItem>();
    self.TxtPrice = price;
    self.TxtBaseCount = baseCount;
    self.TxtExtraCount = extraCount;
    self.TxtTag = tag;
    self.ImgItem = item;
    self.ImgBestSell = bestSell;
    self.ImgCurrencyType = type;
    self.ImgTag = tagImage;
    CurrencyItem* item_ = &self;
    // The record is read at the time of the tap, so loading another one into the row needs no new
    // listener.
    buy->OnClick().AddListener([item_] {
        if (item_->m_Currency != nullptr && item_->OnBuy) item_->OnBuy(*item_->m_Currency);
    });
    return item_;
}

// Extra as a whole percentage of base: 300 with 50 extra gives 16.67, rounded to 0.17 and returned
// as 17. A base of 0 returns 0 instead of dividing by zero.
int CurrencyItem::BonusPercent(int baseCount, int extraCount) {
    if (baseCount == 0) return 0;
    const double share = std::round(static_cast<double>(extraCount) / baseCount * 100.0) / 100.0;
    // Rounds again because 0.29 * 100 is slightly below 29 in floating point, and a plain cast
    // would give 28.
    return static_cast<int>(std::lround(share * 100.0));
}

// Keeps a pointer to the record, not a copy, so the record must outlive its use by this row.
void CurrencyItem::LoadData(const DRCurrency& currency) {
    m_Currency = &currency;
    ImgItem->SetSprite(AssetUtility::GetGeneralUIAsset(currency.IconName()));
    ImgCurrencyType->SetSprite(AssetUtility::GetGeneralUIAsset(currency.TypeIconName()));
    ImgTag->SetSprite(AssetUtility::GetGeneralUIAsset(currency.TagImageName()));
    // Set both ways, so a reused row loses the mark of its previous record.
    ImgBestSell->Owner().SetActive(currency.IsBestSell());
    TxtPrice->SetText(LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString(kPriceKey), currency.Price(),
                                                        kPriceFormat));
    TxtTag->SetText(LocalizeFormatHelper::FormatValue(LocalizeFormatHelper::GetLocalizedString(kTagKey),
                                                      static_cast<double>(BonusPercent(currency.BaseCount(), currency.ExtraCount())),
                                                      kPercentFormat));
    TxtBaseCount->SetText(Format(kBaseCountKey, currency.BaseCount()));
    TxtExtraCount->SetText(Format(kExtraCountKey, currency.ExtraCount()));
}

} // namespace Vedevuz
