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
    GameObject& AddUI() { return AddCanvas(GameEntry::UI().InstanceRoot(), 0); }

    // The same canvas at sortingOrder under parent (sorted on its own, as a form group's canvas is).
    static GameObject& AddCanvas(GameObject& parent, int sortingOrder) {
        std::string error;
        auto prefab = PrefabAsset::Parse("Assets/Game/UI/UIForms/Test.prefab", R"({
          "name": "TestCanvas",
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                         {"type": "Canvas", "overrideSorting": true, "sortingOrder": )" + std::to_string(sortingOrder) + R"(}],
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
        return parent.AdoptChild(prefab->Instantiate());
    }

    // Presses and releases the finger at point within two game frames.
    void Tap(Vector2 point) {
        Input& input = GameEntry::GetEngine().GetInput();
        input.BeginFrame();
        input.PressPointer(point);
        m_Context->Update(0.02f, 0.02f);
        input.BeginFrame();
        input.ReleasePointer();
        m_Context->Update(0.02f, 0.02f);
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

// A canvas carried by an entity (outside the forms' root) takes touches too, below any form
// canvas of a higher order that covers the same point.
TEST_F(GameFrameTest, AnEntityCanvasTakesTouchesUnlessAHigherFormCanvasCoversThePoint) {
    GameObject& entityObject = GameEntry::GetEngine().Root().AddChild("[Entity -1]");
    GameObject& entityCanvas = AddCanvas(entityObject, 50);
    int entityClicks = 0;
    entityCanvas.Find("Button_Play")->GetComponent<Button>()->OnClick().AddListener([&] { ++entityClicks; });
    const Vector2 lowerHalf{540.0f, 400.0f};

    Tap(lowerHalf);
    EXPECT_EQ(entityClicks, 1);
    EXPECT_TRUE(m_Context->PointerTakenByUI()) << "the kitchen must not take a touch the board took";

    GameObject& form = AddCanvas(GameEntry::UI().InstanceRoot(), 10000);
    int formClicks = 0;
    form.Find("Button_Play")->GetComponent<Button>()->OnClick().AddListener([&] { ++formClicks; });
    Tap(lowerHalf);
    EXPECT_EQ(formClicks, 1);
    EXPECT_EQ(entityClicks, 1) << "the form above covers the entity's button";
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
