// The procedure state machine: registration, start, per-frame update and deferred changes.
#include "framework/procedure/ProcedureManager.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Vedevuz {

// After an explicit Shutdown this second call finds no current procedure and an empty list, so no
// callback runs twice.
ProcedureManager::~ProcedureManager() { Shutdown(); }

FsmProcedure& ProcedureManager::Add(std::unique_ptr<FsmProcedure> procedure) {
    if (!procedure) {
        Log::Error("ProcedureManager: Add was given no procedure");
        throw std::invalid_argument("ProcedureManager::Add: null procedure");
    }
    // typeid on a reference to a polymorphic object gives its concrete class, so each derived
    // class can be registered once.
    const FsmProcedure& given = *procedure;
    const std::type_index type(typeid(given));
    if (auto it = m_ByType.find(type); it != m_ByType.end()) {
        Log::Error("ProcedureManager: procedure '" + std::string(procedure->Name()) + "' is already registered");
        // On a duplicate type or name the caller gets the procedure already held; the one passed
        // in is destroyed on return without OnInit.
        return *it->second;
    }
    if (FsmProcedure* existing = Find(procedure->Name())) {
        Log::Error("ProcedureManager: another procedure is already named '" + std::string(procedure->Name()) + "'");
        return *existing;
    }
    FsmProcedure& added = *procedure;
    m_Procedures.push_back(std::move(procedure));
    m_ByType[type] = &added;
    // Runs after both containers hold the procedure, so OnInit can already find it by name.
    added.OnInit(*this);
    return added;
}

FsmProcedure* ProcedureManager::Find(std::string_view name) const {
    for (const auto& procedure : m_Procedures)
        if (procedure->Name() == name) return procedure.get();
    return nullptr;
}

void ProcedureManager::Start(std::string_view name) {
    FsmProcedure* procedure = Find(name);
    if (procedure == nullptr) {
        Log::Error("ProcedureManager: cannot start unknown procedure '" + std::string(name) + "'");
        return;
    }
    if (m_Current != nullptr) {
        Log::Error("ProcedureManager: cannot start '" + std::string(name) + "', procedure '" +
                   std::string(m_Current->Name()) + "' is already running");
        return;
    }
    // Starting goes through the same loop as a change; with no current procedure, no OnLeave is
    // called.
    m_Pending = procedure;
    ApplyPendingChanges();
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Current == nullptr || m_Updating || m_Changing) return;
    m_Updating = true;
    // Resets the flag even if OnUpdate throws; otherwise every later Update would return at once.
    struct UpdateScope {
        bool& Flag;
        ~UpdateScope() { Flag = false; }
    } scope{m_Updating};
    m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    // Cleared by hand because the scope ends only after the changes below, which are no longer
    // part of the update.
    m_Updating = false;
    ApplyPendingChanges();
}

void ProcedureManager::ChangeState(std::string_view name) {
    if (m_ShuttingDown) return;
    FsmProcedure* procedure = Find(name);
    if (procedure == nullptr) {
        Log::Error("ProcedureManager: cannot change to unknown procedure '" + std::string(name) + "'");
        return;
    }
    if (m_Current == nullptr) {
        Log::Error("ProcedureManager: cannot change to '" + std::string(name) + "' before a procedure was started");
        return;
    }
    // A single slot, so the last request wins: ChangeState("A") then ChangeState("B") within one
    // OnUpdate enters only B. Naming the current procedure makes it leave and enter again.
    m_Pending = procedure;
    if (!m_Updating && !m_Changing) ApplyPendingChanges();
}

void ProcedureManager::ApplyPendingChanges() {
    if (m_Changing) return; // the running loop picks the pending change up
    m_Changing = true;
    struct ChangeScope {
        bool& Flag;
        ~ChangeScope() { Flag = false; }
    } scope{m_Changing};
    while (m_Pending != nullptr && !m_ShuttingDown) {
        FsmProcedure& next = *m_Pending;
        // Emptied before the callbacks run, so a ChangeState made in OnLeave or OnEnter is kept
        // for the next pass. If A's OnEnter asks for B, A finishes entering, the listener hears A,
        // then A leaves and B enters. A request made in OnLeave does not replace next, which is
        // still entered first.
        m_Pending = nullptr;
        if (m_Current != nullptr) m_Current->OnLeave(*this, false);
        Enter(next);
    }
}

void ProcedureManager::Enter(FsmProcedure& procedure) {
    // Set before OnEnter, because ChangeState refuses to work while there is no current procedure.
    m_Current = &procedure;
    procedure.OnEnter(*this);
    if (m_Listener) m_Listener(procedure.Name());
}

void ProcedureManager::Shutdown() {
    if (m_ShuttingDown) return;
    // Clearing the list here would destroy the procedure whose callback is still on the call
    // stack.
    if (m_Updating || m_Changing) {
        Log::Error("ProcedureManager: Shutdown cannot run inside a procedure's update or change");
        return;
    }
    // Makes ChangeState and a nested Shutdown return at once when called from the OnLeave and
    // OnDestroy below.
    m_ShuttingDown = true;
    m_Pending = nullptr;
    if (m_Current != nullptr) m_Current->OnLeave(*this, true);
    m_Current = nullptr;
    // Every procedure still exists during this loop, so one OnDestroy can look up another;
    // destruction starts only at the clear.
    for (const auto& procedure : m_Procedures) procedure->OnDestroy(*this);
    m_ByType.clear();
    m_Procedures.clear();
    m_ShuttingDown = false;
}

int ProcedureManager::GetData(const std::string& key, int defaultValue) const {
    // find, unlike operator[], adds no entry for a missing key. A stored 0 is returned as 0, not
    // as the default.
    auto it = m_Data.find(key);
    return it == m_Data.end() ? defaultValue : it->second;
}

} // namespace Vedevuz
