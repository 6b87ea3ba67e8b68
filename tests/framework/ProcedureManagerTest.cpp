// The procedure state machine: when changes take effect, the order of the lifecycle calls,
// procedure data across changes, unknown names and shutdown.
#include "engine/core/Log.h"
#include "framework/procedure/ProcedureManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// A procedure that writes every lifecycle call into a shared journal and runs optional hooks.
class JournalProcedure : public FsmProcedure {
public:
    // The journal is held by reference and must outlive the procedure; the fixture sees to that by
    // declaring it before the manager.
    JournalProcedure(std::string name, std::vector<std::string>& journal) : m_Name(std::move(name)), m_Journal(journal) {}
    std::string_view Name() const override { return m_Name; }

    void OnInit(ProcedureManager&) override { Note("init"); }
    void OnEnter(ProcedureManager& m) override {
        Note("enter");
        if (EnterHook) EnterHook(m);
        // Written after the hook, so a change applied inside the hook would show as a "leave"
        // between "enter" and "enter-end".
        Note("enter-end");
    }
    void OnUpdate(ProcedureManager& m, float elapse, float real) override {
        // std::to_string writes a float with six decimals, so 0.5 is journalled as "0.500000".
        Note("update " + std::to_string(elapse) + " " + std::to_string(real));
        if (UpdateHook) UpdateHook(m);
        Note("update-end");
    }
    void OnLeave(ProcedureManager& m, bool isShutdown) override {
        Note(isShutdown ? "leave(shutdown)" : "leave");
        // The hook runs after the note, so whatever it triggers would follow the "leave" line.
        if (LeaveHook) LeaveHook(m);
    }
    void OnDestroy(ProcedureManager&) override { Note("destroy"); }

    std::function<void(ProcedureManager&)> EnterHook;
    std::function<void(ProcedureManager&)> UpdateHook;
    std::function<void(ProcedureManager&)> LeaveHook;

private:
    void Note(const std::string& what) { m_Journal.push_back(m_Name + "." + what); }
    std::string m_Name;
    std::vector<std::string>& m_Journal;
};

// Each procedure is its own type, as the game's are.
struct ProcedureLaunchTest : JournalProcedure {
    using JournalProcedure::JournalProcedure;
};
struct ProcedureSplashTest : JournalProcedure {
    using JournalProcedure::JournalProcedure;
};
struct ProcedureMainTest : JournalProcedure {
    using JournalProcedure::JournalProcedure;
};

class ProcedureManagerTest : public testing::Test {
protected:
    ProcedureManagerTest() {
        // The manager takes ownership and Add returns the registered procedure as its base type;
        // the cast gives the tests access to the hooks.
        launch = &static_cast<JournalProcedure&>(manager.Add(std::make_unique<ProcedureLaunchTest>("Launch", journal)));
        splash = &static_cast<JournalProcedure&>(manager.Add(std::make_unique<ProcedureSplashTest>("Splash", journal)));
        main = &static_cast<JournalProcedure&>(manager.Add(std::make_unique<ProcedureMainTest>("Main", journal)));
        manager.SetChangeListener([this](std::string_view entered) { journal.push_back("listener " + std::string(entered)); });
        // Each Add has already written an "init" line; clearing lets the tests start from an empty
        // journal.
        journal.clear();
    }

    // Declared before the manager, and so destroyed after it, because the procedures write here
    // for as long as they live.
    std::vector<std::string> journal;
    std::vector<std::string> errors;
    // Keeps errors only, so lower levels do not disturb the counts. It writes to errors, which is
    // declared first for that reason.
    ScopedLogSink sink{[this](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Error) errors.push_back(m);
    }};
    ProcedureManager manager;
    JournalProcedure* launch = nullptr;
    JournalProcedure* splash = nullptr;
    JournalProcedure* main = nullptr;
};

TEST_F(ProcedureManagerTest, AddInitsAtOnceAndLooksUpByTypeAndName) {
    std::vector<std::string> own;
    ProcedureManager other;
    // A manager and journal of its own, since the fixture has already cleared the init lines of
    // its procedures.
    other.Add(std::make_unique<JournalProcedure>("Solo", own));
    EXPECT_EQ(own, std::vector<std::string>{"Solo.init"});
    EXPECT_EQ(manager.Get<ProcedureLaunchTest>(), launch);
    EXPECT_EQ(manager.Find("Main"), main);
    EXPECT_EQ(manager.Find("Nope"), nullptr);

    // A second procedure of a registered type or name is refused.
    EXPECT_EQ(&manager.Add(std::make_unique<ProcedureMainTest>("Other", journal)), main);
    // Here the type is new to the manager but the name "Splash" is taken; the line above is the
    // reverse case. Both times Add returns the procedure already registered and logs one error.
    EXPECT_EQ(&manager.Add(std::make_unique<JournalProcedure>("Splash", journal)), splash);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(manager.Find("Other"), nullptr);
}

