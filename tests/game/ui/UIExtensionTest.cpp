// Opening forms by id, the unlock forms, the UI groups, the fade routine and vibration.
#include "framework/ui/UIFormEvents.h"
#include "game/data/DRScene.h"
#include "game/data/IUnlockable.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameCanvas.h"
#include "game/ui/ActivityHelper.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UITestFixture.h"
#include "game/host/RecordingHost.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Checks the UI helper functions against the running game and form table that the fixture sets up.
// A test opens a form by id and gets a serial back at once, then runs frames so that the load and
// the success event can come through. The subscription made in SetUp collects the user data of
// each success event in m_Opened, so a test can compare what arrived with what it passed in. The
// group, fade and vibration tests open no form and read the canvases, the alpha value or the
// recorded host calls directly.
class UIExtensionTest : public UITesting::UITestFixture {
protected:
    void SetUp() override {
        UITestFixture::SetUp();
        m_Token = GameEntry::Event().Subscribe(OpenUIFormSuccessEventArgs::EventId(),
                                               [this](const void*, const GameEventArgs& e) {
                                                   // The cast holds because the handler is subscribed
                                                   // under this event type's own id. The user data is
                                                   // copied out, so tests can read it after the event
                                                   // arguments are gone.
                                                   m_Opened.push_back(static_cast<const OpenUIFormSuccessEventArgs&>(e).UserData);
                                               });
    }
    std::vector<std::any> m_Opened;
    int m_Token = 0;
};

TEST_F(UIExtensionTest, AnIdWithoutRowOrGroupOpensNothing) {
    EXPECT_FALSE(UIExtension::OpenUIForm(UI(), UIFormId::SettingsForm).has_value());
    EXPECT_FALSE(UIExtension::OpenUIForm(UI(), UIFormId::Undefined).has_value());
    EXPECT_FALSE(UIExtension::OpenUIForm(UI(), UIFormId::ContinueForm).has_value()) << "row names no group";
    // No load was even started for the three ids; the frame that follows shows that nothing turns
    // up late either.
    EXPECT_TRUE(UI().GetAllLoadingUIFormSerialIds().empty());
    RunFrame();
    EXPECT_TRUE(UI().GetAllLoadedUIForms().empty());
}

TEST_F(UIExtensionTest, AMissingAssetOpensNothingButIsLogged) {
    UITesting::LogCollector log;
    // The row and its group exist, so a serial is returned although the asset was never written. A
    // serial therefore means only that a load began; the failure shows up once a frame has run.
    EXPECT_TRUE(UIExtension::OpenUIForm(UI(), UIFormId::TimesUpForm).has_value());
    RunFrame();
    EXPECT_TRUE(UI().GetAllLoadedUIForms().empty());
    EXPECT_TRUE(log.Contains("MissingForm.prefab"));
}

TEST_F(UIExtensionTest, OpensTheRowAssetInItsGroupWithTheRegisteredClass) {
    class MenuStandIn final : public UGuiForm {};
    // The registration is kept outside the test object, so it must be undone for later tests; the
    // fixture's TearDown unregisters MenuForm.
    UIExtension::RegisterUIFormLogic(UIFormId::MenuForm, [] { return std::make_unique<MenuStandIn>(); });
    const auto serial = UIExtension::OpenUIForm(UI(), UIFormId::MenuForm, std::string("hello"));
    ASSERT_TRUE(serial.has_value());
    EXPECT_TRUE(UI().IsLoadingUIForm(*serial)) << "opened by a later update";
    RunFrame();
    UIFormLogic* form = UI().GetUIForm(*serial);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(dynamic_cast<MenuStandIn*>(form), nullptr);
    EXPECT_EQ(form->UIFormAssetName(), "Assets/Game/UI/UIForms/MenuForm.prefab");
    EXPECT_EQ(form->UIGroup()->Name(), "Main");
    // The form is already open after the first frame; the success event gets one more frame to
    // arrive before it is counted.
    RunFrame();
    ASSERT_EQ(m_Opened.size(), 1u);
    // any_cast needs the exact stored type, which is why the caller wraps the text in std::string;
    // a bare literal would be stored as const char* and the cast would throw.
    EXPECT_EQ(std::any_cast<std::string>(m_Opened[0]), "hello");

    // An id without a registered class opens as the form base.
    UGuiForm* pause = OpenNow(UIFormId::GamePauseForm);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->UIGroup()->Name(), "Popup");
    UIExtension::CloseUIForm(UI(), *pause);
    // No frame runs after the close, so the form has to become invalid at once.
    EXPECT_FALSE(UI().IsValidUIForm(pause));
}

TEST_F(UIExtensionTest, TheGroupsAndTheRootCanvasExistFromTheStart) {
    const std::pair<const char*, int> groups[] = {{"Main", 0}, {"Board", 1}, {"Popup", 2}, {"Guide", 3}, {"Tips", 4}};
    for (const auto& [name, depth] : groups) {
        UIGroup* group = UI().GetUIGroup(name);
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(group->Depth(), depth);
        auto* helper = dynamic_cast<UGuiGroupHelper*>(&group->Helper());
        ASSERT_NE(helper, nullptr) << name;
        ASSERT_NE(helper->CachedCanvas(), nullptr);
        // Each depth owns a band of 10000 sorting orders, so Popup at depth 2 sorts at 20000,
        // above everything Board can use from 10000 to 19999.
        EXPECT_EQ(helper->CachedCanvas()->SortingOrder(), depth * 10000);
        EXPECT_TRUE(helper->CachedCanvas()->OverrideSorting());
        EXPECT_NE(group->Object().GetComponent<GraphicRaycaster>(), nullptr);
    }
    // Changing the depth later must reach the canvas without a frame: 7 * 10000 gives 70000.
    UI().GetUIGroup("Guide")->SetDepth(7);
    EXPECT_EQ(dynamic_cast<UGuiGroupHelper&>(UI().GetUIGroup("Guide")->Helper()).CachedCanvas()->SortingOrder(), 70000);
    GameObject& root = UI().InstanceRoot();
    EXPECT_NE(root.GetComponent<Canvas>(), nullptr);
    auto* scaler = root.GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->ReferenceWidth, 1080.0f);
    EXPECT_EQ(GameCanvas::Root(), root.GetComponent<GameCanvas>());
}

