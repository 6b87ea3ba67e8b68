// The currency bar's display, buttons and effects.
#include "game/screens/CurrencyForm.h"

#include "engine/core/Log.h"
#include "engine/prefab/MethodBindings.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/SoundExtension.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/ui/UIExtension.h"

namespace Vedevuz {

namespace {

// Runs the strip that shows the coin and diamond balances. Create looks up the elements under the
// bar's root, attaches the component and binds the two add buttons by handler name. Balance
// changes requested here are passed on to the currency component, while the texts are written
// through ShowCount, either by a caller or by RefreshCurrency from the player data. A tap on an
// add button ends in OpenStore, which opens the store or, without a registered store form, a tip.
UIText* FindText(GameObject& root, const char* path, std::string& error) {
    GameObject* object = root.FindIncludingInactive(path);
    UIText* text = object != nullptr ? object->GetComponent<UIText>() : nullptr;
    // Only the first miss is kept, so the message names the earliest missing element in lookup
    // order. An object without a UIText counts as missing too.
    if (text == nullptr && error.empty()) error = std::string("the currency bar has no UIText at '") + path + "'";
    return text;
}

GameObject* FindObject(GameObject& root, const char* path, std::string& error) {
    GameObject* object = root.FindIncludingInactive(path);
    if (object == nullptr && error.empty()) error = std::string("the currency bar has no element '") + path + "'";
    return object;
}

} // namespace

// The lookups all come before AddComponent, so a failed call returns null and leaves the root
// without a half-filled component. Later methods rely on this and use the canvas, texts and
// buttons without null checks.
CurrencyForm* CurrencyForm::Create(GameObject& barRoot, std::string& error) {
    error.clear();
    Canvas* canvas = barRoot.GetComponent<Canvas>();
    if (canvas == nullptr) {
        error = "the currency bar '" + barRoot.Name() + "' has no Canvas on its root";
        return nullptr;
    }
    UIText* coins = FindText(barRoot, kCoinTextPath, error);
    UIText* diamonds = FindText(barRoot, kDiamondTextPath, error);
    GameObject* addCoin = FindObject(barRoot, kAddCoinButtonPath, error);
    GameObject* addDiamond = FindObject(barRoot, kAddDiamondButtonPath, error);
    if (!error.empty()) return nullptr;

    auto& bar = barRoot.AddComponent<CurrencyForm>();
    bar.m_Canvas = canvas;
    bar.m_TextCoins = coins;
    bar.m_TextDiamonds = diamonds;
    bar.BtnAddCoin = addCoin;
    bar.BtnAddDiamond = addDiamond;
    // The particle effects are optional: a missing one sets no error, and its play method then
    // does nothing.
    if (GameObject* p = barRoot.FindIncludingInactive(kCoinParticlePath)) bar.m_CoinParticleSystem = p->GetComponent<ParticleEmitter>();
    if (GameObject* p = barRoot.FindIncludingInactive(kDiamondParticlePath))
        bar.m_DiamondParticleSystem = p->GetComponent<ParticleEmitter>();

    CurrencyForm* self = &bar;
    MethodBindings bindings;
    bindings.Add("BtnBuyCoinClicked", [self] { self->BtnBuyCoinClicked(); });
    bindings.Add("BtnBuyDiamondClicked", [self] { self->BtnBuyDiamondClicked(); });
    BindMethods(barRoot, bindings, AssetUtility::GetUIFormAsset(AssetName));
    return self;
}

// Without a currency component the call is dropped, and neither the balance nor the shown number
// changes. The same holds for the three methods below.
void CurrencyForm::AddCoins(int coins) {
    if (m_Currency != nullptr) m_Currency->AddCoins(coins);
}
void CurrencyForm::ReduceCoins(int coins) {
    if (m_Currency != nullptr) m_Currency->ReduceCoins(coins);
}
void CurrencyForm::AddDiamonds(int diamonds) {
    if (m_Currency != nullptr) m_Currency->AddDiamonds(diamonds);
}
void CurrencyForm::ReduceDiamonds(int diamonds) {
    if (m_Currency != nullptr) m_Currency->ReduceDiamonds(diamonds);
}

// Refreshes on each showing, because the stored balances may have changed while the bar was
// hidden.
void CurrencyForm::Show() {
    Owner().SetActive(true);
    RefreshCurrency();
}

void CurrencyForm::Hide() { Owner().SetActive(false); }

void CurrencyForm::ShowAddButton(bool show) {
    BtnAddCoin->SetActive(show);
    BtnAddDiamond->SetActive(show);
}

// With the canvas at order 5, a call with 3 leaves 5 and a call with 8 sets 8.
void CurrencyForm::UpdateDepth(int sortOrder) {
    if (m_Canvas->SortingOrder() < sortOrder) m_Canvas->SetSortingOrder(sortOrder);
}

void CurrencyForm::RefreshCurrency() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    ShowCount(CurrencyType::Coin, data.GetCoinCount());
    ShowCount(CurrencyType::Diamond, data.GetDiamondCount());
}

// Any type other than Diamond lands in the coin text. Only the display changes, not the stored
// balance.
void CurrencyForm::ShowCount(CurrencyType type, int count) {
    (type == CurrencyType::Diamond ? m_TextDiamonds : m_TextCoins)->SetText(std::to_string(count));
}

void CurrencyForm::PlayCoinParticle() {
    if (m_CoinParticleSystem != nullptr) m_CoinParticleSystem->Play();
}

void CurrencyForm::PlayDiamondParticle() {
    if (m_DiamondParticleSystem != nullptr) m_DiamondParticleSystem->Play();
}

void CurrencyForm::BtnBuyCoinClicked() { OpenStore(CurrencyType::Coin); }
void CurrencyForm::BtnBuyDiamondClicked() { OpenStore(CurrencyType::Diamond); }

void CurrencyForm::OpenStore(CurrencyType type) {
    UIManager& ui = GameEntry::UI();
    // This check comes before the buttons are hidden, so the early return leaves them usable.
    if (!UIExtension::GetUIFormLogic(UIFormId::StoreForm)) {
        // No store yet: the player is told it is coming, and the buttons stay for a later tap.
        Log::Warning("CurrencyForm: no form class is registered for StoreForm (form id " +
                  std::to_string(static_cast<int>(UIFormId::StoreForm)) + "); the add button shows the '" +
                  kStoreMissingTipKey + "' tip instead");
        // Repeated taps don't stack tips, though each still plays the sound.
        if (!UIExtension::IsUIFormOpenOrLoading(ui, UIFormId::TipMessageForm))
            UIExtension::OpenUIForm(ui, UIFormId::TipMessageForm, std::string(kStoreMissingTipKey));
        SoundExtension::PlaySound(Constant::Sound::ButtonTapped);
        return;
    }
    // Nothing in this class shows the buttons again, not even Show, so ShowAddButton(true) has to
    // come from outside once the store is done.
    ShowAddButton(false);
    UIExtension::OpenUIForm(ui, UIFormId::StoreForm, type);
    SoundExtension::PlaySound(Constant::Sound::ButtonTapped);
}

} // namespace Vedevuz
