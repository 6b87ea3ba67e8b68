// The trace of the game's own events: every change of mode and state (and nothing when a call
// changes neither), and the forms opened and closed, by form id.
#include "game/ui/UITestFixture.h"

#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "game/level/GameStateHelper.h"
#include "game/host/RecordingHost.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/UIFormTrace.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Vedevuz::UITesting {
namespace {

// Runs game actions with the trace open on a file, then reads that file back and compares it with
// the expected lines. SetUp opens the trace after the base fixture has made the asset folder.
// Lines flushes the recorder and shortens the JSON records to one text each, so a test compares
// the full list in order and a surplus record fails it as surely as a lost one.
class GameTraceTest : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        m_TraceFile = m_AssetRoot / "trace.jsonl";
        ASSERT_TRUE(GameEntry::Trace().Open(m_TraceFile));
    }

    // "event" plus its one game field, line by line.
    std::vector<std::string> Lines() {
        // The file is read through a separate stream, which sees only what the recorder has
        // already written out.
        GameEntry::Trace().Flush();
        std::vector<std::string> lines;
        std::ifstream in(m_TraceFile);
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line);
            std::string text = json["event"].get<std::string>();
            // The fixed order of the fields sets the order in the text, so method comes before
            // args. dump keeps JSON quotes: a state reads as state "Running", an id as form_open
            // 9.
            for (const char* field : {"mode", "state", "id", "method", "args"})
                if (json.contains(field)) text += " " + json[field].dump();
            lines.push_back(text);
        }
        return lines;
    }

    std::filesystem::path m_TraceFile;
};

// Seven calls give seven lines, but not one each: StartGame changes mode and state and gives two,
// with the mode first, while PauseGame finds the state already at Pause and gives none.
TEST_F(GameTraceTest, ModeAndStateChangesAreTracedOnceEach) {
    GameStateHelper::PreStart();    // PreStart already: only the state changes
    GameStateHelper::StartGame();   // Common, Pause
    GameStateHelper::PauseGame();   // no change
    GameStateHelper::ResumeGame();  // Running
    GameStateHelper::RealPauseGame();
    GameStateHelper::RealResumeGame();
    GameStateHelper::Crazy();
    const std::vector<std::string> expected = {
        "state \"Running\"", "mode \"Common\"", "state \"Pause\"",   "state \"Running\"",
        "state \"RealPause\"", "state \"Running\"", "mode \"Crazy\"",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(GameTraceTest, FormsOpenedAndClosedAreTracedByTheirId) {
    UIFormTrace formTrace(GameEntry::Event(), GameEntry::Trace());
    UGuiForm* menu = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    UGuiForm* ready = OpenNow(UIFormId::ReadyForm);
    ASSERT_NE(ready, nullptr);
    UI().CloseUIForm(*ready);
    RunFrame(0.0f);
    // A fresh save's menu starts the first lesson (guide mode) before anything else.
    const std::vector<std::string> expected = {"mode \"PlayerGuide\"", "form_open 1", "form_open 9", "form_close 9"};
    EXPECT_EQ(Lines(), expected);
}

using Testing::RecordingHost;

TEST_F(GameTraceTest, EveryHostCallIsTracedWithOrWithoutAHost) {
    // Without a host the call returns false, yet it must still leave a record with its one empty
    // argument, shown as [""].
    EXPECT_FALSE(ActivityHelper::CallHost("ShowRewardVideo", {std::string()}));
    RecordingHost host;
    ActivityHelper::SetCurrentActivity(&host);
    GameEntry::Setting().SetBool(Constant::Setting::VibrateSwitch, true);
    ActivityHelper::Vibrate(30);
    // The switch is tested before the host call is made, so a vibration that is switched off
    // reaches neither the host nor the trace.
    GameEntry::Setting().SetBool(Constant::Setting::VibrateSwitch, false);
    ActivityHelper::Vibrate(50); // switched off: no call at all
    // The host is a local object, so the static pointer to it is cleared before it goes out of
    // scope.
    ActivityHelper::SetCurrentActivity(nullptr);
    EXPECT_EQ(host.Calls, std::vector<std::string>{"vibrate 30"});
    const std::vector<std::string> expected = {"host_call \"ShowRewardVideo\" [\"\"]", "host_call \"vibrate\" [30]"};
    EXPECT_EQ(Lines(), expected);
}

} // namespace
} // namespace Vedevuz::UITesting
