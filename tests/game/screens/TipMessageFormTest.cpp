// The tip: what it shows for a key, a plain message and no message, how the layout closes it,
// and the TipsClosed it fires.
#include "InLevelFormsFixture.h"

#include "engine/anim/TweenSystem.h"
#include "engine/input/Input.h"
#include "game/screens/TipMessageForm.h"

namespace Vedevuz::UITesting {
namespace {

// Every test opens the form through OpenTip and judges it by Available() and by the events the
// base fixture has recorded. A test that needs another layout overwrites the prefab asset before
// it opens the tip.
class TipMessageFormTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        WriteAsset(AssetUtility::GetUIFormAsset("TipMessageForm"), ShippedAsset("UI/UIForms/TipMessageForm.prefab"));
        ASSERT_TRUE(GameEntry::Localization().AddRawString("Tips_NotEnoughCoins", "Not enough coins!"));
        // The layout's own text resolves through this row, which is where the expected "Tip" of
        // the cases without a message comes from.
        ASSERT_TRUE(GameEntry::Localization().AddRawString("Tips_Title", "Tip"));
    }
    TipMessageForm* OpenTip(std::any data) { return Open<TipMessageForm>(UIFormId::TipMessageForm, std::move(data)); }
    std::string Closed() const { return AnimationEvent(AnimationEventType::TipsClosed); }
};

TEST_F(TipMessageFormTest, AKeyIsLocalisedAPlainMessageShowsAsItStandsAndNoMessageKeepsTheLayoutText) {
    const std::pair<std::any, std::string> cases[] = {
        {std::string("Tips_NotEnoughCoins"), "Not enough coins!"},
        {std::string("The store is closed today."), "The store is closed today."},
        {std::string(), "Tip"}, // the layout's own text, also after an earlier message
        {std::any(), "Tip"},
    };
    // The order of the cases matters: the two without a message come after two real ones, so a
    // text left over from an earlier opening would show up here.
    for (const auto& [data, shown] : cases) {
        SCOPED_TRACE(shown);
        TipMessageForm* tip = OpenTip(data);
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->TextTip, nullptr);
        EXPECT_EQ(tip->TextTip->Text(), shown);
        tip->CloseTip();
        // One frame after the close, so that the next case starts from an opening of its own.
        Frame();
    }
}

TEST_F(TipMessageFormTest, TheTipClosesByItselfAfterAboutTwoSecondsAndFiresTipsClosedOnce) {
    TipMessageForm* tip = OpenTip(std::string("Tips_NotEnoughCoins"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(TweenSystem::IsPlaying(tip->Object(), "Tips_In", true));
    // 90 frames stand for 1.5 s, so a second has 60 frames; the 120 frames allowed below end at
    // 3.5 s.
    Frames(90);
    EXPECT_TRUE(tip->Available()) << "still readable after 1.5 s";
    const int frames = FramesUntil([&] { return !tip->Available(); }, 120);
    EXPECT_LE(frames, 120) << "closed within 3.5 s";
    // Leaves time for a second TipsClosed to arrive; without these frames the count of one would
    // say little about a repeated event.
    Frames(3);
    EXPECT_EQ(Count(Closed()), 1);
}

TEST_F(TipMessageFormTest, ATapAnywhereClosesItOnceEvenWhenTheStayEndsAtTheSameTime) {
    TipMessageForm* tip = OpenTip(std::string("Tips_NotEnoughCoins"));
    ASSERT_NE(tip, nullptr);
    Frames(10);
    Button* anywhere = tip->Object().GetComponent<Button>();
    ASSERT_NE(anywhere, nullptr) << "the whole screen takes the tap";
    EXPECT_TRUE(anywhere->Click());
    EXPECT_FALSE(tip->Available());
    tip->CloseTip(); // the stay animation ending in the same frame
    Frames(3);
    // Compares the whole list of fired events, so an unexpected event of another kind fails the
    // test as well as a second TipsClosed.
    EXPECT_EQ(m_Fired, std::vector<std::string>{Closed()});
}

TEST_F(TipMessageFormTest, ALayoutWithoutACloseBindingOrStayAnimationStillClosesOnATap) {
    // Replaces the shipped prefab written in SetUp. This layout has neither a Button nor a tween,
    // so the tap has to be noticed by the form itself.
    WriteAsset(AssetUtility::GetUIFormAsset("TipMessageForm"), R"({"name": "TipMessageForm", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingOrder": 0}, {"type": "Image", "color": [0, 0, 0, 0.25]}],
      "children": [{"name": "Panel_Tip", "components": [{"type": "RectTransform", "sizeDelta": [800, 300]}],
        "children": [{"name": "Text_Tip", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
          {"type": "UIText", "text": "Tips_Title", "font": "ARLRDBD", "size": 40}]}]}]})");
    TipMessageForm* tip = OpenTip(std::string("Tips_NotEnoughCoins"));
    ASSERT_NE(tip, nullptr);
    // Five seconds at 60 frames a second, well past the time after which the shipped layout has
    // closed.
    Frames(300);
    ASSERT_TRUE(tip->Available()) << "nothing closes it by itself";
    Input& input = GameEntry::GetEngine().GetInput();
    input.BeginFrame();
    // The press goes through the engine's input because there is no Button whose Click() could be
    // called.
    input.PressPointer({540.0f, 960.0f});
    Frame();
    // Checked before the release: the press alone closes the tip.
    EXPECT_FALSE(tip->Available());
    input.BeginFrame();
    input.ReleasePointer();
    Frames(2);
    EXPECT_EQ(Count(Closed()), 1);
}

} // namespace
} // namespace Vedevuz::UITesting
