// The form base: fades at opening and closing, the depth rule, localisation and the back key.
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextComponents.h"
#include "game/progress/GameCurrencyComponent.h"
#include "game/screens/CurrencyForm.h"
#include "game/ui/UITestFixture.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

class UGuiFormTest : public UITesting::UITestFixture {
protected:
    static float Alpha(const UGuiForm& form) { return form.GetCanvasGroup()->Alpha(); }
};

// The order 5 comes from the asset and is kept as the base for later depth sums. The rectangle is
// stretched over the whole parent: anchors at 0 and 1 with no size difference.
TEST_F(UGuiFormTest, InitCoversTheParentAndKeepsTheAssetOrder) {
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->OriginalDepth(), 5);
    auto* rect = form->Object().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{0.0f, 0.0f}));
    EXPECT_NE(form->Object().GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_TRUE(form->Object().GetComponent<Canvas>()->OverrideSorting());
}

// The fade is linear over 0.3 s, so each frame of 0.1 s adds one third. Its routine is gone once
// the alpha reaches 1.
TEST_F(UGuiFormTest, FadesInFromZeroOverThreeTenths) {
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(Alpha(*form), 0.0f) << "the asset's alpha 1 is replaced by 0 at opening";
    RunFrame(0.1f);
    EXPECT_NEAR(Alpha(*form), 1.0f / 3.0f, 1e-5f);
    RunFrame(0.1f);
    EXPECT_NEAR(Alpha(*form), 2.0f / 3.0f, 1e-5f);
    RunFrame(0.1f);
    EXPECT_FLOAT_EQ(Alpha(*form), 1.0f);
    EXPECT_EQ(form->Routines().Count(), 0u);
}

TEST_F(UGuiFormTest, OpeningAgainDuringTheFadeInRestartsItFromZero) {
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    RunFrame(0.1f);
    RunFrame(0.1f);
    ASSERT_NEAR(Alpha(*form), 2.0f / 3.0f, 1e-5f);
    // Calls the opening step directly on the form that is already open, two thirds into its fade.
    form->OnOpen({});
    EXPECT_FLOAT_EQ(Alpha(*form), 0.0f);
    EXPECT_EQ(form->Routines().Count(), 1u) << "the earlier fade was stopped";
    RunFrame(0.1f);
    EXPECT_NEAR(Alpha(*form), 1.0f / 3.0f, 1e-5f);

    // Through the manager: closed mid-fade and opened again, the reused instance starts at 0.
    form->Close(true);
    UGuiForm* again = OpenNow(UIFormId::MenuForm);
    // The same pointer shows that the closed form was kept and reused. Its alpha and any running
    // fade belong to the reused object, so opening has to reset them.
    ASSERT_EQ(again, form);
    EXPECT_FLOAT_EQ(Alpha(*again), 0.0f);
    RunFrame(0.1f);
    EXPECT_NEAR(Alpha(*again), 1.0f / 3.0f, 1e-5f);
}

// Close without an argument behaves like Close(true). Both remove the form during the call; no
// frame is run before the checks.
TEST_F(UGuiFormTest, CloseWithoutFadeClosesInTheSameFrame) {
    UGuiForm* first = OpenNow(UIFormId::MenuForm);
    UGuiForm* second = OpenNow(UIFormId::GamePauseForm);
    ASSERT_TRUE(first && second);
    // The ids are read beforehand because the forms are looked up by them after they have closed.
    const int firstId = first->SerialId(), secondId = second->SerialId();
    first->Close();
    second->Close(true);
    EXPECT_FALSE(UI().HasUIForm(firstId));
    EXPECT_FALSE(UI().HasUIForm(secondId));
}

