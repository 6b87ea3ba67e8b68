/*
 * Loads what the game needs before its first scene and holds the start until all of it is there.
 * Each load puts a false entry into a map of flags, and its success event or callback turns that
 * entry true. OnUpdate polls the map, validates the loaded data once and then changes to the main
 * scene. A failure from a load or from validation goes into one list, and while that list is not
 * empty the procedure does not move on.
 */
#include "game/shell/procedures/ProcedurePreload.h"

#include "engine/core/Log.h"
#include "framework/event/FrameworkEvents.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/ConfigValidator.h"
#include "game/data/DataTableExtension.h"
#include "game/data/DRParam.h"
#include "game/data/GameDataValidator.h"
#include "game/data/ParamSetting.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/Plate.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/ProgressReset.h"
#include "game/shell/procedures/ProcedureChangeScene.h"

namespace Vedevuz {

namespace {
constexpr const char* kDefaultConfig = "DefaultConfig";
// Each name goes to the table loader and also forms the flag key, so it must equal the name in the
// success event, spelling included; otherwise its flag would stay false and hold the start.
constexpr const char* kDataTableNames[] = {
    "Scene", "ConveyorLayout", "Materail", "Conveyor", "Currency", "Param", "Entity", "Music",
    "Sound", "Decoration", "Target", "UIForm", "OfflineCoinUpgrade", "PlayTimeUpgrade", "PerfectTimeUpgrade"};

} // namespace

// The order matters: handlers, cleared flags and the alive token must be in place before
// PreloadResources, since a load may report back at once and the callbacks take a weak pointer to
// the token.
void ProcedurePreload::OnEnter(ProcedureOwner& /*owner*/) {
    EventPool& events = GameEntry::Event();
    auto subscribe = [&](int id, void (ProcedurePreload::*handler)(const GameEventArgs&)) {
        m_Subscriptions.Add(events, id, [this, handler](const void*, const GameEventArgs& e) { (this->*handler)(e); });
    };
    subscribe(LoadConfigSuccessEventArgs::EventId(), &ProcedurePreload::OnLoadConfigSuccess);
    subscribe(LoadConfigFailureEventArgs::EventId(), &ProcedurePreload::OnLoadConfigFailure);
    subscribe(LoadDataTableSuccessEventArgs::EventId(), &ProcedurePreload::OnLoadDataTableSuccess);
    subscribe(LoadDataTableFailureEventArgs::EventId(), &ProcedurePreload::OnLoadDataTableFailure);
    subscribe(LoadDictionarySuccessEventArgs::EventId(), &ProcedurePreload::OnLoadDictionarySuccess);
    subscribe(LoadDictionaryFailureEventArgs::EventId(), &ProcedurePreload::OnLoadDictionaryFailure);
    m_LoadedFlag.clear();
    m_Failures.clear();
    m_Validated = false;
    m_Alive = std::make_shared<bool>(true);
    PreloadResources();
}

// Events stop with the subscriptions, but asset callbacks cannot be withdrawn that way. Dropping
// the token makes their weak pointers expire, and they then leave this object alone.
void ProcedurePreload::OnLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {
    m_Subscriptions.Clear();
    m_Alive.reset();
}

void ProcedurePreload::OnUpdate(ProcedureOwner& owner, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    // The list is emptied only in OnEnter, so after one failure this check ends every later update
    // and the start stays stopped.
    if (!m_Failures.empty()) return;
    for (const auto& [name, loaded] : m_LoadedFlag)
        if (!loaded) return;
    // Runs once, and only with all flags true, because the checks read the config and the tables
    // together. Messages of both validators are collected before stopping, so one start reports
    // them all.
    if (!m_Validated) {
        m_Validated = true;
        for (auto& message : ValidateGameData(GameEntry::DataTable())) Fail(std::move(message));
        for (auto& message : ValidateConfig(GameEntry::Config(), GameEntry::DataTable(),
                                            AssetUtility::GetConfigAsset(kDefaultConfig)))
            Fail(std::move(message));
        if (!m_Failures.empty()) return;
    }
    owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
    owner.ChangeState<ProcedureChangeScene>();
}

void ProcedurePreload::PreloadResources() {
    LoadConfig(kDefaultConfig);
    for (const char* name : kDataTableNames) LoadDataTable(name);
    LoadDictionary("Default");
    LoadFont("ARLRDBD");

    // These keys must match the material names that LoadMaterials reports. They are set to false
    // before the call, so the start waits for all three.
    for (const char* name : {"HorizontalBelt", "VerticalBelt", "DeskConveyor"}) m_LoadedFlag[name] = false;
    std::weak_ptr<bool> alive = m_Alive;
    ConveyorHelper::LoadMaterials(
        [this, alive](const std::string& materialName) {
            if (!alive.expired()) m_LoadedFlag[materialName] = true;
        },
        [this, alive](const std::string& materialName, const std::string& error) {
            if (!alive.expired()) Fail("Material '" + materialName + "': " + error);
        });

    // The plates' glow, loaded here so that a broken material stops the start instead of a plate.
    const std::string glow = "Material.PlateGlow";
    m_LoadedFlag[glow] = false;
    LoadAssetCallbacks callbacks;
    // Captures the key by value, since the local string is gone if the callback runs after this
    // method returns.
    callbacks.Success = [this, alive, glow](const std::string&, const std::shared_ptr<Asset>&, float, void*) {
        if (!alive.expired()) m_LoadedFlag[glow] = true;
    };
    callbacks.Failure = [this, alive](const std::string& assetName, LoadResourceStatus, const std::string& error, void*) {
        if (!alive.expired()) Fail("Material '" + assetName + "': " + error);
    };
    GameEntry::Resource().LoadAsset(Plate::kGlowMaterialAsset, Constant::AssetPriority::BeltAsset, std::move(callbacks));
}

// Passes this as user data, which comes back in the event; the handlers compare it and so ignore
// loads that someone else asked for. The table and dictionary loaders work the same way.
void ProcedurePreload::LoadConfig(const std::string& configName) {
    m_LoadedFlag["Config." + configName] = false;
    if (configName.empty()) return;
    GameEntry::Config().LoadConfig(configName, AssetUtility::GetConfigAsset(configName),
                                   Constant::AssetPriority::ConfigAsset, this);
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
    m_LoadedFlag["DataTable." + dataTableName] = false;
    if (dataTableName.empty()) return;
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, this);
}

