// The plain main menu and result board: the events they fire, when, and what they show.
#include "InLevelFormsFixture.h"

#include "engine/ui/TextComponents.h"
#include "game/screens/StandInMenuForm.h"
#include "game/screens/StandInResultForm.h"

namespace Vedevuz::UITesting {
namespace {

class StandInFormsTest : public InLevelFormsFixture {
protected:
    std::string TextAt(const UGuiForm& form, const char* path) {
        return form.Object().FindIncludingInactive(path)->GetComponent<UIText>()->Text();
    }
};

TEST_F(StandInFormsTest, PlayStartsTheLevelAtOnceAndEndsTheStartAnimationAboutASecondLater) {
    auto* menu = Open<StandInMenuForm>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    Frames(30);
    Button* play = ButtonAt(*menu, StandInMenuForm::kPlayButtonPath);
    ASSERT_NE(play, nullptr);
    play->Click();
    play->Click();
    Frame();
    EXPECT_EQ(m_Fired, std::vector<std::string>{"GameStart"}) << "one start for two presses";
    Frames(50);
    EXPECT_EQ(m_Fired.size(), 1u) << "the start animation runs";
    EXPECT_TRUE(menu->Available());
    const int frames = FramesUntil([&] { return m_Fired.size() > 1; });
    EXPECT_LT(frames, 20) << "about one second in all";
    EXPECT_EQ(m_Fired, (std::vector<std::string>{"GameStart", "StartAnimationCompleted"}));
    EXPECT_FALSE(menu->Available()) << "the menu makes way for the kitchen";
    EXPECT_EQ(ButtonTappedCount(), 2);
}

TEST_F(StandInFormsTest, AMenuOpenedToRestartTheLevelPressesPlayByItself) {
    Global::RestartGame();
    auto* menu = Open<StandInMenuForm>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->StartClicked());
    EXPECT_LT(FramesUntil([&] { return m_Fired.size() > 1; }), 120);
    EXPECT_EQ(m_Fired, (std::vector<std::string>{"GameStart", "StartAnimationCompleted"}));
}

TEST_F(StandInFormsTest, TheMenuCanStartALevelAgainAtItsNextOpening) {
    for (int opening = 0; opening < 2; ++opening) {
        auto* menu = Open<StandInMenuForm>(UIFormId::MenuForm);
        ASSERT_NE(menu, nullptr);
        ButtonAt(*menu, StandInMenuForm::kPlayButtonPath)->Click();
        ASSERT_LT(FramesUntil([&] { return !menu->Available(); }), 120);
        Frames(2);
    }
    EXPECT_EQ(Count("GameStart"), 2);
    EXPECT_EQ(Count("StartAnimationCompleted"), 2);
}

TEST_F(StandInFormsTest, TheResultBoardShowsItsDataAndEachButtonClosesItWithItsEvent) {
    struct Case {
        const char* Button;
        AnimationEventType Fired;
    };
    for (const Case& c : {Case{StandInResultForm::kBackButtonPath, AnimationEventType::ResultFormClosed},
                          Case{StandInResultForm::kAgainButtonPath, AnimationEventType::ResultFormClosedRestartGame}}) {
        SCOPED_TRACE(c.Button);
        m_Fired.clear();
        auto* board = Open<StandInResultForm>(UIFormId::GameOverForm, ResultData{7, 3, 2, 1450});
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(TextAt(*board, StandInResultForm::kPerfectTextPath), "7");
        EXPECT_EQ(TextAt(*board, StandInResultForm::kSuccessTextPath), "3");
        EXPECT_EQ(TextAt(*board, StandInResultForm::kFailedTextPath), "2");
        EXPECT_EQ(TextAt(*board, StandInResultForm::kScoreTextPath), "1450");
        Frames(20);
        Button* button = ButtonAt(*board, c.Button);
        ASSERT_NE(button, nullptr);
        button->Click();
        EXPECT_FALSE(board->Available());
        Frames(2);
        EXPECT_EQ(m_Fired, std::vector<std::string>{AnimationEvent(c.Fired)});
    }
}

TEST_F(StandInFormsTest, AResultBoardOpenedWithoutResultDataSaysSoAndShowsZeros) {
    LogCollector log;
    auto* board = Open<StandInResultForm>(UIFormId::GameOverForm, std::string("not a result"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(log.Contains("without a ResultData"));
    EXPECT_EQ(TextAt(*board, StandInResultForm::kScoreTextPath), "0");
}

} // namespace
} // namespace Vedevuz::UITesting
