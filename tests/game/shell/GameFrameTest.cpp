// One game frame: the finger reaches UI buttons, and tweens run with the frame.
#include "GameContextFixture.h"

#include "engine/anim/Tween.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Button.h"

namespace Vedevuz::ShellTesting {
namespace {

class GameFrameTest : public GameContextFixture {
protected:
    // A full-screen canvas with one button in its lower half and a scaling tween.
    GameObject& AddUI() {
        std::string error;
        auto prefab = PrefabAsset::Parse("Assets/Game/UI/UIForms/Test.prefab", R"({
          "name": "TestCanvas",
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                         {"type": "Canvas", "sortingOrder": 0}],
          "children": [{
            "name": "Button_Play",
            "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5]},
              {"type": "Image"},
              {"type": "Button"},
              {"type": "Tween", "id": "Pulse", "property": "LocalScale", "from": [1, 1, 1, 0],
               "to": [2, 2, 1, 0], "duration": 1.0, "ease": "Linear"}]
          }]})", error);
        EXPECT_NE(prefab, nullptr) << error;
        return GameEntry::UI().InstanceRoot().AdoptChild(prefab->Instantiate());
    }
};

TEST_F(GameFrameTest, APressAndReleaseOverAButtonClicksItOnce) {
    GameObject& canvas = AddUI();
    auto* button = canvas.Find("Button_Play")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    Input& input = GameEntry::GetEngine().GetInput();
    const Vector2 lowerHalf{540.0f, 400.0f}; // origin bottom left
    input.BeginFrame();
    input.PressPointer(lowerHalf);
    m_Context->Update(0.02f, 0.02f);
    EXPECT_TRUE(m_Context->PointerTakenByUI());
    EXPECT_EQ(clicks, 0);
    input.BeginFrame();
    input.ReleasePointer();
    m_Context->Update(0.02f, 0.02f);
    EXPECT_EQ(clicks, 1);

    // A press in the upper half misses the button and is left to the kitchen.
    input.BeginFrame();
    input.PressPointer({540.0f, 1500.0f});
    m_Context->Update(0.02f, 0.02f);
    EXPECT_FALSE(m_Context->PointerTakenByUI());
    input.BeginFrame();
    input.ReleasePointer();
    m_Context->Update(0.02f, 0.02f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GameFrameTest, TweensAdvanceWithTheGameFrame) {
    GameObject& canvas = AddUI();
    GameObject& button = *canvas.Find("Button_Play");
    auto* tween = button.GetComponent<Tween>();
    ASSERT_NE(tween, nullptr);
    tween->Play();
    for (int i = 0; i < 25; ++i) m_Context->Update(0.02f, 0.02f);
    EXPECT_NEAR(button.LocalTransform().LocalScale.x, 1.5f, 1e-4f);
}

} // namespace
} // namespace Vedevuz::ShellTesting
