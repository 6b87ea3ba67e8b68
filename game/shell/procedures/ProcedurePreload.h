// Loads the config, the fifteen data tables, the dictionary, the main font and the three belt
// materials, gives a new player the starting values, and moves on to the scene change once
// every item has loaded. A failed item stops the start-up with a message naming the asset and
// the reason instead of waiting forever; so does a breach of the game data's own rules.
#pragma once

#include "framework/event/EventSubscriptions.h"
#include "game/shell/procedures/ProcedureBase.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {

class GameEventArgs;

class ProcedurePreload final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedurePreload"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    // Gives a new player the starting balances and decorations, once per installation.
    static void SaveInitialInfo();

    // The messages that stopped the start-up; empty while it goes well.
    const std::vector<std::string>& Failures() const { return m_Failures; }
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

private:
    void PreloadResources();
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void LoadDictionary(const std::string& dictionaryName);
    void LoadFont(const std::string& fontName);
    void Fail(std::string message);

    void OnLoadConfigSuccess(const GameEventArgs& e);
    void OnLoadConfigFailure(const GameEventArgs& e);
    void OnLoadDataTableSuccess(const GameEventArgs& e);
    void OnLoadDataTableFailure(const GameEventArgs& e);
    void OnLoadDictionarySuccess(const GameEventArgs& e);
    void OnLoadDictionaryFailure(const GameEventArgs& e);

    std::map<std::string, bool> m_LoadedFlag;
    EventSubscriptions m_Subscriptions;
    std::vector<std::string> m_Failures;
    bool m_Validated = false;
    std::shared_ptr<bool> m_Alive;
};

} // namespace Vedevuz
