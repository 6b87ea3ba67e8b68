// The game's groups, root canvas and currency bar on a new framework.
#include "game/shell/GameFrameworkSetup.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/PngInfo.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "framework/entity/PrefabFromAsset.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/kitchen/EntityExtension.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/screens/BurgerShopForm.h"
#include "game/screens/ContinueForm.h"
#include "game/screens/CurrencyForm.h"
#include "game/screens/GameReady.h"
#include "game/screens/GameTimeForm.h"
#include "game/screens/ItemUnlockForm.h"
#include "game/screens/MenuForm.h"
#include "game/screens/OfflineEarning.h"
#include "game/screens/PauseForm.h"
#include "game/screens/QuitConfirmForm.h"
#include "game/screens/ResetConfirmForm.h"
#include "game/screens/ResultForm.h"
#include "game/screens/RewardForm.h"
#include "game/screens/SceneUnlockForm.h"
#include "game/screens/SettingsForm.h"
#include "game/screens/StoreForm.h"
#include "game/screens/TargetBoardForm.h"
#include "game/screens/TimesUpForm.h"
#include "game/screens/TipMessageForm.h"
#include "game/screens/GuideMaskForm.h"
#include "game/shell/GameCanvas.h"
#include "game/ui/GamePrefabComponents.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIExtension.h"

#include <fstream>
#include <sstream>

