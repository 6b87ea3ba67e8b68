// The menu's back key and the quit confirmation: one dialog at a time, cancel and the back key
// close it, quit asks the engine to end the run, and once play is pressed the key no longer asks.
#include "InLevelFormsFixture.h"

#include "game/screens/QuitConfirmForm.h"
#include "game/screens/MenuForm.h"

namespace Vedevuz::UITesting {
namespace {

// The tests drive the menu and its quit dialog through the engine's input, so a press takes the
// same way as a real one. Forms are looked up by asset name, which also finds a dialog of the
// wrong class or a duplicate.
class QuitConfirmFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        WriteAsset(AssetUtility::GetUIFormAsset("QuitConfirmForm"), ShippedAsset("UI/UIForms/QuitConfirmForm.prefab"));
    }

    // A menu that has finished its entry.
    MenuForm* OpenMenu() {
        auto* menu = Open<MenuForm>(UIFormId::MenuForm);
        Frames(30);
        return menu;
    }
    // The back key held for one frame, as the window feeds it.
    void PressBack() {
        // BeginFrame after the frame clears the key's edge. Without it the next frame would see
        // the same press again and the dialog would open or close twice.
        Input& input = GameEntry::GetEngine().GetInput();
        input.PressBackKey();
        Frame();
        input.BeginFrame();
    }
    std::vector<UIFormLogic*> Dialogs() const {
        return GameEntry::UI().GetUIForms(AssetUtility::GetUIFormAsset("QuitConfirmForm"));
    }
    QuitConfirmForm* Dialog() const {
        // Null stands for no dialog, for more than one and for a form of another class. Tests that
        // need to tell these apart look at Dialogs first.
        const auto dialogs = Dialogs();
        return dialogs.size() == 1 ? dynamic_cast<QuitConfirmForm*>(dialogs.front()) : nullptr;
    }
    bool QuitRequested() const { return GameEntry::GetEngine().QuitRequested(); }
};

TEST_F(QuitConfirmFormTest, TheBackKeyOnTheMenuOpensOneDialogAndTheBackKeyAgainClosesIt) {
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    PressBack();
    menu->AndroidBackButtonClicked(); // a second press while the dialog loads
    Frames(2);
    ASSERT_EQ(Dialogs().size(), 1u) << "one dialog for two presses";
    ASSERT_NE(Dialog(), nullptr) << "opened as the quit dialog's class";
    EXPECT_EQ(UI().GetTopmostUIForm(), Dialog());
    Frames(40);

    PressBack();
    EXPECT_TRUE(Dialogs().empty()) << "the back key closes the dialog, as cancel does";
    Frames(2);
    EXPECT_TRUE(Dialogs().empty()) << "and the same press does not reach the menu";
    EXPECT_TRUE(menu->Available());
    EXPECT_FALSE(QuitRequested());
    // Three presses make three tap sounds: the opening one, the one ignored during loading and the
    // closing one.
    EXPECT_EQ(ButtonTappedCount(), 3);

    PressBack();
    Frames(2);
    EXPECT_EQ(Dialogs().size(), 1u) << "the menu asks again";
}

TEST_F(QuitConfirmFormTest, CancelClosesTheDialogAndQuitAsksTheEngineToEndTheRun) {
    struct Case {
        const char* Button;
        bool Quits;
    };
    // Cancel has to come first, because nothing in the loop takes a quit request back and the
    // cancel case expects none.
    for (const Case& c : {Case{QuitConfirmForm::kCancelButtonPath, false}, Case{QuitConfirmForm::kQuitButtonPath, true}}) {
        SCOPED_TRACE(c.Button);
        MenuForm* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        PressBack();
        Frames(40);
        QuitConfirmForm* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        // The count is taken after the back key, whose press has a tap sound of its own, so the
        // difference belongs to the button alone.
        const int taps = ButtonTappedCount();
        Button* button = ButtonAt(*dialog, c.Button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Click());
        Frames(2);
        EXPECT_EQ(QuitRequested(), c.Quits);
        EXPECT_EQ(Dialogs().empty(), !c.Quits) << "cancel closes; quit leaves the last frame as it is";
        EXPECT_EQ(ButtonTappedCount(), taps + 1);
        EXPECT_TRUE(m_Fired.empty()) << "neither starts or leaves a level";
        // Cancel leaves the menu open and quit leaves the dialog too. Both go here so that the
        // next case finds one menu and no dialog.
        UI().CloseAllLoadedUIForms();
        Frames(2);
    }
}

TEST_F(QuitConfirmFormTest, OncePlayIsPressedTheBackKeyNoLongerAsksToQuit) {
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ButtonAt(*menu, MenuForm::kPlayButtonPath)->Click();
    Frame();
    PressBack();
    Frames(2);
    EXPECT_TRUE(Dialogs().empty());
    // The back key must not disturb the start already under way: it is still fired, and fired
    // once.
    EXPECT_EQ(Count("GameStart"), 1);
}

TEST_F(QuitConfirmFormTest, AFormTableWithoutTheDialogsRowIsNamedOnTheLog) {
    using ShellTesting::Row;
    // The table keeps the menu's row and loses the dialog's, so the menu opens normally and only
    // the back key meets the gap.
    CreateTable<DRUIForm>(Row({"1", "MenuForm", "MenuForm", "Main", "False"}));
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const LogCollector log;
    PressBack();
    Frames(2);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(log.Contains("QuitConfirmForm (form id 18) has no row in the table 'UIForm'"))
        << (log.Messages().empty() ? std::string("nothing logged") : log.Messages().front());
}

} // namespace
} // namespace Vedevuz::UITesting
