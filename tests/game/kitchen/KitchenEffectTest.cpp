// The score and miss effects over the desk: their labels, marks and sounds, their layout and
// languages, their tweens, and hiding after the out tween.
#include "KitchenTestSupport.h"

#include "engine/anim/TweenSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextComponents.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/MissEffect.h"
#include "game/kitchen/PerfectEffect.h"
#include "game/kitchen/PointEffect.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/host/XmlLocalizationHelper.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace Vedevuz {
namespace {

// Shows the point, perfect and miss effects as entities in a running game and follows them from
// the show request to their removal. A test builds a data record, asks EntityExtension to show it
// and steps frames in Await until the logic object exists. It then reads texts, layout and tweens,
// and steps on until the entity id is gone. Objects are still read after that, because a hidden
// instance is kept for reuse and has to be back in its starting state. The tables and prefabs from
// the fixture's SetUp must be in place before the first request.
class KitchenEffectTest : public KitchenTesting::KitchenFixture {
protected:
    // Steps up to 600 frames until the entity is there as a T; Get casts dynamically, so an entity
    // with another logic type counts as not there. On a timeout the result is null and the failure
    // is merely recorded, since a fatal ASSERT cannot be used in a function that returns a value.
    // Callers therefore have to check for null themselves.
    template <class T>
    T* Await(int id) {
        EXPECT_TRUE(FramesUntil([&] { return Get<T>(id) != nullptr; }));
        return Get<T>(id);
    }

    // The x extent of a one-line world text around its anchor, from its glyph height: Latin
    // glyphs are taken at 0.7 of the height, other characters at a full height.
    static float EstimatedHalfWidth(const TextMesh& text) {
        // Summed in glyph heights first and turned into world units at the end.
        float width = 0.0f;
        const std::string& s = text.Text();
        for (std::size_t i = 0; i < s.size();) {
            const auto lead = static_cast<unsigned char>(s[i]);
            // The lead byte tells how long the UTF-8 sequence is, so a three-byte Chinese
            // character adds 1.0 once instead of three times. The text must be valid UTF-8: a
            // continuation byte met here would be taken for a two-byte lead.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            width += lead < 0x80 ? 0.7f : 1.0f;
            i += length;
        }
        // A hundred font pixels make one world unit, and the last factor halves the width. For
        // "x3" at font size 50 that is 1.4 * 0.5 * 0.5 = 0.35.
        return width * text.FontSize() / 100.0f * 0.5f;
    }
};

// Rec. 709 weights, which add up to 1: white gives 1 and black 0. Alpha plays no part.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(KitchenEffectTest, PointEffectShowsItsPointsAndHidesAfterItsOutTween) {
    auto data = std::make_shared<PointEffectData>(NewId(), Constant::EntityData::BurgerPointId, 25);
    ASSERT_TRUE(EntityExtension::ShowPointEffect(Entities(), data));
    PointEffect* effect = Await<PointEffect>(data->Id());
    ASSERT_NE(effect, nullptr);
    GameObject& object = effect->Object();
    std::vector<TextMesh*> labels;
    object.GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->Text(), "+25");
    EXPECT_TRUE(TweenSystem::IsPlaying(object, PointEffect::kScoreTween, true));
    // The asset places it: the record's zero position is not applied.
    const Vector3 placed = object.LocalTransform().LocalPosition;
    EXPECT_NE(placed, Vector3{});

    // 300 frames are five seconds of game time, the longest a showing may last here.
    ASSERT_TRUE(FramesUntil([&] { return !Entities().HasEntity(data->Id()); }, 300));
    EXPECT_FALSE(TweenSystem::IsPlaying(object, PointEffect::kOutTween, true));
    // Rewound: the next showing starts from the asset's pose.
    EXPECT_EQ(object.LocalTransform().LocalPosition, placed);

    auto next = std::make_shared<PointEffectData>(NewId(), Constant::EntityData::BurgerPointId, 7);
    ASSERT_TRUE(EntityExtension::ShowPointEffect(Entities(), next));
    PointEffect* again = Await<PointEffect>(next->Id());
    // The same object has to come back from the pool. The label pointers gathered in the first
    // showing are valid for the second one for that reason alone.
    ASSERT_EQ(again, effect);
    EXPECT_EQ(labels.front()->Text(), "+7");
    EXPECT_TRUE(FramesUntil([&] { return !Entities().HasEntity(next->Id()); }, 300));
}