namespace Vedevuz {

namespace {

// Starts the load; the bar itself is made in the success callback, where the prefab is read with
// registry, instantiated under the form manager's instance root, given its CurrencyForm and handed
// to currency. The callback holds the form manager and currency by reference, so both must outlive
// the load, while its copy of the shared pointer keeps registry alive. Each failure is logged and
// ends without a call to SetCurrencyForm.
void LoadCurrencyBar(Framework& framework, GameCurrencyComponent& currency,
                     std::shared_ptr<const PrefabComponentRegistry> registry) {
    const std::string assetName = AssetUtility::GetUIFormAsset(CurrencyForm::AssetName);
    LoadAssetCallbacks callbacks;
    UIManager& ui = framework.UI();
    callbacks.Success = [&ui, &currency, registry](const std::string& name, const std::shared_ptr<Asset>& asset, float,
                                                   void*) {
        std::string error;
        const auto prefab = PrefabFromAsset(name, asset, registry.get(), error);
        if (!prefab) {
            Log::Error("The currency bar was not made: " + error);
            return;
        }
        // The bar joins the tree before its form is created on it, so the failure branch has to
        // destroy it again; otherwise a bar without a working form would stay under the root
        // canvas.
        GameObject& bar = ui.InstanceRoot().AdoptChild(prefab->Instantiate());
        CurrencyForm* form = CurrencyForm::Create(bar, error);
        if (form == nullptr) {
            Log::Error(name + ": " + error);
            ui.InstanceRoot().DestroyChild(bar);
            return;
        }
        currency.SetCurrencyForm(form);
    };
    callbacks.Failure = [](const std::string& name, LoadResourceStatus, const std::string& message, void*) {
        Log::Error("The currency bar '" + name + "' did not load: " + message);
    };
    framework.Resource().LoadAsset(assetName, Constant::AssetPriority::UIFormAsset, std::move(callbacks));
}

// Pictures load as sprites (the texture's asset name and pixel size), ".mat" files as materials.
void RegisterAssetKinds(ResourceLoader& resources) {
    resources.RegisterDecoder(".png", ResourceLoader::NamedDecoder([](const std::string& assetName,
                                                                      const std::filesystem::path& file,
                                                                      std::string& error) -> std::shared_ptr<Asset> {
        // Only the asset name and the size go into the sprite, no pixel data: a 64 by 32 picture
        // becomes a sprite of size {64, 32}. When the size cannot be read, the result is null and
        // error carries the reason.
        const auto size = ReadPngSize(file, error);
        if (!size) return nullptr;
        return std::make_shared<Sprite>(assetName, Vector2{static_cast<float>(size->Width), static_cast<float>(size->Height)});
    }));
    resources.RegisterDecoder(".mat", ResourceLoader::NamedDecoder([](const std::string& assetName,
                                                                      const std::filesystem::path& file,
                                                                      std::string& error) -> std::shared_ptr<Asset> {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return Material::Parse(assetName, text.str(), error);
    }));
}

// Registers a factory, not a form: each call of the lambda makes a new Form. The result is
// converted to the base pointer explicitly, because the lambda would otherwise return a pointer to
// Form itself. Form must derive from UIFormLogic and be constructible without arguments.
template <class Form>
void RegisterForm(UIFormId id) {
    UIExtension::RegisterUIFormLogic(id, [] { return std::unique_ptr<UIFormLogic>(std::make_unique<Form>()); });
}

// The form classes behind the form ids.
void RegisterFormLogics() {
    // Several ids differ from their class names, so go by this table and not by the name:
    // ResultForm stands behind GameOverForm, and SceneUnlockForm behind LevelUnlockForm.
    // CurrencyForm has no entry because LoadCurrencyBar creates it directly, without a form id.
    RegisterForm<MenuForm>(UIFormId::MenuForm);
    RegisterForm<GameTimeForm>(UIFormId::GameTimeForm);
    RegisterForm<ResultForm>(UIFormId::GameOverForm);
    RegisterForm<PauseForm>(UIFormId::GamePauseForm);
    RegisterForm<GameReady>(UIFormId::ReadyForm);
    RegisterForm<TimesUpForm>(UIFormId::TimesUpForm);
    RegisterForm<ContinueForm>(UIFormId::ContinueForm);
    RegisterForm<OfflineEarning>(UIFormId::OfflineEarning);
    RegisterForm<TipMessageForm>(UIFormId::TipMessageForm);
    RegisterForm<QuitConfirmForm>(UIFormId::QuitConfirmForm);
    RegisterForm<RewardForm>(UIFormId::RewardForm);
    RegisterForm<SceneUnlockForm>(UIFormId::LevelUnlockForm);
    RegisterForm<ItemUnlockForm>(UIFormId::ItemUnlockForm);
    RegisterForm<SettingsForm>(UIFormId::SettingsForm);
    RegisterForm<TargetBoardForm>(UIFormId::TargetBoradForm);
    RegisterForm<StoreForm>(UIFormId::StoreForm);
    RegisterForm<BurgerShopForm>(UIFormId::BurgerShopForm);
    RegisterForm<ResetConfirmForm>(UIFormId::ResetConfirmForm);
    RegisterForm<GuideMaskForm>(UIFormId::GuideForm);
}

} // namespace

// Prepares the framework but starts no load itself. The decoders and the component registry are in
// place before the groups and the bar's loader that depend on them, and one registry is shared by
// entities, forms and the currency bar, so a component kind reads the same in all three.
void GameFrameworkSetup::Setup(Framework& framework, GameCurrencyComponent& currency) {
    RegisterAssetKinds(framework.Resource());
    // Entities, forms and the currency bar are read with the game's component kinds.
    auto registry = std::make_shared<const PrefabComponentRegistry>(GamePrefabComponents::CreateRegistry());
    EntityManager& entities = framework.Entity();
    entities.SetPrefabComponentRegistry(registry);
    for (const char* group : {EntityExtension::Group_Conveyor, EntityExtension::Group_Path,
                              EntityExtension::HamburgGroup, EntityExtension::Group_Background})
        entities.AddEntityGroup(group);

    UIManager& ui = framework.UI();
    ui.SetPrefabComponentRegistry(registry);
    GameObject& root = ui.InstanceRoot();
    // Each component is looked up before it is added, so a root that already has one keeps it and
    // gets no duplicate.
    if (root.GetComponent<Canvas>() == nullptr) root.AddComponent<Canvas>();
    if (root.GetComponent<GraphicRaycaster>() == nullptr) root.AddComponent<GraphicRaycaster>();
    CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    if (scaler == nullptr) scaler = &root.AddComponent<CanvasScaler>();
    scaler->ReferenceWidth = Constant::Size::DesignWidth;
    scaler->ReferenceHeight = Constant::Size::DesignHeight;
    GameCanvas* canvas = root.GetComponent<GameCanvas>();
    if (canvas == nullptr) canvas = &root.AddComponent<GameCanvas>();
    const DeviceInfo& device = framework.GetEngine().Device();
    // Start chooses the scaler's match from the screen's aspect. A 1080 by 2400 screen has 0.45,
    // below 0.5625, and matches the width (0); a 1200 by 1600 screen has 0.75 and matches the
    // height (1). A screen of exactly 9:16 also matches the height.
    canvas->Start(*scaler, device.ScreenWidth, device.ScreenHeight);

    // The factory is set before the loop below adds the groups, so that they are made with this
    // helper.
    ui.SetUIGroupHelperFactory([](GameObject& groupObject) -> UIGroupHelperBase& {
        return UGuiGroupHelper::Create(groupObject);
    });
    for (const UIGroupDepth& group : kUIGroups) ui.AddUIGroup(group.Name, group.Depth);
    RegisterFormLogics();

    // Only stores the loader; the load starts when currency first asks for the bar. The lambda
    // refers to framework and currency, so neither may be destroyed while it can still be called.
    // It holds its own share of registry, which therefore outlives this function.
    currency.SetCurrencyFormLoader(
        [&framework, &currency, registry] { LoadCurrencyBar(framework, currency, registry); });
}

} // namespace Vedevuz
