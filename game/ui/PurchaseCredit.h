// Credits bought currency packs, whatever screen is open: one handler for the whole run listens
// to the host's purchase answers. A purchase is looked up by its productId in the whole
// "Currency" table, credited once (its token and order id are kept in the save), and only then
// consumed. A record that cannot be read or names no known pack credits and consumes nothing;
// the player sees a tip and the log names the fault.
#pragma once

#include "framework/event/EventPool.h"

#include <optional>
#include <string>

namespace Vedevuz {

class PurchaseCredit {
public:
    // The save key of the credited purchases: a JSON array of their tokens and order ids.
    static constexpr const char* kCreditedKey = "Purchase.Credited";
    static constexpr const char* kUnknownPurchaseTip = "Tips_PurchaseUnknown";

    explicit PurchaseCredit(EventPool& events);
    ~PurchaseCredit();
    PurchaseCredit(const PurchaseCredit&) = delete;
    PurchaseCredit& operator=(const PurchaseCredit&) = delete;

    // One successful purchase record as the host delivered it. True when it was credited now.
    bool Credit(const std::string& purchaseJson);

private:
    void OnProductBought(const void* sender, const GameEventArgs& e);

    EventPool& m_Events;
    std::optional<int> m_Subscription;
};

} // namespace Vedevuz