TEST_F(KitchenEffectTest, PerfectEffectShowsTheStreakOnlyAboveZeroAndHidesAfterItsOutTween) {
    struct Case {
        int Count;
        bool ComboShown;
        const char* Text;
    };
    // Zero stands between two positive streaks, so the label has to go off after it was on and
    // then come back with a new text.
    const Case cases[] = {{3, true, "x3"}, {0, false, nullptr}, {12, true, "x12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        auto data = std::make_shared<PerfectEffectData>(NewId(), Constant::EntityData::Burger_Status, c.Count);
        ASSERT_TRUE(EntityExtension::ShowPerfectEffect(Entities(), data));
        PerfectEffect* effect = Await<PerfectEffect>(data->Id());
        ASSERT_NE(effect, nullptr);
        // The search has to take in inactive objects, because a streak of zero leaves the label
        // switched off.
        GameObject* combo = effect->Object().FindIncludingInactive(PerfectEffect::kComboLabel);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->ActiveSelf(), c.ComboShown);
        // With the label hidden its text is left unchecked; whatever it still holds is not seen.
        if (c.Text) {
            EXPECT_EQ(combo->GetComponent<TextMesh>()->Text(), c.Text);
        }
        EXPECT_TRUE(TweenSystem::IsPlaying(effect->Object(), PerfectEffect::kTextTween, true));
        EXPECT_TRUE(FramesUntil([&] { return !Entities().HasEntity(data->Id()); }, 300));
        EXPECT_FALSE(TweenSystem::IsPlaying(effect->Object(), PerfectEffect::kOutTween, true));
    }
}

TEST_F(KitchenEffectTest, PointEffectReadsOnItsBubbleAndFadesOutBeforeItHides) {
    auto data = std::make_shared<PointEffectData>(NewId(), Constant::EntityData::BurgerPointId, 88);
    ASSERT_TRUE(EntityExtension::ShowPointEffect(Entities(), data));
    PointEffect* effect = Await<PointEffect>(data->Id());
    ASSERT_NE(effect, nullptr);
    GameObject& object = effect->Object();
    GameObject* bubbleObject = object.FindIncludingInactive("Bubble");
    ASSERT_NE(bubbleObject, nullptr);
    const SpriteRenderer* bubble = bubbleObject->GetComponent<SpriteRenderer>();
    std::vector<TextMesh*> labels;
    object.GetComponentsInChildren(labels);
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(labels.size(), 1u);
    const TextMesh& label = *labels.front();
    EXPECT_EQ(label.Text(), "+88");
    // The bubble's picture is white: the points stand out in a dark colour drawn above it.
    EXPECT_GT(label.SortingOrder(), bubble->SortingOrder());
    // The weighted brightness must differ by more than half the full range, so over a white bubble
    // (1.0) the points have to stay below 0.5.
    EXPECT_GT(Luminance(bubble->GetColor()) - Luminance(label.GetColor()), 0.5f);
    EXPECT_FLOAT_EQ(label.GetColor().a, 1.0f);

    // Both minimums start at full alpha and are lowered by the samples taken between frames.
    float faintestLabel = 1.0f;
    float faintestBubble = 1.0f;
    ASSERT_TRUE(FramesUntil([&] {
        // Sampling stops once the entity is gone. The last step of the fade may fall in the very
        // frame that hides the effect, so the samples need not reach zero; hence the limit of 0.15
        // below.
        if (!Entities().HasEntity(data->Id())) return true;
        faintestLabel = std::min(faintestLabel, label.GetColor().a);
        faintestBubble = std::min(faintestBubble, bubble->GetColor().a);
        return false;
    }, 300));
    EXPECT_LT(faintestLabel, 0.15f) << "the points fade out with the out tween";
    EXPECT_LT(faintestBubble, 0.15f) << "the bubble fades out with the out tween";
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(label.GetColor().a, 1.0f) << "rewound for the next showing";
}