// Close(false) only starts a fade out; the form stays registered until the third frame of 0.1 s
// brings the alpha to zero.
TEST_F(UGuiFormTest, CloseWithFadeClosesWhenTheAlphaReachesZero) {
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    // Lets the fade in finish first, so that the fade out starts from a full alpha of 1 and its
    // thirds can be predicted.
    for (int i = 0; i < 3; ++i) RunFrame(0.1f);
    ASSERT_FLOAT_EQ(Alpha(*form), 1.0f);
    const int serial = form->SerialId();
    form->Close(false);
    EXPECT_TRUE(UI().HasUIForm(serial));
    RunFrame(0.1f);
    EXPECT_NEAR(Alpha(*form), 2.0f / 3.0f, 1e-5f);
    RunFrame(0.1f);
    EXPECT_NEAR(Alpha(*form), 1.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(UI().HasUIForm(serial)) << "still open 0.2 s after the call";
    RunFrame(0.1f);
    EXPECT_FALSE(UI().HasUIForm(serial)) << "closed 0.3 s after the call";
    EXPECT_FLOAT_EQ(Alpha(*form), 0.0f);
}

// Two fades at once would both write the same alpha, one raising and one lowering it. The routine
// count and the falling alpha together show that only the second is left.
TEST_F(UGuiFormTest, CloseWithFadeStopsTheFadeInFirst) {
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    RunFrame(0.1f); // fading in: 1/3
    form->Close(false);
    EXPECT_EQ(form->Routines().Count(), 1u);
    RunFrame(0.1f);
    EXPECT_LT(Alpha(*form), 1.0f / 3.0f) << "only the fade out runs";
}

// A form's order is group depth times 10000, plus its depth in the group times 100, plus the order
// from its asset. For the top form this is 2 * 10000 + 3 * 100 + 5 = 20305. Each opened form also
// pushes the currency bar up when needed, so the bar must exist before the forms are opened.
TEST_F(UGuiFormTest, DepthFollowsGroupAndStackAndRaisesTheCurrencyBar) {
    GameEntry::GameCurrency().Hide(); // asks for the currency bar
    RunFrame();
    auto* bar = dynamic_cast<CurrencyForm*>(GameEntry::GameCurrency().GetCurrencyForm());
    ASSERT_NE(bar, nullptr);
    UGuiForm* bottom = OpenNow(UIFormId::GamePauseForm);
    UGuiForm* middle = OpenNow(UIFormId::RewardForm);
    UGuiForm* top = OpenNow(UIFormId::ReadyForm);
    ASSERT_TRUE(bottom && middle && top);
    ASSERT_EQ(top->UIGroup()->Depth(), 2);
    ASSERT_EQ(top->DepthInUIGroup(), 3);
    EXPECT_EQ(top->Depth(), 20305);
    EXPECT_EQ(middle->Depth(), 20205);
    EXPECT_EQ(bottom->Depth(), 20105);
    // The nested canvas of the inactive panel moves by the same amount (asset order 7).
    auto* nested = top->Object().FindIncludingInactive("Panel_Hidden")->GetComponent<Canvas>();
    // The panel's canvas keeps its distance to the form's own: 20300 + 7.
    EXPECT_EQ(nested->SortingOrder(), 20307);
    EXPECT_EQ(bar->GetCanvas()->SortingOrder(), 20407);

    // The rule is relative to the current order: the same depths again change nothing.
    top->OnDepthChanged(2, 3);
    EXPECT_EQ(top->Depth(), 20305);
    EXPECT_EQ(nested->SortingOrder(), 20307);

    top->Close(true);
    EXPECT_EQ(bar->GetCanvas()->SortingOrder(), 20407) << "the bar is never lowered";
    UGuiForm* menu = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    // By the same rule, group depth 0 and the first place in its group: 0 + 100 + 5.
    EXPECT_EQ(menu->Depth(), 105);
    EXPECT_EQ(bar->GetCanvas()->SortingOrder(), 20407);
}

// The strings must be added before the form opens, since that is when its texts are looked up. The
// second text lies under an inactive panel and is translated all the same.
TEST_F(UGuiFormTest, LocalisesEveryTextIncludingInactiveOnesOnce) {
    ASSERT_TRUE(GameEntry::Localization().AddRawString("Form_Title", "Hello"));
    ASSERT_TRUE(GameEntry::Localization().AddRawString("Form_Hidden", "Hidden"));
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Object().FindIncludingInactive("Text_Title")->GetComponent<UIText>()->Text(), "Hello");
    EXPECT_EQ(form->Object().FindIncludingInactive("Panel_Hidden/Text_Hidden")->GetComponent<UIText>()->Text(),
              "Hidden");
}

// Counts back-key calls on top of the base behaviour. The base is still called because the test
// also expects its tap sound.
class BackCountingForm : public UGuiForm {
public:
    // Shared by every instance, so the count covers both open forms; it survives a test and has to
    // be reset before use.
    static inline int s_Clicks = 0;
    void AndroidBackButtonClicked() override {
        UGuiForm::AndroidBackButtonClicked();
        ++s_Clicks;
    }
};

// Both forms use the counting logic, so a press handed to each of them would show as 2 and not as
// 1.
TEST_F(UGuiFormTest, TheBackKeyGoesToTheTopmostFormWithTheTapSound) {
    BackCountingForm::s_Clicks = 0;
    UIExtension::RegisterUIFormLogic(UIFormId::MenuForm, [] { return std::make_unique<BackCountingForm>(); });
    UIExtension::RegisterUIFormLogic(UIFormId::GamePauseForm, [] { return std::make_unique<BackCountingForm>(); });
    UGuiForm* menu = OpenNow(UIFormId::MenuForm);
    UGuiForm* pause = OpenNow(UIFormId::GamePauseForm);
    ASSERT_TRUE(menu && pause);
    ASSERT_NE(dynamic_cast<BackCountingForm*>(menu), nullptr);
    // A frame without a press first, to show that the count does not rise by itself.
    RunFrame();
    EXPECT_EQ(BackCountingForm::s_Clicks, 0);

    Input& input = GameEntry::GetEngine().GetInput();
    input.PressBackKey();
    RunFrame();
    // Starts a new input frame, which ends the press; the frames that follow must not take it as
    // another one.
    input.BeginFrame();
    EXPECT_EQ(BackCountingForm::s_Clicks, 1) << "one press, one form";
    // The base handler does not close the form: it is still the topmost one after the press.
    EXPECT_EQ(UI().GetTopmostUIForm(), pause);
    RunFrame();
    RunFrame();
    EXPECT_EQ(ButtonTappedCount(), 1);
}

// Playing returns a serial id for stopping that one sound, or no value when the id has no row in
// the table, as with 999.
TEST_F(UGuiFormTest, SoundsPlayByTableIdAndStop) {
    UGuiForm* form = OpenNow(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    const auto serial = form->PlayButtonTappedSound();
    ASSERT_TRUE(serial.has_value());
    EXPECT_FALSE(form->PlaySound(999).has_value());
    RunFrame();
    EXPECT_EQ(ButtonTappedCount(), 1);
    form->StopSound(*serial);
    // Stopping reports whether something was stopped, so the false here proves that the form's own
    // call did the work.
    EXPECT_FALSE(GameEntry::Sound().StopSound(*serial)) << "already stopped";
}

} // namespace
} // namespace Vedevuz
