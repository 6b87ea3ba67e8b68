// The guide overlay over the shop (the last lesson's shop part): its text and hint, a tap that
// lands on another dialog standing over it does nothing, the next tap finishes the part and
// closes the overlay; and the first lesson's resume tap is taken once.
#include "InLevelFormsFixture.h"

#include "game/guide/PlayerGuidHelper.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/GuideMaskForm.h"
#include "game/screens/TipMessageForm.h"

namespace Vedevuz::UITesting {
namespace {

class GuideMaskFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        for (const char* asset : {"GuideMaskForm", "TipMessageForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
    }
    static PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    static PlayerGuidHelper& Guide() { return PlayerGuidHelper::SharedHelper(); }
};

TEST_F(GuideMaskFormTest, ATapOnADialogOverTheOverlayIsNotTheGuidesAndTheNextFinishesTheShopPart) {
    Data().SetGuideStep(5);
    Guide().Guide5Type = 1;
    Guide().NextStep(0);
    Frame();
    GuideMaskForm* guide = nullptr;
    for (UIFormLogic* form : UI().GetAllLoadedUIForms())
        if (auto* found = dynamic_cast<GuideMaskForm*>(form)) guide = found;
    ASSERT_NE(guide, nullptr) << "the shop's part opens the overlay";
    EXPECT_EQ(Guide().GuideForm, guide);
    ASSERT_LT(FramesUntil([&] { return guide->AwaitsTap(); }, 300), 300) << "the hint comes in";
    EXPECT_TRUE(guide->Blocking());
    const auto* text = guide->Object().FindIncludingInactive(GuideMaskForm::kContentPath)->GetComponent<UIText>();
    EXPECT_EQ(text->Text(), LocalizeFormatHelper::GetLocalizedString("Guide_501"));

    ASSERT_NE(Open<TipMessageForm>(UIFormId::TipMessageForm, std::string("Tips_Unopen")), nullptr);
    Tap(); // on the tip: it closes, the guide waits
    EXPECT_TRUE(guide->Available());
    EXPECT_EQ(Data().GetGuide5FinishedType(), 0);
    Frames(30);

    Tap();
    Frames(2);
    EXPECT_EQ(Data().GetGuide5FinishedType(), 1);
    EXPECT_EQ(Data().GetGuideStep(), 5) << "the board's part is still to come";
    EXPECT_FALSE(guide->Available()) << "the part's tap closes the overlay";
    EXPECT_EQ(Guide().GuideForm, nullptr);
    EXPECT_EQ(Count(AnimationEvent(AnimationEventType::GuideFormClosed)), 1);

    // The shop opened again: the part is only completed again, without the overlay.
    Guide().NextStep(0);
    Frame();
    EXPECT_EQ(Guide().InnerStep, 0);
    EXPECT_EQ(Data().GetGuide5FinishedType(), 1);
    for (UIFormLogic* form : UI().GetAllLoadedUIForms()) EXPECT_FALSE(form->Available() && dynamic_cast<GuideMaskForm*>(form));
}

TEST_F(GuideMaskFormTest, TheFirstLessonsResumeTapIsTakenOnce) {
    Data().SetGuideStep(1);
    GameStateHelper::StartGame();
    auto* guide = Open<GuideMaskForm>(UIFormId::GuideForm);
    ASSERT_NE(guide, nullptr);
    Guide().NextStep(1); // the releasing finger: the game pauses for real
    EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause);
    ASSERT_LT(FramesUntil([&] { return Guide().InnerStep == 2 && guide->AwaitsTap(); }, 600), 600);
    Tap();
    EXPECT_NE(GameStateHelper::GameState(), GameState::RealPause);
    EXPECT_FALSE(guide->AwaitsTap()) << "the hint was taken";
    GameStateHelper::RealPauseGame(); // a pause dialog, say
    Tap();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause) << "a second tap resumes nothing";
}

} // namespace
} // namespace Vedevuz::UITesting
