// The procedure state machine (procedures derive from FsmProcedure): exactly one procedure is active at a time. A change asked for
// during an update takes effect when that update returns (the old procedure's OnLeave, then the
// new one's OnEnter); procedure data (integers under string keys) survives every change.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Vedevuz {

class ProcedureManager;

class FsmProcedure {
public:
    virtual ~FsmProcedure() = default;
    // The class name, used by procedure changes and the trace ("ProcedureLaunch").
    virtual std::string_view Name() const = 0;

    virtual void OnInit(ProcedureManager&) {}
    virtual void OnEnter(ProcedureManager&) {}
    virtual void OnUpdate(ProcedureManager&, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(ProcedureManager&, bool /*isShutdown*/) {}
    virtual void OnDestroy(ProcedureManager&) {}
};

class ProcedureManager {
public:
    ProcedureManager() = default;
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Registers a procedure; OnInit runs at once. A second procedure of the same type or name is
    // logged and dropped (the registered one is returned); a null one is logged and throws.
    FsmProcedure& Add(std::unique_ptr<FsmProcedure> procedure);
    template <class T>
    T* Get() const {
        auto it = m_ByType.find(std::type_index(typeid(T)));
        return it == m_ByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    FsmProcedure* Find(std::string_view name) const;

    // Enters the entrance procedure (OnEnter, then the change listener). Logged and ignored for
    // an unknown name or when a procedure is already running.
    void Start(std::string_view name);
    template <class T>
    void Start() {
        if (T* procedure = Get<T>()) Start(procedure->Name());
        else Start(std::string("unregistered type ") + typeid(T).name());
    }

    // Runs the current procedure's OnUpdate, then applies a change it asked for.
    void Update(float elapseSeconds, float realElapseSeconds);

    // Asks for a change (the old procedure's OnLeave(false), the new one's OnEnter, then the change
    // listener). Applied when the running Update's OnUpdate returns, or at once outside one; asked
    // for inside an OnEnter, OnLeave or the listener, it follows when that call returns. The last
    // request wins. Unknown names, and changes before Start, are logged and ignored.
    void ChangeState(std::string_view name);
    template <class T>
    void ChangeState() {
        if (T* procedure = Get<T>()) ChangeState(procedure->Name());
        else ChangeState(std::string("unregistered type ") + typeid(T).name());
    }

    FsmProcedure* Current() const { return m_Current; }
    // Leaves the current procedure with isShutdown true, calls every procedure's OnDestroy and
    // removes them all. Changes asked for meanwhile are ignored. Not from inside a procedure's
    // callback (logged and ignored there). The destructor calls it.
    void Shutdown();

    // Called after every change with the name of the procedure entered.
    void SetChangeListener(std::function<void(std::string_view entered)> listener) { m_Listener = std::move(listener); }

    bool HasData(const std::string& key) const { return m_Data.count(key) != 0; }
    int GetData(const std::string& key, int defaultValue = 0) const;
    void SetData(const std::string& key, int value) { m_Data[key] = value; }
    void RemoveData(const std::string& key) { m_Data.erase(key); }

private:
    void Enter(FsmProcedure& procedure);
    // Applies m_Pending, and any change asked for while applying it, one after another.
    void ApplyPendingChanges();

    std::vector<std::unique_ptr<FsmProcedure>> m_Procedures;
    std::map<std::type_index, FsmProcedure*> m_ByType;
    FsmProcedure* m_Current = nullptr;
    FsmProcedure* m_Pending = nullptr;
    bool m_Updating = false;
    bool m_Changing = false;
    bool m_ShuttingDown = false;
    std::map<std::string, int> m_Data;
    std::function<void(std::string_view)> m_Listener;
};

} // namespace Vedevuz
