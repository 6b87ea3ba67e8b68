// The two unlock dialogs: what they present (the scene's or the item's localised name and
// picture), their sounds, the way out on a tap (also for a layout without any close binding or
// out animation), and the TargetUnlockFormClosed the scene dialog fires once.
#include "InLevelFormsFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextComponents.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/IUnlockable.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/screens/ItemUnlockForm.h"
#include "game/screens/SceneUnlockForm.h"

namespace Vedevuz::UITesting {
namespace {

using ShellTesting::Row;

// Used twice: FakeItem returns it as its picture path, and SetUp writes an asset under it so that
// the path can be loaded.
constexpr const char* kPicture = "Assets/Game/UI/UIResource/GeneralUI/Unlocked.png";

// An unlocked item standing for an ingredient row.
class FakeItem final : public IUnlockable {
public:
    // Returns a reference, so the name has to live in a member. It is a localisation key, not the
    // text shown: "Name_Cheese" appears as "Cheese".
    const std::string& GetUnlockItemName() const override { return m_Name; }
    int GetItemId() const override { return 7; }
    std::optional<std::string> GetUnlockItemPath() const override { return std::string(kPicture); }
    void UpdateLockState(bool) const override {}
    Vedevuz::UnLockType UnLockType() const override { return Vedevuz::UnLockType::GoldenUnlock; }
    bool IsDecoration() const override { return false; }

private:
    std::string m_Name = "Name_Cheese";
};

// Both dialogs run from their shipped layouts here. Tests feed them through OpenScene or OpenItem,
// close them with Tap, and read the outcome from the sound counts and the recorded events.
class UnlockFormsTest : public InLevelFormsFixture {
protected:
    void SetUp() override {
        InLevelFormsFixture::SetUp();
        // The form id and the class differ in name: LevelUnlockForm is served by SceneUnlockForm,
        // whose layout asset is also called SceneUnlockForm.
        UIExtension::RegisterUIFormLogic(UIFormId::LevelUnlockForm,
                                         [] { return std::unique_ptr<UIFormLogic>(std::make_unique<SceneUnlockForm>()); });
        UIExtension::RegisterUIFormLogic(UIFormId::ItemUnlockForm,
                                         [] { return std::unique_ptr<UIFormLogic>(std::make_unique<ItemUnlockForm>()); });
        for (const char* asset : {"SceneUnlockForm", "ItemUnlockForm"})
            WriteAsset(AssetUtility::GetUIFormAsset(asset), ShippedAsset(std::string("UI/UIForms/") + asset + ".prefab"));
        // The names in these rows are the ones SoundCount is asked for later, and each needs an
        // asset of its own, written just below.
        CreateTable<DRSound>(Row({"1", "ButtonTapped", "ButtonTapped", "0", "False", "1", "0", "100"}) +
                             Row({"31", "UnlockMaterial", "UnlockMaterial", "0", "False", "1", "0", "100"}) +
                             Row({"33", "UnlockScene", "UnlockScene", "0", "False", "1", "0", "100"}));
        for (const char* sound : {"ButtonTapped", "UnlockMaterial", "UnlockScene"})
            WriteAsset(AssetUtility::GetSoundAsset(sound), "sound");
        CreateTable<DRScene>(ShellTesting::SceneRow(1) + ShellTesting::SceneRow(2));
        WriteAsset(AssetUtility::GetGeneralUIAsset("scene"), ShippedAsset("UI/UIResource/GeneralUI/Scene_1.png"));
        WriteAsset(kPicture, ShippedAsset("UI/UIResource/GeneralUI/Icon_Gift.png"));
        // The texts expected in the dialogs; scene 2 is the one the tests present.
        GameEntry::Localization().AddRawString("Scene_2", "Seaside");
        GameEntry::Localization().AddRawString("Name_Cheese", "Cheese");
    }

    // Gives a pointer to the table's own row, so tests can compare identity with LevelData()
    // instead of comparing fields.
    static const DRScene* Scene(int id) { return GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(id); }
    SceneUnlockForm* OpenScene(std::any data) { return Open<SceneUnlockForm>(UIFormId::LevelUnlockForm, std::move(data)); }
    ItemUnlockForm* OpenItem(std::any data) { return Open<ItemUnlockForm>(UIFormId::ItemUnlockForm, std::move(data)); }