TEST_F(ProcedureManagerTest, ChangeDuringUpdateIsAppliedWhenOnUpdateReturns) {
    manager.Start("Launch");
    manager.SetData("Scene", 3);
    launch->UpdateHook = [](ProcedureManager& m) {
        m.ChangeState("Main");
        m.ChangeState("Splash"); // the last request wins
    };
    journal.clear();

    manager.Update(0.5f, 1.0f);

    // "update-end" stands before "Launch.leave", so neither request interrupted the hook. Main is
    // never entered because Splash replaced it before the change took place. The listener hears of
    // Splash only after its OnEnter has returned.
    EXPECT_EQ(journal, (std::vector<std::string>{"Launch.update 0.500000 1.000000", "Launch.update-end", "Launch.leave",
                                                 "Splash.enter", "Splash.enter-end", "listener Splash"}));
    EXPECT_EQ(manager.Current(), splash);
    // The value was set while Launch was current and is still there under Splash: the data belongs
    // to the manager, not to a procedure.
    EXPECT_EQ(manager.GetData("Scene"), 3);

    journal.clear();
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(journal.front(), "Splash.update 0.100000 0.100000");
}

TEST_F(ProcedureManagerTest, ChangeFromOnEnterDuringStartFollowsThatOnEnter) {
    launch->EnterHook = [](ProcedureManager& m) { m.ChangeState("Splash"); };
    splash->EnterHook = [](ProcedureManager& m) { m.ChangeState("Main"); };

    manager.Start("Launch");

    // Both changes are carried out before Start returns. Each waits until the OnEnter that asked
    // for it has ended and the listener has been told, so Launch and Splash each have a complete
    // entry before they are left.
    EXPECT_EQ(journal, (std::vector<std::string>{"Launch.enter", "Launch.enter-end", "listener Launch",
                                                 "Launch.leave", "Splash.enter", "Splash.enter-end", "listener Splash",
                                                 "Splash.leave", "Main.enter", "Main.enter-end", "listener Main"}));
    EXPECT_EQ(manager.Current(), main);
}

TEST_F(ProcedureManagerTest, ChangeOutsideAnUpdateIsAppliedAtOnce) {
    manager.Start("Launch");
    journal.clear();
    manager.ChangeState<ProcedureSplashTest>();
    // No Update is needed: outside the manager's own calls nothing is running that the change
    // would have to wait for.
    EXPECT_EQ(journal, (std::vector<std::string>{"Launch.leave", "Splash.enter", "Splash.enter-end", "listener Splash"}));
    EXPECT_EQ(manager.Current(), splash);
}

TEST_F(ProcedureManagerTest, UnknownNamesAreLoggedAndChangeNothing) {
    manager.Start("Nowhere");
    // The failed Start leaves no current procedure, and the next Start with a known name still
    // works.
    EXPECT_EQ(manager.Current(), nullptr);
    manager.Start("Launch");
    launch->UpdateHook = [](ProcedureManager& m) { m.ChangeState("Nowhere"); };
    manager.Update(0.0f, 0.0f);
    manager.ChangeState("AlsoNowhere");
    EXPECT_EQ(manager.Current(), launch);
    // One error for each unknown name: from Start, from the update hook, and from the call outside
    // an update.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(errors[2].find("AlsoNowhere"), std::string::npos);
}

TEST_F(ProcedureManagerTest, ShutdownLeavesTheCurrentOneAndDestroysAll) {
    manager.Start("Launch");
    // Applied at once, as no update is running, so Main is the current procedure when the shutdown
    // begins.
    manager.ChangeState("Main");
    main->LeaveHook = [](ProcedureManager& m) { m.ChangeState("Splash"); }; // ignored while shutting down
    journal.clear();

    manager.Shutdown();

    // Only the current procedure is left, with the shutdown flag set; then all three are destroyed
    // in the order they were added. The request from the leave hook shows no trace: there is no
    // "Splash.enter".
    EXPECT_EQ(journal, (std::vector<std::string>{"Main.leave(shutdown)", "Launch.destroy", "Splash.destroy", "Main.destroy"}));
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.Find("Main"), nullptr);
    manager.Update(0.1f, 0.1f); // nothing left to run
}

} // namespace
} // namespace Vedevuz
