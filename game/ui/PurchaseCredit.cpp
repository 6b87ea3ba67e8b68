// Crediting the currency packs the host reports as bought.
#include "game/ui/PurchaseCredit.h"

#include "engine/core/Log.h"
#include "game/base/events/ProductBoughtArgs.h"
#include "game/base/GameEntry.h"
#include "game/data/DRCurrency.h"
#include "game/host/SDKStatistics.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace Vedevuz {

namespace {

// Turns a purchase event into currency at most once per recorded id. OnProductBought passes
// successful records to Credit, which parses them, finds the pack, compares the ids with the saved
// list, adds the currency, saves the ids and asks the host to consume the purchase. The saved list
// is what lets a repeated delivery be recognised, so it must be written before the consume
// request. The event subscription lasts as long as the object.
std::vector<std::string> CreditedIds(PersistentDataComponent& data) {
    const std::optional<std::string> text = data.GetStringValue(PurchaseCredit::kCreditedKey);
    if (!text || text->empty()) return {};
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and so takes the error path below.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    std::vector<std::string> ids;
    if (!list.is_array()) {
        Log::Error(std::string("PurchaseCredit: the saved value '") + PurchaseCredit::kCreditedKey +
                   "' is not a list of purchases; it is read as empty");
        return ids;
    }
    // Entries that are not strings are skipped, and the next credit writes the list back without
    // them.
    for (const auto& id : list)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// An empty id matches nothing; otherwise two purchases that both lack an order id could be taken
// for the same one.
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return !id.empty() && std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ShowTip(const std::string& text) { UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipMessageForm, text); }

} // namespace

PurchaseCredit::PurchaseCredit(EventPool& events) : m_Events(events) {
    m_Subscription = m_Events.Subscribe(ProductBoughtArgs::EventId(),
                                        [this](const void* sender, const GameEventArgs& e) { OnProductBought(sender, e); });
}

// The handler captures this, so it must be gone before the object is. The EventPool is held by
// reference and has to outlive this object.
PurchaseCredit::~PurchaseCredit() {
    if (m_Subscription) m_Events.Unsubscribe(ProductBoughtArgs::EventId(), *m_Subscription);
}

void PurchaseCredit::OnProductBought(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const ProductBoughtArgs&>(e);
    if (!args.Success) {
        Log::Warning("PurchaseCredit: the purchase failed: " + args.EventData);
        ShowTip(args.EventData);
        return;
    }
    Credit(args.EventData);
}

bool PurchaseCredit::Credit(const std::string& purchaseJson) {
    std::string error;
    const std::optional<PurchaseData> purchase = PurchaseData::Parse(purchaseJson, error);
    if (!purchase) {
        Log::Error("PurchaseCredit: " + error + "; nothing is credited or consumed: " + purchaseJson);
        ShowTip(kUnknownPurchaseTip);
        return false;
    }
    const auto* table = GameEntry::DataTable().GetDataTable<DRCurrency>();
    const DRCurrency* pack = nullptr;
    // The search does not stop at the first match, so if two rows share a product id the later one
    // is used.
    if (table != nullptr)
        for (const DRCurrency* row : table->GetAllDataRows())
            if (row->ProductId() == purchase->productId) pack = row;
    if (pack == nullptr) {
        Log::Error("PurchaseCredit: no row of the table 'Currency' sells the product '" + purchase->productId +
                   "'; nothing is credited or consumed");
        ShowTip(kUnknownPurchaseTip);
        return false;
    }

    PersistentDataComponent& data = GameEntry::PersistentData();
    std::vector<std::string> credited = CreditedIds(data);
    // Either id is enough to recognise a purchase, so a repeat that carries only one of them is
    // still caught.
    if (Contains(credited, purchase->purchaseToken) || Contains(credited, purchase->orderId)) {
        // Credited before; the host still holds it, so it is consumed again.
        Log::Warning("PurchaseCredit: the purchase '" + purchase->orderId + "' was credited before; not again");
        GameEntry::SDKManager().ConsumePurchase(purchaseJson);
        return false;
    }

    // The extra count is part of the purchase: a base of 100 with 20 extra credits 120.
    const int count = pack->BaseCount() + pack->ExtraCount();
    if (pack->Type() == CurrencyType::Coin)
        GameEntry::GameCurrency().AddCoins(count);
    else
        GameEntry::GameCurrency().AddDiamonds(count);
    for (const std::string* id : {&purchase->purchaseToken, &purchase->orderId})
        if (!id->empty()) credited.push_back(*id);
    // Written before the consume request: if the host delivers the purchase again, the ids stop a
    // second credit and that delivery only repeats the request.
    data.SetStringValue(kCreditedKey, nlohmann::json(credited).dump());
    GameEntry::SDKManager().ConsumePurchase(purchaseJson);
    return true;
}

} // namespace Vedevuz