TEST_F(UIExtensionTest, LevelUnlockStoresTheSceneUnlockedAndPassesTheRow) {
    CreateTable<DRScene>(ShellTesting::SceneRow(3, "2.0", 60, 2));
    const DRScene* scene = GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(3);
    ASSERT_NE(scene, nullptr);
    // Starting from true means that the false read below can only come from the open call.
    GameEntry::PersistentData().SetLevelLockState(3, true);
    const auto serial = UIExtension::OpenLevelUnlockForm(UI(), *scene);
    EXPECT_FALSE(GameEntry::PersistentData().GetLevelLockState(3, true)) << "stored before the form opens";
    ASSERT_TRUE(serial.has_value());
    RunFrame();
    RunFrame();
    ASSERT_EQ(m_Opened.size(), 1u);
    // Comparing addresses shows that the table's own row is handed over, not a copy.
    EXPECT_EQ(std::any_cast<const DRScene*>(m_Opened[0]), scene);
    EXPECT_EQ(UI().GetUIForm(*serial)->UIFormAssetName(), "Assets/Game/UI/UIForms/SceneUnlockForm.prefab");
}

// Records the lock states it is given, so a test can see both their values and how often they were
// set.
class FakeItem final : public IUnlockable {
public:
    const std::string& GetUnlockItemName() const override { return m_Name; }
    int GetItemId() const override { return 10101; }
    std::optional<std::string> GetUnlockItemPath() const override { return std::nullopt; }
    void UpdateLockState(bool state) const override { m_States.push_back(state); }
    Vedevuz::UnLockType UnLockType() const override { return UnLockType::AdUnlock; }
    bool IsDecoration() const override { return false; }
    // Mutable because UpdateLockState is const in the interface yet has to record here.
    mutable std::vector<bool> m_States;

private:
    std::string m_Name = "Egg";
};

TEST_F(UIExtensionTest, ItemUnlockStoresTheItemUnlockedAndPassesIt) {
    FakeItem item;
    const auto serial = UIExtension::OpenItemUnlockForm(UI(), item);
    // Exactly one update, made before any frame has run.
    EXPECT_EQ(item.m_States, (std::vector<bool>{false}));
    ASSERT_TRUE(serial.has_value());
    RunFrame();
    RunFrame();
    ASSERT_EQ(m_Opened.size(), 1u);
    // The cast must name the interface pointer, since a std::any does not convert from derived to
    // base. Only the address travels, so the item has to outlive the form's use of it.
    EXPECT_EQ(std::any_cast<const IUnlockable*>(m_Opened[0]), &item);
}

TEST_F(UIExtensionTest, FadeToAlphaStepsWithGameTimeAndZeroDurationSetsAtOnce) {
    GameObject object;
    auto& group = object.AddComponent<CanvasGroup>();
    group.SetAlpha(0.2f);
    RoutineRunner runner;
    EXPECT_EQ(runner.Start(UIExtension::FadeToAlpha(group, 0.9f, 0.0f)), 0) << "finished inside the start";
    EXPECT_FLOAT_EQ(group.Alpha(), 0.9f);
    // A negative duration behaves like zero: the target is set within the start and no routine
    // stays behind.
    EXPECT_EQ(runner.Start(UIExtension::FadeToAlpha(group, 0.1f, -1.0f)), 0);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.1f);

    group.SetAlpha(1.0f);
    const int id = runner.Start(UIExtension::FadeToAlpha(group, 0.0f, 0.5f));
    ASSERT_GT(id, 0);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // Half of the 0.5 seconds has passed, so alpha is halfway from 1 to 0, at 0.5.
    runner.Tick({0.25f, 0.25f});
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    runner.Tick({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f) << "game time, not real time";
    // This step overshoots, 1.25 seconds in total against 0.5; alpha must stop at the target and
    // the routine must end.
    runner.Tick({1.0f, 1.0f});
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(runner.IsRunning(id));
}

TEST_F(UIExtensionTest, VibrateCallsTheHostOnlyWithTheSettingOnWhichIsTheDefault) {
    Testing::RecordingHost host;
    ActivityHelper::SetCurrentActivity(&host);
    // Guards the premise of the first call: the setting must be absent for the default to be what
    // is tested.
    ASSERT_FALSE(GameEntry::Setting().HasSetting("Setting.VibrateSwitch"));
    ActivityHelper::Vibrate(20); // never set: on, as the start-up stores it
    GameEntry::Setting().SetBool("Setting.VibrateSwitch", false);
    ActivityHelper::Vibrate(30);
    EXPECT_EQ(host.Calls, std::vector<std::string>{"vibrate 20"});
    GameEntry::Setting().SetBool("Setting.VibrateSwitch", true);
    ActivityHelper::Vibrate(50);
    // The helper holds a plain pointer to the local host, so it is cleared before the host goes
    // out of scope.
    ActivityHelper::SetCurrentActivity(nullptr);
    ActivityHelper::Vibrate(50); // no host: logged only
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces. The list is unchanged by the last call.
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"vibrate 20", "vibrate 50"}));
}

} // namespace
} // namespace Vedevuz
