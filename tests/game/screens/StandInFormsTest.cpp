// The plain main menu: the events it fires and when.
#include "InLevelFormsFixture.h"

#include "game/screens/StandInMenuForm.h"

namespace Vedevuz::UITesting {
namespace {

// Presses the play button of the main menu and follows what comes of it in m_Fired: GameStart
// arrives at once, StartAnimationCompleted when the animation ends, and by then the menu is no
// longer available. The press comes from a click or from a restart asked for before the menu
// opens. A further test goes through the whole cycle twice, so a start must leave nothing behind
// that blocks the next opening.
class StandInFormsTest : public InLevelFormsFixture {};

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
    // 51 frames have passed since the presses, so fewer than 20 more puts the end of the animation
    // below 71 frames.
    const int frames = FramesUntil([&] { return m_Fired.size() > 1; });
    EXPECT_LT(frames, 20) << "about one second in all";
    EXPECT_EQ(m_Fired, (std::vector<std::string>{"GameStart", "StartAnimationCompleted"}));
    EXPECT_FALSE(menu->Available()) << "the menu makes way for the kitchen";
    // Both presses count as taps, though the second starts nothing.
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

} // namespace
} // namespace Vedevuz::UITesting
