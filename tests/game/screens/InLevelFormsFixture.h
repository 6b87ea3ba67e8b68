// A running game with the shipped form table and the shipped in-level form layouts, a recorder
// of the game events the forms fire, and whole-game frames (tweens included).
#pragma once

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/event/GameEventArgs.h"
#include "game/base/events/AnimationBaseArgs.h"
#include "game/base/events/ExitEventArgs.h"
#include "game/base/events/GameStartEventArgs.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/events/StartAnimationCompletedArgs.h"
#include "game/base/events/TimesUpArgs.h"
#include "game/data/DRParam.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/UITestFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Vedevuz::UITesting {

// Sets up a game in which the in-level forms can be opened and driven frame by frame, and turns
// the events they fire into plain strings that a test compares in order. SetUp fills the tables
// and writes the assets, then subscribes the recorders, so all of it is in place before a test
// opens its first form. A test then opens a form, feeds taps or clicks, advances frames and reads
// m_Fired, which the recorders fill as events are delivered. A derived fixture calls this SetUp
// before its own steps and this TearDown after them.
class InLevelFormsFixture : public UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        using ShellTesting::Row;
        CreateTable<DRUIForm>(ShippedAsset("DataTables/UIForm.txt"));
        for (const char* asset : {"GameTimeForm", "GameReady", "TimesUpForm", "PauseForm", "ContinueForm", "MenuForm",
                                  "ResultForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        CreateTable<DRSound>(Row({"1", "ButtonTapped", "ButtonTapped", "0", "False", "1", "0", "100"}) +
                             Row({"8", "CurtainClose", "CurtainClose", "0", "False", "1", "0", "100"}) +
                             Row({"11", "ReadGo", "ReadGo", "0", "False", "1", "0", "100"}));
        for (const char* sound : {"CurtainClose", "ReadGo"}) WriteAsset(AssetUtility::GetSoundAsset(sound), "sound");
        CreateTable<DRParam>(ShellTesting::ParamRow(1, "Reborn_Time", "5"));

        // The text holds the number of the event type, not its name, and AnimationEvent() has to
        // build the same format or its counts find nothing.
        Record<AnimationBaseArgs>([](const AnimationBaseArgs& e) {
            return "Animation " + std::to_string(static_cast<int>(e.EventType));
        });
        Record<TimesUpArgs>([](const TimesUpArgs&) { return std::string("TimesUp"); });
        Record<ExitEventArgs>([](const ExitEventArgs&) { return std::string("Exit"); });
        Record<GameStartEventArgs>([](const GameStartEventArgs&) { return std::string("GameStart"); });
        Record<StartAnimationCompletedArgs>([](const StartAnimationCompletedArgs&) { return std::string("StartAnimationCompleted"); });
        Record<SDKEventArgs>([](const SDKEventArgs&) { return std::string("SDK"); });
    }

    void TearDown() override {
        // The host is set as a raw pointer through a static call and can point at a member of the
        // test, so it is cleared before the test object is destroyed.
        ActivityHelper::SetCurrentActivity(nullptr);
        // Form logic is registered by id through static functions, so a test's own registration
        // would otherwise carry over into the next test.
        for (UIFormId id : {UIFormId::GameTimeForm, UIFormId::GameOverForm, UIFormId::TimesUpForm, UIFormId::ContinueForm})
            UIExtension::UnregisterUIFormLogic(id);
        UITestFixture::TearDown();
    }

    template <class T>
    void Record(std::function<std::string(const T&)> describe) {
        // The cast holds because the handler is subscribed under T's own event id. The event is
        // turned into text inside the handler, so no reference to it is kept after the call.
        GameEntry::Event().Subscribe(T::EventId(), [this, describe](const void*, const GameEventArgs& e) {
            m_Fired.push_back(describe(static_cast<const T&>(e)));
        });
    }

    static std::string AnimationEvent(AnimationEventType type) {
        return "Animation " + std::to_string(static_cast<int>(type));
    }

    // One whole game frame: framework (forms, routines, events), then tweens.
    void Frame(float seconds = 1.0f / 60.0f) { m_Context->Update(seconds, seconds); }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Frames until done() holds, at most limit; the number of frames run (limit + 1: never).
    int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        // The frame runs before the check, so a condition that already holds still costs one frame
        // and returns 1. With a limit of 10, success in the last frame returns 10 and failure
        // returns 11, which is why callers compare with "less than 11".
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return limit + 1;
    }

    static Input& Pointer() { return GameEntry::GetEngine().GetInput(); }
    // One frame with a fresh input edge state (the frame loop clears edges before feeding).
    void InputFrame(const std::function<void()>& feed = {}) {
        Pointer().BeginFrame();
        if (feed) feed();
        Frame();
    }
    // A press in the middle of the screen on this frame, released on the next.
    void Tap() {
        // Press and release need a frame each, so a tap advances the game by two frames.
        InputFrame([] { Pointer().PressPointer({540.0f, 960.0f}); });
        InputFrame([] { Pointer().ReleasePointer(); });
    }

    template <class Form>
    Form* Open(UIFormId id, std::any userData = {}) {
        // The result is null both when no form opened and when the opened form is of another type.
        return dynamic_cast<Form*>(OpenNow(id, std::move(userData)));
    }

    static Button* ButtonAt(const UGuiForm& form, const std::string& path) {
        // A wrong path and an object without a Button both give null, so callers that click at
        // once rely on the path being right.
        GameObject* object = form.Object().Find(path);
        return object != nullptr ? object->GetComponent<Button>() : nullptr;
    }

    int Count(const std::string& fired) const {
        int n = 0;
        // Compares the whole text, so "Animation 1" does not also count "Animation 10".
        for (const auto& f : m_Fired) n += f == fired ? 1 : 0;
        return n;
    }

    int SoundCount(const std::string& asset) const {
        int n = 0;
        // Matches a part of the recorded entry, so the bare sound name is enough even when the
        // entry holds more than the name.
        for (const auto& played : *m_PlayedSounds) n += played.find(asset) != std::string::npos ? 1 : 0;
        return n;
    }

    // Texts in the order of delivery. Nothing empties the list during a test, so one that plays
    // several rounds clears it itself.
    std::vector<std::string> m_Fired;
};

} // namespace Vedevuz::UITesting