    // A press in the middle of the screen on this frame, released on the next.
    void Tap() {
        Input& input = GameEntry::GetEngine().GetInput();
        input.BeginFrame();
        input.PressPointer({540.0f, 960.0f});
        Frame();
        input.BeginFrame();
        input.ReleasePointer();
        Frame();
    }
    // The result is compared with the limit itself, so a form that stays open must count as more
    // than 120 frames, two seconds at 60 a second.
    bool ClosesSoon(const UGuiForm& form) { return FramesUntil([&] { return !form.Available(); }, 120) <= 120; }
    int Closed() const { return Count(AnimationEvent(AnimationEventType::TargetUnlockFormClosed)); }
};

TEST_F(UnlockFormsTest, EachDialogPresentsItsThingWithItsSound) {
    SceneUnlockForm* scene = OpenScene(Scene(2));
    ASSERT_NE(scene, nullptr);
    Frames(30); // the picture loads, the frame scales in
    ASSERT_NE(scene->NameText(), nullptr);
    ASSERT_NE(scene->PictureImage(), nullptr);
    EXPECT_EQ(scene->LevelData(), Scene(2));
    EXPECT_EQ(scene->NameText()->Text(), "Seaside");
    EXPECT_EQ(scene->PictureImage()->SpriteName(), Scene(2)->GetImagePath());
    EXPECT_EQ(SoundCount("UnlockScene"), 1);
    // The item sound is still at zero here, so the single one counted at the end belongs to the
    // item dialog.
    EXPECT_EQ(SoundCount("UnlockMaterial"), 0);

    // The dialog hands back this very address from ItemData(), so the item has to live as long as
    // the dialog uses it.
    const FakeItem item;
    // std::any keeps the exact type it is given. Without the cast it would hold a const FakeItem*,
    // which an any_cast to const IUnlockable* does not match.
    ItemUnlockForm* shown = OpenItem(static_cast<const IUnlockable*>(&item));
    ASSERT_NE(shown, nullptr);
    Frames(30);
    EXPECT_EQ(shown->ItemData(), &item);
    EXPECT_EQ(shown->NameText()->Text(), "Cheese");
    EXPECT_EQ(shown->PictureImage()->SpriteName(), kPicture);
    EXPECT_EQ(SoundCount("UnlockMaterial"), 1);
}

TEST_F(UnlockFormsTest, ATapClosesEitherDialogOnceAndOnlyTheSceneDialogFiresItsEvent) {
    // Declared outside the loop so that it outlives the item dialog opened in the second pass.
    const FakeItem item;
    for (const bool sceneForm : {true, false}) {
        SCOPED_TRACE(sceneForm ? "scene" : "item");
        // Without this the scene dialog's event from the first pass would still be counted in the
        // item pass, where none is expected.
        m_Fired.clear();
        UnlockFormBase* form = sceneForm ? static_cast<UnlockFormBase*>(OpenScene(Scene(2)))
                                         : static_cast<UnlockFormBase*>(OpenItem(static_cast<const IUnlockable*>(&item)));
        ASSERT_NE(form, nullptr);
        Frames(30);
        // Sound counts keep adding up over both passes, so the tap sound is measured as a
        // difference from here.
        const int taps = SoundCount("ButtonTapped");
        Tap();
        // Tap has already started the leaving; this repeated call must add neither a second sound
        // nor a second event.
        form->StartOutAnimation(); // the layout's binding as well, in the same moment
        EXPECT_TRUE(form->Leaving());
        // With the shipped layout the form may stay available while its out animation plays, so
        // the closing is waited for.
        ASSERT_TRUE(ClosesSoon(*form));
        Frames(3);
        EXPECT_EQ(SoundCount("ButtonTapped") - taps, 1);
        EXPECT_EQ(Closed(), sceneForm ? 1 : 0);
    }
}

TEST_F(UnlockFormsTest, ALayoutWithoutACloseBindingOrOutAnimationStillClosesOnATap) {
    // A bare layout: picture and name, no button, no tween.
    const std::string bare = R"({"name": "SceneUnlockForm", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Canvas", "sortingOrder": 0}, {"type": "Image", "color": [0, 0, 0, 0.5]}],
      "children": [{"name": "Panel_Unlock", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]}],
        "children": [
          {"name": "Image_Picture", "components": [{"type": "RectTransform", "sizeDelta": [400, 250]}, {"type": "Image"}]},
          {"name": "Text_Name", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
            {"type": "UIText", "text": "Scene_2", "font": "ARLRDBD", "size": 40}]}]}]})";
    // Has to be written before the form is opened, as it takes the place of the shipped layout
    // from SetUp.
    WriteAsset(AssetUtility::GetUIFormAsset("SceneUnlockForm"), bare);
    SceneUnlockForm* form = OpenScene(Scene(2));
    ASSERT_NE(form, nullptr);
    Frames(5);
    EXPECT_TRUE(form->Available()) << "nothing closes it by itself";
    Tap();
    // No waiting as in the other tests: without an out animation the form is gone by the time Tap
    // returns.
    EXPECT_FALSE(form->Available());
    Frames(2);
    EXPECT_EQ(Closed(), 1);
}

TEST_F(UnlockFormsTest, WrongDataIsLoggedTheLayoutShowsAndTheDialogStillCloses) {
    std::vector<std::string> errors;
    // Collects only messages of level Error and above. The list is declared before the sink, so it
    // is destroyed after it and the lambda's reference stays valid throughout.
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    // A string where the dialog expects a scene row. It still opens, but LevelData() stays null
    // and exactly one error names the form.
    SceneUnlockForm* form = OpenScene(std::string("Scene_2"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LevelData(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SceneUnlockForm"), std::string::npos) << errors[0];
    Frames(30);
    Tap();
    ASSERT_TRUE(ClosesSoon(*form));
    Frames(2);
    // The closing event does not depend on the data: it fires once even though no scene was
    // presented.
    EXPECT_EQ(Closed(), 1);
}

TEST_F(UnlockFormsTest, OpenLevelUnlockFormStoresTheSceneUnlockedAndPresentsIt) {
    // Set to locked first, so that the false read below can only come from opening the dialog.
    GameEntry::PersistentData().SetLevelLockState(2, true);
    ASSERT_TRUE(UIExtension::OpenLevelUnlockForm(UI(), *Scene(2)));
    Frame();
    EXPECT_FALSE(GameEntry::PersistentData().GetLevelLockState(2, true));
    SceneUnlockForm* form = nullptr;
    // The call above is only tested for success, so the form is looked up among the loaded ones by
    // its type.
    for (UIFormLogic* loaded : UI().GetAllLoadedUIForms())
        if (auto* f = dynamic_cast<SceneUnlockForm*>(loaded)) form = f;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LevelData(), Scene(2));
}

} // namespace
} // namespace Vedevuz::UITesting
