// The currency store.
#include "game/screens/StoreForm.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/base/TraceEvent.h"
#include "game/data/DRCurrency.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/screens/CurrencyItem.h"
#include "game/ui/FormAnimations.h"
#include "game/ui/HBSDKManager.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

namespace Vedevuz {

namespace {

// Lists the currency rows of one type and hands a tapped pack to the SDK manager. OnInit binds the
// back button, title and list; OnOpen picks the type, collects the matching row pointers in
// m_Currencies and gives the list their count, and the list's callback, FillRow, uses its index
// into that vector. A row's CurrencyItem leads back to BuyPack, which needs the manager pointer
// that OnOpen sets and OnClose drops. The name "coin" stands for any type other than Diamond.
const char* TypeName(CurrencyType type) { return type == CurrencyType::Diamond ? "diamond" : "coin"; }

} // namespace

void StoreForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    MethodBindings bindings;
    bindings.Add("BtnBackClicked", [this] { BtnBackClicked(); });
    BindMethods(Object(), bindings, UIFormAssetName());
    if (GameObject* title = Object().FindIncludingInactive(kTitlePath)) TxtTitle = title->GetComponent<UIText>();
    if (TxtTitle == nullptr) Log::Error(std::string("StoreForm: the layout has no text at '") + kTitlePath + "'; no title is shown");
    GameObject* scrollObject = Object().FindIncludingInactive(kScrollViewPath);
    ScrollRect* scroll = scrollObject != nullptr ? scrollObject->GetComponent<ScrollRect>() : nullptr;
    GameObject* rowTemplate = Object().FindIncludingInactive(kRowTemplatePath);
    std::string error;
    // The checks run in this order so that error names the first missing part, and Bind is reached
    // just when both references exist. Bind reports its own failure through the same string.
    if (scroll == nullptr)
        error = std::string("no ScrollRect at '") + kScrollViewPath + "'";
    else if (rowTemplate == nullptr)
        error = std::string("no row template at '") + kRowTemplatePath + "'";
    else
        m_List.Bind(*scroll, *rowTemplate, kRowHeight, error);
    if (!error.empty()) Log::Error("StoreForm: " + error + "; the store lists no packs");
}

void StoreForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly, so a plain int does not count as a CurrencyType.
    if (const auto* type = std::any_cast<CurrencyType>(&userData)) {
        m_Type = *type;
    } else {
        m_Type = CurrencyType::Coin;
        Log::Error("StoreForm: opened without a CurrencyType as its data; the coin packs are listed");
    }
    // Filled before SetCount, because FillRow looks packs up here by index. With table rows coin,
    // diamond, coin, the coin store holds two pointers: index 0 is the first table row, index 1
    // the third. The vector does not own the rows.
    m_Currencies.clear();
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRCurrency>()) {
        for (const DRCurrency* row : table->GetAllDataRows())
            if (row->Type() == m_Type) m_Currencies.push_back(row);
    } else {
        Log::Error("StoreForm: the data table 'Currency' is not loaded; the store lists no packs");
    }
    m_List.SetCount(static_cast<int>(m_Currencies.size()), [this](GameObject& row, int index) { FillRow(row, index); });
    if (Tween* first = FormAnimations::FirstOwn(Object())) FormAnimations::PlayOnOwnerOf(first, "Frame_In");
    manager = &GameEntry::SDKManager();
    if (TxtTitle != nullptr)
        TxtTitle->SetText(LocalizeFormatHelper::GetLocalizedString(m_Type == CurrencyType::Diamond ? kDiamondTitleKey : kCoinTitleKey));
    TraceEvent("store_open", {{"currency", TypeName(m_Type)}, {"packs", m_Currencies.size()}});
}

// Fills a list row with the pack at index. The CurrencyItem is looked up first and attached only
// if absent, so a reused row just loads new data.
void StoreForm::FillRow(GameObject& row, int index) {
    if (index < 0 || index >= static_cast<int>(m_Currencies.size())) return;
    CurrencyItem* item = row.GetComponent<CurrencyItem>();
    if (item == nullptr) {
        std::string error;
        item = CurrencyItem::Attach(row, error);
        if (item == nullptr) {
            Log::Error("StoreForm: " + error + "; the row shows no pack");
            return;
        }
        // Attached once: the row keeps its buy action through every later fill.
        item->OnBuy = [this](const DRCurrency& currency) { BuyPack(currency); };
    }
    item->LoadData(*m_Currencies[static_cast<std::size_t>(index)]);
}

void StoreForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Left out at shutdown, when other components may no longer be usable.
    if (!isShutdown) GameEntry::GameCurrency().ShowAddButton(true);
    TweenSystem::RewindAll(Object(), true);
    m_List.Clear();
    manager = nullptr;
}

void StoreForm::AndroidBackButtonClicked() { BtnBackClicked(); }

void StoreForm::BtnBackClicked() {
    PlayButtonTappedSound();
    Close(true);
}

void StoreForm::BuyPack(const DRCurrency& currency) {
    PlayButtonTappedSound();
    // Null outside an opening, so a late tap makes its sound and asks for no purchase.
    if (manager == nullptr) return;
    if (!HBSDKManager::CanShowRewardVideo()) {
        Log::Warning("StoreForm: no host activity sells products; the pack '" + currency.ProductId() + "' is not bought");
        if (!UIExtension::IsUIFormOpenOrLoading(GameEntry::UI(), UIFormId::TipMessageForm))
            UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipMessageForm, std::string(kNoStoreTip));
        return;
    }
    // The pack's Id is stored before SendEvent, so that it is in place when the event goes out.
    manager->ShoppingTry.type = currency.Id();
    manager->SendEvent(SDKStatisticsEventType::ShoppingTry);
    manager->BuyProduct(currency.ProductId());
    TraceEvent("store_buy", {{"id", currency.Id()}, {"product", currency.ProductId()}});
}

} // namespace Vedevuz