TEST_F(KitchenEffectTest, PerfectEffectShowsItsWordInEveryLanguageWithTheStreakOnTheRibbon) {
    for (const auto& [language, name] : {std::pair{Language::English, "English"},
                                         std::pair{Language::ChineseSimplified, "ChineseSimplified"},
                                         std::pair{Language::ChineseTraditional, "ChineseTraditional"}}) {
        SCOPED_TRACE(name);
        // The strings of the previous language go first, so that a word missing from the next
        // dictionary cannot be covered by an old one.
        GameEntry::Localization().RemoveAllRawStrings();
        GameEntry::Localization().SetLanguage(language);
        ASSERT_TRUE(XmlLocalizationHelper::ParseDictionary(
            UITesting::ShippedAsset(std::string("Localization/") + name + "/Dictionaries/Default.xml"), nullptr));
        const std::string word = LocalizeFormatHelper::GetLocalizedString("Effect_Perfect");
        // The label is compared with this word further down. If the lookup gave back just the key,
        // that comparison would prove nothing about the dictionary.
        ASSERT_NE(word, "Effect_Perfect") << "the dictionary holds the banner's word";

        auto data = std::make_shared<PerfectEffectData>(NewId(), Constant::EntityData::Burger_Status, 3);
        ASSERT_TRUE(EntityExtension::ShowPerfectEffect(Entities(), data));
        PerfectEffect* effect = Await<PerfectEffect>(data->Id());
        ASSERT_NE(effect, nullptr);
        const GameObject& object = effect->Object();
        const GameObject* banner = object.FindIncludingInactive("Banner");
        const GameObject* wordObject = object.FindIncludingInactive("Text_Perfect");
        const GameObject* combo = object.FindIncludingInactive(PerfectEffect::kComboLabel);
        ASSERT_NE(banner, nullptr);
        ASSERT_NE(wordObject, nullptr);
        ASSERT_NE(combo, nullptr);
        const SpriteRenderer* ribbon = banner->GetComponent<SpriteRenderer>();
        const TextMesh* wordText = wordObject->GetComponent<TextMesh>();
        const TextMesh* comboText = combo->GetComponent<TextMesh>();
        ASSERT_NE(ribbon, nullptr);
        ASSERT_NE(wordText, nullptr);
        ASSERT_NE(comboText, nullptr);
        EXPECT_EQ(wordText->Text(), word);
        EXPECT_EQ(comboText->Text(), "x3");
        EXPECT_GT(wordText->SortingOrder(), ribbon->SortingOrder());
        EXPECT_GT(comboText->SortingOrder(), ribbon->SortingOrder());

        // In the banner's own frame: the word and then the streak, side by side on the ribbon.
        const Vector2 half = ribbon->DrawnSize() * 0.5f;
        // The three local positions are compared directly, which makes sense only while the
        // banner, the word and the streak share one parent.
        const Vector3 ribbonAt = banner->LocalTransform().LocalPosition;
        const Vector3 wordAt = wordObject->LocalTransform().LocalPosition;
        const Vector3 comboAt = combo->LocalTransform().LocalPosition;
        const float wordHalf = EstimatedHalfWidth(*wordText);
        const float comboHalf = EstimatedHalfWidth(*comboText);
        EXPECT_GE(wordAt.x - wordHalf, ribbonAt.x - half.x);
        EXPECT_LE(wordAt.x + wordHalf, comboAt.x - comboHalf) << "the word and the streak do not overlap";
        EXPECT_LE(comboAt.x + comboHalf, ribbonAt.x + half.x) << "the streak stays on the ribbon";
        // FontSize / 200 is half the text height in world units: 40 pixels give 0.2. Added to the
        // distance from the ribbon's middle, it must stay within half the ribbon's height, above
        // as well as below.
        for (const auto& [at, text] : {std::pair{wordAt, wordText}, std::pair{comboAt, comboText}})
            EXPECT_LE(std::fabs(at.y - ribbonAt.y) + text->FontSize() / 200.0f, half.y) << text->Text();

        // The effect has to be gone before the language changes, so that the next pass is a new
        // showing.
        EXPECT_TRUE(FramesUntil([&] { return !Entities().HasEntity(data->Id()); }, 300));
    }
}

TEST_F(KitchenEffectTest, MissEffectShowsItsMarkOverThePlateWithTheMissSoundAndHidesAfterItsOutTween) {
    // The sound table from SetUp holds just the stacking sound, so the shipped rows are loaded for
    // the miss sound.
    CreateTable<DRSound>(UITesting::ShippedAsset("DataTables/Sound.txt"));
    WriteAsset(AssetUtility::GetSoundAsset("burger_miss"), "sound");
    // The second showing reuses the instance the first one left.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        auto data = std::make_shared<EntityData>(NewId(), Constant::EntityData::BurgerMiss);
        ASSERT_TRUE(EntityExtension::ShowMissEffect(Entities(), data));
        MissEffect* effect = Await<MissEffect>(data->Id());
        ASSERT_NE(effect, nullptr);
        const GameObject& object = effect->Object();
        EXPECT_TRUE(TweenSystem::IsPlaying(object, MissEffect::kInTween, true));
        // The count runs on over both showings, so the first waits for 1 and the second for 2. Two
        // plays in one frame would jump from 0 to 2 and fail the first showing.
        EXPECT_TRUE(FramesUntil([&] { return PlayedCount("burger_miss") == showing; }, 30))
            << "the miss sound plays once";

        const GameObject* mark = object.FindIncludingInactive("Mark");
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(mark->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_EQ(mark->GetComponent<SpriteRenderer>()->SpriteName(), "Assets/Game/Textures/Effect/Mark_Miss.png");
        // Over the current plate, which stands at the middle of the desk belt (y -6.2).
        EXPECT_FLOAT_EQ(object.WorldPosition().x, 0.0f);
        EXPECT_GT(object.WorldPosition().y, -6.2f);
        EXPECT_LT(object.WorldPosition().y, -3.0f);

        // The largest scale seen while the tweens run is kept, because the scale at any single
        // frame depends on where the tween stands.
        float largest = 0.0f;
        ASSERT_TRUE(FramesUntil([&] {
            largest = std::max(largest, object.LocalTransform().LocalScale.x);
            return !Entities().HasEntity(data->Id());
        }, 300));
        EXPECT_GE(largest, 1.0f) << "the mark is shown at full size before it goes";
        EXPECT_FALSE(TweenSystem::IsPlaying(object, MissEffect::kOutTween, true));
    }
}

} // namespace
} // namespace Vedevuz