void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
    m_LoadedFlag["Dictionary." + dictionaryName] = false;
    if (dictionaryName.empty()) return;
    GameEntry::Localization().LoadDictionary(dictionaryName, AssetUtility::GetDictionaryAsset(dictionaryName),
                                             Constant::AssetPriority::DictionaryAsset, this);
}

void ProcedurePreload::LoadFont(const std::string& fontName) {
    const std::string flag = "Font." + fontName;
    m_LoadedFlag[flag] = false;
    std::weak_ptr<bool> alive = m_Alive;
    LoadAssetCallbacks callbacks;
    // Unlike the loads that report through events, the font reports by callback, so it checks the
    // token instead of user data. The loaded asset is also handed on as the main font here.
    callbacks.Success = [this, alive, flag, fontName](const std::string&, const std::shared_ptr<Asset>& asset, float, void*) {
        if (alive.expired()) return;
        m_LoadedFlag[flag] = true;
        LocalizeFormatHelper::SetMainFont(fontName, asset);
    };
    callbacks.Failure = [this, alive, fontName](const std::string& assetName, LoadResourceStatus,
                                                const std::string& error, void*) {
        if (!alive.expired()) Fail("Font '" + fontName + "' (" + assetName + "): " + error);
    };
    GameEntry::Resource().LoadAsset(AssetUtility::GetUIFontAsset(fontName), Constant::AssetPriority::FontAsset,
                                    std::move(callbacks));
}

// The only way into m_Failures. The text is logged before it is moved into the list, as it can no
// longer be relied on afterwards.
void ProcedurePreload::Fail(std::string message) {
    Log::Error("Start-up stopped: " + message);
    m_Failures.push_back(std::move(message));
}

void ProcedurePreload::OnLoadConfigSuccess(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadConfigSuccessEventArgs&>(e);
    if (args.UserData == this) m_LoadedFlag["Config." + args.Name] = true;
}

void ProcedurePreload::OnLoadDictionarySuccess(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDictionarySuccessEventArgs&>(e);
    if (args.UserData == this) m_LoadedFlag["Dictionary." + args.Name] = true;
}

void ProcedurePreload::OnLoadDataTableSuccess(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDataTableSuccessEventArgs&>(e);
    if (args.UserData != this) return;
    // The Param table, recognised by its row type, has a follow-up step. It runs before the flag
    // is set, so OnUpdate cannot see the table as ready with that step still to come.
    if (args.RowTypeName == std::string(DataTableExtension::DataRowClassPrefixName) + "Param") SaveInitialInfo();
    m_LoadedFlag["DataTable." + args.Name] = true;
}

void ProcedurePreload::OnLoadConfigFailure(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadConfigFailureEventArgs&>(e);
    if (args.UserData == this) Fail(args.ErrorMessage);
}

void ProcedurePreload::OnLoadDataTableFailure(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDataTableFailureEventArgs&>(e);
    if (args.UserData == this) Fail(args.ErrorMessage);
}

void ProcedurePreload::OnLoadDictionaryFailure(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadDictionaryFailureEventArgs&>(e);
    if (args.UserData == this) Fail(args.ErrorMessage);
}

void ProcedurePreload::SaveInitialInfo() { ProgressReset::SaveInitialInfo(); }

} // namespace Vedevuz
