// The game's prefab kinds ToggleControl and AnimationPlay: read from a form prefab, started when
// the form is made, copied with their objects, and bad fields reported with their path.
#include "engine/anim/LegacyAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/data/DREntity.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/ui/AnimationPlay.h"
#include "game/ui/GamePrefabComponents.h"
#include "game/ui/ToggleControl.h"
#include "game/ui/UITestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Vedevuz {
namespace {

// A form with an off toggle (icon in a child), an on toggle under an inactive panel (icon in a
// sibling), an object with a clip and an AnimationPlay, and an AnimationPlay without animation.
std::string FormPrefab() {
    // The order of children and components is part of the data: the bad-field test names places
    // such as children[0]/components[2], which is the ToggleControl of Toggle_Music. Inserting or
    // reordering entries shifts those positions. Toggle_Music also has to stay ahead of
    // Toggle_Sound, and Anim ahead of NoAnim, because that test edits the first match of a text.
    return R"({
  "name": "ToggleForm",
  "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}],
  "children": [
    {"name": "Toggle_Music",
     "components": [
       {"type": "Image", "sprite": "Start.png"},
       {"type": "Toggle", "isOn": false},
       {"type": "ToggleControl", "background": "Bg.png", "selectedBackground": "BgOn.png",
        "icon": "Icon.png", "selectedIcon": "IconOn.png", "iconImage": "Img_Icon"}],
     "children": [{"name": "Img_Icon", "components": [{"type": "Image"}]}]},
    {"name": "Panel_Hidden", "active": false,
     "children": [
       {"name": "Toggle_Sound",
        "components": [
          {"type": "Image"},
          {"type": "Toggle", "isOn": true},
          {"type": "ToggleControl", "background": "SoundBg.png", "selectedBackground": "SoundBgOn.png",
           "icon": "SoundIcon.png", "selectedIcon": "SoundIconOn.png", "iconImage": "../Img_SoundIcon"}]},
       {"name": "Img_SoundIcon", "components": [{"type": "Image"}]}
     ]},
    {"name": "Anim",
     "components": [
       {"type": "LegacyAnimation", "defaultClip": "Pop",
        "clips": [{"name": "Pop", "length": 1,
                   "curves": [{"property": "LocalScale",
                               "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 1]}]}]}]},
       {"type": "AnimationPlay"}]},
    {"name": "NoAnim", "components": [{"type": "AnimationPlay"}]}
  ]
})";
}

class GamePrefabComponentsTest : public UITesting::UITestFixture {
protected:
    // Writes the given text where MenuForm's asset is looked up and then opens that form, so each
    // test supplies its own prefab under one form id. The result is null when the prefab is
    // refused, which the bad-field test relies on.
    UGuiForm* OpenForm(const std::string& prefab) {
        WriteAsset(AssetUtility::GetUIFormAsset("MenuForm"), prefab);
        return OpenNow(UIFormId::MenuForm);
    }

    // Looks through inactive objects too, since half of the prefab sits under the inactive
    // Panel_Hidden. A wrong path throws with its text, so callers can use the reference without a
    // null check.
    static GameObject& Find(const UGuiForm& form, const std::string& path) {
        GameObject* object = form.Object().FindIncludingInactive(path);
        if (object == nullptr) throw std::runtime_error("no object " + path);
        return *object;
    }
    // The object must carry an Image, because the component is dereferenced unchecked.
    static std::string SpriteOf(const UGuiForm& form, const std::string& path) {
        return Find(form, path).GetComponent<Image>()->SpriteName();
    }
};

// The prefab gives Toggle_Music an asset sprite, Start.png, that differs from both of its toggle
// sprites. Reading Bg.png therefore proves that the control applied the off state at start, before
// any change of the toggle.
TEST_F(GamePrefabComponentsTest, OpeningShowsEachTogglesStateAndTogglingSwapsBoth) {
    UGuiForm* form = OpenForm(FormPrefab());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music"), "Bg.png") << "the off state replaces the asset's sprite";
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music/Img_Icon"), "Icon.png");
    // Started although its panel is inactive; the icon found by a sibling path.
    EXPECT_EQ(SpriteOf(*form, "Panel_Hidden/Toggle_Sound"), "SoundBgOn.png");
    // The path "../Img_SoundIcon" is resolved from the toggle's own object: up to Panel_Hidden,
    // then down to the sibling.
    EXPECT_EQ(SpriteOf(*form, "Panel_Hidden/Img_SoundIcon"), "SoundIconOn.png");

    Toggle* toggle = Find(*form, "Toggle_Music").GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    // SetIsOn notifies the listeners, and the control swaps background and icon in that call; no
    // frame has to run before the sprites are read.
    toggle->SetIsOn(true);
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music"), "BgOn.png");
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music/Img_Icon"), "IconOn.png");
    EXPECT_EQ(SpriteOf(*form, "Panel_Hidden/Toggle_Sound"), "SoundBgOn.png") << "the other toggle is untouched";
    toggle->SetIsOn(false);
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music"), "Bg.png");
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music/Img_Icon"), "Icon.png");
}

// Start can be called more than once on the same control. The test tells one listener from two by
// the order in which listeners write the same sprite.
TEST_F(GamePrefabComponentsTest, StartingAgainKeepsOneListener) {
    UGuiForm* form = OpenForm(FormPrefab());
    ASSERT_NE(form, nullptr);
    GameObject& object = Find(*form, "Toggle_Music");
    auto* control = object.GetComponent<ToggleControl>();
    auto* toggle = object.GetComponent<Toggle>();
    ASSERT_NE(control, nullptr);
    // A listener added after the form's start marks the background; a second listener of the
    // control, added by starting again, would run after it and overwrite the mark.
    toggle->OnValueChanged().AddListener([&object](bool) { object.GetComponent<Image>()->SetSprite("Marker"); });
    // The second start still reports success. It comes after the marker was added, so a listener
    // registered here would stand behind the marker in the list.
    ASSERT_TRUE(control->Start());
    toggle->SetIsOn(true);
    // With one control listener the writes are BgOn.png, then Marker, and Marker stays. With a
    // second one they would be BgOn.png, Marker, BgOn.png.
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music"), "Marker");
    // The marker touches only the background, so the changed icon proves that the control's own
    // listener is still attached and was not lost by the second start.
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music/Img_Icon"), "IconOn.png");
}

// A copy carries the configured names and paths but no pointers to other components. Those are
// looked up by Start from the copy's own object, so a copy does not drive the objects of its
// original.
TEST_F(GamePrefabComponentsTest, CopiesKeepTheSpritesAndResolveTheirOwnObjects) {
    UGuiForm* form = OpenForm(FormPrefab());
    ASSERT_NE(form, nullptr);
    GameObject& original = Find(*form, "Toggle_Music");
    // The clone has to be put under a parent before it starts, and the returned reference is used
    // from here on to tell the copy from the original.
    GameObject& copy = original.Parent()->AdoptChild(original.Clone());
    auto* control = copy.GetComponent<ToggleControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->m_Toggle, nullptr) << "references are not copied";
    EXPECT_EQ(control->IconImagePath(), "Img_Icon");
    // Changes the state without calling listeners, so the sprites checked below can only come from
    // Start. The original stays off, which makes a mix-up of the two toggles visible: BgOn.png on
    // the copy, Bg.png on the original.
    copy.GetComponent<Toggle>()->SetIsOnWithoutNotify(true);
    ASSERT_TRUE(control->Start());
    EXPECT_EQ(control->m_Toggle, copy.GetComponent<Toggle>());
    EXPECT_EQ(copy.GetComponent<Image>()->SpriteName(), "BgOn.png");
    EXPECT_EQ(copy.FindIncludingInactive("Img_Icon")->GetComponent<Image>()->SpriteName(), "IconOn.png");
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music"), "Bg.png") << "the original is untouched";
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music/Img_Icon"), "Icon.png");

    GameObject& anim = Find(*form, "Anim");
    GameObject& animCopy = anim.Parent()->AdoptChild(anim.Clone());
    // The same rule for AnimationPlay: its animation is found by Start, and Play returns false
    // until then instead of failing.
    auto* play = animCopy.GetComponent<AnimationPlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->Play()) << "a copy has no animation until it starts";
    play->Start();
    EXPECT_TRUE(play->Play());
    EXPECT_TRUE(animCopy.GetComponent<LegacyAnimation>()->IsPlaying());
    // A copy that had kept the original's animation would have set this one playing.
    EXPECT_FALSE(anim.GetComponent<LegacyAnimation>()->IsPlaying());
}

// Covers wrong value types (a number, an array and a boolean where text is expected) and unknown
// keys (a misspelt name and a surplus one). Each must refuse the whole form and log the exact
// place.
TEST_F(GamePrefabComponentsTest, BadFieldsFailTheFormNamingThePath) {
    // Each case replaces a piece of the good prefab.
    struct Case {
        // Text that must occur in the good prefab; its first occurrence is the one replaced.
        std::string good;
        std::string bad;
        // The path expected in the log: child and component positions counted from zero, then the
        // field name as written in the prefab, even when it is misspelt.
        std::string where;
    };
    const Case cases[] = {
        {R"("background": "Bg.png")", R"("background": 5)", "children[0]/components[2].background"},
        {R"("selectedIcon": "IconOn.png")", R"("selectedIcon": ["a"])", "children[0]/components[2].selectedIcon"},
        {R"("iconImage": "Img_Icon")", R"("iconImage": true)", "children[0]/components[2].iconImage"},
        {R"("selectedBackground")", R"("selectedBackgrund")", "children[0]/components[2].selectedBackgrund"},
        {R"({"type": "AnimationPlay"})", R"({"type": "AnimationPlay", "clip": "Pop"})",
         "children[2]/components[1].clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::string prefab = FormPrefab();
        const std::size_t at = prefab.find(c.good);
        // Stops the test if the prefab no longer holds the piece. Replacing at npos would throw,
        // and an unchanged prefab would test nothing.
        ASSERT_NE(at, std::string::npos);
        prefab.replace(at, c.good.size(), c.bad);
        // Made anew in each round, so a message of an earlier case cannot satisfy a later one.
        UITesting::LogCollector log;
        EXPECT_EQ(OpenForm(prefab), nullptr);
        // The next line prints the first message when it fails, so the list must not be empty by
        // then.
        ASSERT_FALSE(log.Messages().empty());
        EXPECT_TRUE(log.Contains(c.where)) << log.Messages().front();
    }
}

// A reference that leads nowhere useful is treated more mildly than a malformed field: it is
// logged when the control starts, and the rest of the control keeps working.
TEST_F(GamePrefabComponentsTest, AnIconPathWithoutAnImageIsReported) {
    std::string prefab = FormPrefab();
    const std::string good = R"("iconImage": "Img_Icon")";
    // "../Anim" does lead to an existing object from Toggle_Music, but that object holds only a
    // LegacyAnimation and an AnimationPlay. The case is thus a missing Image, not a missing
    // object.
    prefab.replace(prefab.find(good), good.size(), R"("iconImage": "../Anim")");
    UITesting::LogCollector log;
    UGuiForm* form = OpenForm(prefab);
    ASSERT_NE(form, nullptr) << "a wrong reference does not stop the form";
    EXPECT_TRUE(log.Contains("'../Anim' names no object with an Image")) << (log.Messages().empty() ? "" : log.Messages().front());
    EXPECT_EQ(SpriteOf(*form, "Toggle_Music"), "Bg.png") << "the background still follows the toggle";
}

TEST_F(GamePrefabComponentsTest, AnimationPlayPlaysTheObjectsClipOnceTheFormOpened) {
    UGuiForm* form = OpenForm(FormPrefab());
    ASSERT_NE(form, nullptr);
    GameObject& anim = Find(*form, "Anim");
    auto* animation = anim.GetComponent<LegacyAnimation>();
    ASSERT_NE(animation, nullptr);
    // Opening the form does not start the clip by itself, although it is the default clip; it
    // plays when Play is called.
    ASSERT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(anim.GetComponent<AnimationPlay>()->Play());
    EXPECT_TRUE(animation->IsPlaying("Pop"));

    // Play is called on a component whose object has no LegacyAnimation, and it answers false.
    EXPECT_FALSE(Find(*form, "NoAnim").GetComponent<AnimationPlay>()->Play()) << "no animation on its object";
}

// An entity with nothing of its own beyond the kind constant, so the started components seen in
// the test below are the work of the Entity base.
class FlagStandIn final : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Flag;
};

// Uses the form prefab as an entity's asset to show that starting components is not tied to forms:
// the toggles have their sprites and the animation is found without any call to Start in the test.
TEST_F(GamePrefabComponentsTest, AnEntityStartsItsComponentsWhenMade) {
    EntityExtension::ResetSerialId();
    // Row 13 names the asset "Flag". The EntityData below is made with the same 13, and the prefab
    // is written to the matching asset "Item/Flag"; the three must agree for the entity to load.
    CreateTable<DREntity>(ShellTesting::Row({"13", "FlagId", "Flag"}));
    WriteAsset(AssetUtility::GetEntityAsset("Item/Flag"), FormPrefab());
    auto data = std::make_shared<EntityData>(EntityExtension::GenerateSerialId(GameEntry::Entity()), 13);
    ASSERT_TRUE(EntityExtension::ShowFlag<FlagStandIn>(GameEntry::Entity(), data));
    // The entity is fetched only after a frame has run, since showing it is a request and not yet
    // the finished object.
    RunFrame();
    EntityLogic* entity = GameEntry::Entity().GetEntity(data->Id());
    ASSERT_NE(entity, nullptr);
    GameObject& root = entity->Object();
    EXPECT_EQ(root.FindIncludingInactive("Toggle_Music")->GetComponent<Image>()->SpriteName(), "Bg.png");
    EXPECT_EQ(root.FindIncludingInactive("Panel_Hidden/Img_SoundIcon")->GetComponent<Image>()->SpriteName(),
              "SoundIconOn.png");
    EXPECT_TRUE(root.FindIncludingInactive("Anim")->GetComponent<AnimationPlay>()->Play());
}

TEST(GamePrefabComponentsRegistryTest, AddsTheGameKindsToTheBuiltinOnes) {
    const PrefabComponentRegistry registry = GamePrefabComponents::CreateRegistry();
    EXPECT_NE(registry.Find("ToggleControl"), nullptr);
    EXPECT_NE(registry.Find("AnimationPlay"), nullptr);
    // Compares with the built-in count instead of a fixed number, so new built-in kinds do not
    // break the test, while a third game kind does.
    EXPECT_EQ(registry.Types().size(), PrefabComponentRegistry::Builtin().Types().size() + 2);
    EXPECT_EQ(PrefabComponentRegistry::Builtin().Find("ToggleControl"), nullptr) << "the built-in registry is not changed";
}

} // namespace
} // namespace Vedevuz
