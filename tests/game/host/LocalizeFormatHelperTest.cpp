// Localising text elements: lookups and escapes, placeholders and their cached keys, the ignore
// list, the main font and the decimal number format.
#include "engine/core/Log.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/shell/GameContextFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace Vedevuz {
namespace {

// Each test gets a running game context, a form to hang text elements on and a helper with empty
// caches. The main font is static and shared by every helper, so it is the one thing that has to
// be reset by hand.
class LocalizeFormatHelperTest : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        // Must come first, because the form below is added to the root object of the engine that
        // the base fixture starts.
        GameContextFixture::SetUp();
        LocalizeFormatHelper::ResetMainFont();
        // The name of this object becomes the first half of the element keys, as in
        // "ResultForm-LevelNum".
        m_Form = &GameEntry::GetEngine().Root().AddChild("ResultForm");
    }
    void TearDown() override {
        // Keeps a font set by one test from reaching tests that run later.
        LocalizeFormatHelper::ResetMainFont();
        GameContextFixture::TearDown();
    }

    void AddString(const std::string& key, const std::string& value) {
        // A failed ASSERT leaves only this helper; the calling test goes on, but is marked as
        // failed.
        ASSERT_TRUE(GameEntry::Localization().AddRawString(key, value)) << key;
    }
    // The name goes to the new object and the text to its component. Without a parent the object
    // is placed under the form, so its key starts with "ResultForm-".
    template <class T>
    T& AddText(const std::string& name, const std::string& text, GameObject* parent = nullptr) {
        return (parent != nullptr ? *parent : *m_Form).AddChild(name).AddComponent<T>(text);
    }

    GameObject* m_Form = nullptr;
    LocalizeFormatHelper m_Helper;
};

// An element's initial text is its dictionary key. If the lookup fails that text stays visible,
// and no format is cached for it.
TEST_F(LocalizeFormatHelperTest, AMissingKeyShowsTheKeyItself) {
    auto& text = AddText<UIText>("Title", "Result_NotThere");
    m_Helper.LocalizedTexts(std::vector<UIText*>{&text});
    EXPECT_EQ(text.Text(), "Result_NotThere");
    EXPECT_FALSE(m_Helper.IsFormatCached(&text));
}

// Localising shows the format with its marker and remembers the dictionary key under the element's
// own key. FormatText later uses that entry to find the format again.
TEST_F(LocalizeFormatHelperTest, APlaceholderStringIsShownWithItsMarkerAndFilledLater) {
    AddString("Result_LevelNum", "Level {[Int]}");
    AddString("Two", "{[Int]} of {[Int]}");
    auto& level = AddText<UIText>("LevelNum", "Result_LevelNum");
    auto& two = AddText<TextMesh>("Two", "Two");
    m_Helper.LocalizedTexts(std::vector<UIText*>{&level});
    m_Helper.LocalizedTexts(std::vector<TextMesh*>{&two});
    EXPECT_EQ(level.Text(), "Level {[Int]}");
    EXPECT_TRUE(m_Helper.IsFormatCached(&level));
    EXPECT_EQ(m_Helper.CachedFormats().at("ResultForm-LevelNum"), "Result_LevelNum");

    m_Helper.FormatText(&level, 7);
    EXPECT_EQ(level.Text(), "Level 7");
    m_Helper.FormatText(&level, -12); // again from the dictionary, not from "Level 7"
    EXPECT_EQ(level.Text(), "Level -12");
    // One call carries one value, which goes into both markers, so "{[Int]} of {[Int]}" gives "3
    // of 3".
    m_Helper.FormatText(&two, 3);
    EXPECT_EQ(two.Text(), "3 of 3");
}

// The cache holds the dictionary key and not the format text, so a string replaced in between is
// used by the next FormatText call.
TEST_F(LocalizeFormatHelperTest, FormattingLooksTheDictionaryUpAgain) {
    AddString("Score", "Score {[Int]}");
    auto& text = AddText<RichUIText>("Score", "Score");
    m_Helper.LocalizedTexts(std::vector<RichUIText*>{&text});
    GameEntry::Localization().RemoveRawString("Score");
    AddString("Score", "Points: {[Int]}");
    m_Helper.FormatText(&text, 5);
    EXPECT_EQ(text.Text(), "Points: 5");
}

// Without a cached format, FormatText replaces the whole text with the value. Numbers are
// converted, decimals with the default pattern, and strings are looked up as keys, falling back to
// the string itself.
TEST_F(LocalizeFormatHelperTest, UncachedElementsShowTheValueItself) {
    AddString("Plain", "No marker");
    AddString("Coins", "Coins");
    auto& text = AddText<UIText>("Plain", "Plain");
    m_Helper.LocalizedTexts(std::vector<UIText*>{&text});
    EXPECT_EQ(text.Text(), "No marker");
    m_Helper.FormatText(&text, 7);
    EXPECT_EQ(text.Text(), "7");
    m_Helper.FormatText(&text, std::string("Coins")); // a string value is read as a key
    EXPECT_EQ(text.Text(), "Coins");
    m_Helper.FormatText(&text, std::string("Unknown_Key"));
    EXPECT_EQ(text.Text(), "Unknown_Key");
    m_Helper.FormatText(&text, 1234.5);
    EXPECT_EQ(text.Text(), "1,234.5");
}

// The type of the value selects the marker that is filled: a string fills {[String]} and a double
// fills {[Decimal]}.
TEST_F(LocalizeFormatHelperTest, StringAndDecimalPlaceholdersFillFromTheCachedKey) {
    AddString("Name", "Hello {[String]}!");
    AddString("Price", "Only {[Decimal]} left");
    auto& name = AddText<UIText>("Name", "Name");
    auto& price = AddText<UIText>("Price", "Price");
    m_Helper.LocalizedTexts(std::vector<UIText*>{&name, &price});
    m_Helper.FormatText(&name, std::string("Chef"));
    EXPECT_EQ(name.Text(), "Hello Chef!");
    m_Helper.FormatText(&price, 0.99);
    // The default pattern requires no digit before the point, so 0.99 loses its zero. A caller who
    // wants it passes a pattern such as "0.00".
    EXPECT_EQ(price.Text(), "Only .99 left");
    m_Helper.FormatText(&price, 2.5, "0.00");
    EXPECT_EQ(price.Text(), "Only 2.50 left");
}

// The check is only whether both "{[" and "]}" occur in the string. "]} and {[" therefore passes
// although nothing in it can be filled.
TEST_F(LocalizeFormatHelperTest, OnlyAStringWithBothBracketsIsCached) {
    AddString("Open", "Broken {[Int");
    AddString("Close", "Broken Int]}");
    AddString("Reversed", "]} and {[");
    auto& open = AddText<UIText>("Open", "Open");
    auto& close = AddText<UIText>("Close", "Close");
    auto& reversed = AddText<UIText>("Reversed", "Reversed");
    m_Helper.LocalizedTexts(std::vector<UIText*>{&open, &close, &reversed});
    EXPECT_FALSE(m_Helper.IsFormatCached(&open));
    EXPECT_FALSE(m_Helper.IsFormatCached(&close));
    EXPECT_TRUE(m_Helper.IsFormatCached(&reversed)) << "both markers anywhere, in any order";
}

// An ignored element is skipped by LocalizedTexts and goes on showing its raw key. Adding it twice
// leaves one entry, so a single removal is enough to localise it again.
TEST_F(LocalizeFormatHelperTest, IgnoredAndEmptyElementsKeepTheirText) {
    AddString("Tips_Unopen", "Coming soon");
    auto& ignored = AddText<UIText>("Tip", "Tips_Unopen");
    auto& empty = AddText<UIText>("Empty", "");
    m_Helper.AddIgnoreText(&ignored);
    m_Helper.AddIgnoreText(&ignored);
    EXPECT_EQ(m_Helper.IgnoredKeys().size(), 1u);
    m_Helper.LocalizedTexts(std::vector<UIText*>{&ignored, &empty});
    EXPECT_EQ(ignored.Text(), "Tips_Unopen");
    EXPECT_EQ(empty.Text(), "");

    m_Helper.RemoveIgnoreText(&ignored);
    m_Helper.LocalizedTexts(std::vector<UIText*>{&ignored});
    EXPECT_EQ(ignored.Text(), "Coming soon");
}

// Only the direct parent counts: the label inside Panel is "Panel-Label" although Panel itself
// lies under ResultForm. An object without a parent keeps the dash, as in "-Alone", and a null
// element has no key.
TEST_F(LocalizeFormatHelperTest, ElementKeysJoinTheParentAndElementNames) {
    GameObject& panel = m_Form->AddChild("Panel");
    auto& inner = AddText<UIText>("Label", "x", &panel);
    auto& outer = AddText<UIText>("Label", "y");
    GameObject orphan("Alone");
    auto& alone = orphan.AddComponent<UIText>("z");
    EXPECT_EQ(LocalizeFormatHelper::GetKey(&inner), "Panel-Label");
    EXPECT_EQ(LocalizeFormatHelper::GetKey(&outer), "ResultForm-Label");
    EXPECT_EQ(LocalizeFormatHelper::GetKey(&alone), "-Alone");
    EXPECT_FALSE(LocalizeFormatHelper::GetKey(nullptr).has_value());

    // Equally named elements under equally named parents share a key, hence a cached format.
    GameObject& otherPanel = m_Form->AddChild("Panel");
    auto& twin = AddText<UIText>("Label", "Key", &otherPanel);
    // Caching directly takes the element's text as the key, without "Key" having to be in the
    // dictionary. The first panel's label then counts as cached though it was never localised, so
    // elements that need formats of their own need different parent or element names.
    m_Helper.CacheTextFormat(&twin);
    EXPECT_TRUE(m_Helper.IsFormatCached(&inner));
}

// The font is applied while localising, even to elements whose text is not in the dictionary, as
// none of these are.
TEST_F(LocalizeFormatHelperTest, TheMainFontGoesToUiAnd3DTextsButNotToRichTexts) {
    auto& ui = AddText<UIText>("Ui", "a");
    auto& mesh = AddText<TextMesh>("Mesh", "b");
    auto& bare = AddText<TextMesh>("Bare", "c");
    auto& rich = AddText<RichUIText>("Rich", "d");
    // Gives this mesh a renderer, while "Bare" stays without one. Both cases must get through
    // localisation.
    mesh.SetRendererMaterial("Default-Material");
    rich.SetFontName("RichFont");

    LocalizeFormatHelper::SetMainFont("");
    EXPECT_EQ(LocalizeFormatHelper::GetMainFont(), "") << "an empty font changes nothing";
    LocalizeFormatHelper::SetMainFont("ARLRDBD");
    EXPECT_EQ(LocalizeFormatHelper::GetMainFont(), "ARLRDBD");

    m_Helper.LocalizedTexts(std::vector<UIText*>{&ui});
    m_Helper.LocalizedTexts(std::vector<TextMesh*>{&mesh, &bare});
    m_Helper.LocalizedTexts(std::vector<RichUIText*>{&rich});
    EXPECT_EQ(ui.FontName(), "ARLRDBD");
    EXPECT_EQ(mesh.FontName(), "ARLRDBD");
    // A 3D text needs the font's material as well, so the renderer's material is set along with
    // the font. A mesh without a renderer gets the font only and no renderer is added.
    EXPECT_EQ(mesh.RendererMaterial(), "ARLRDBD");
    EXPECT_FALSE(bare.HasRenderer());
    EXPECT_EQ(rich.FontName(), "RichFont");
}

// The dictionary takes the text with its backslashes, and GetLocalizedString resolves them.
TEST_F(LocalizeFormatHelperTest, EscapesResolveAtLookup) {
    // For the pair D83D DE00 the code point is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is
    // the four bytes F0 9F 98 80. Half a pair becomes U+FFFD. Sequences that cannot be resolved,
    // such as too few hex digits or a backslash at the end, stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {R"(Line\nBreak)", "Line\nBreak"},
        {R"(a\tb)", "a\tb"},
        {R"(back\\slash)", "back\\slash"},
        {R"(\u4F60\u597D)", "\xE4\xBD\xA0\xE5\xA5\xBD"},   // two CJK characters
        {R"(\u00e9)", "\xC3\xA9"},                          // lower-case hex digits
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},            // a surrogate pair is one code point
        {R"(\uD83D!)", "\xEF\xBF\xBD!"},                    // a lone surrogate
        {R"(\x41)", "A"},
        {R"(\{[Int]\})", "{[Int]}"},                        // an escaped punctuation character
        {R"(\q stays)", R"(\q stays)"},                     // an unknown letter escape stays
        {R"(\u12 short)", R"(\u12 short)"},
        {R"(end\)", R"(end\)"},
        {R"(\\n)", R"(\n)"},                                // an escaped backslash before n
    };
    for (const auto& [raw, resolved] : cases) {
        // Every case uses the same key, so the previous string has to go first.
        GameEntry::Localization().RemoveAllRawStrings();
        AddString("Key", raw);
        EXPECT_EQ(LocalizeFormatHelper::GetLocalizedString("Key"), resolved) << raw;
    }
}

// The four elements cover the ways a text gets on screen: a plain key, a filled format, a key set
// by SetLocalizedText, and a text written past the helper. Relocalize refreshes the first three
// and must leave the last alone.
TEST_F(LocalizeFormatHelperTest, ALanguageSwitchShowsWhatTheLocaliserGaveInTheNewStringsAndLeavesCodeWrittenTexts) {
    AddString("Menu_Title", "Kitchen");
    AddString("Result_LevelNum", "Level {[Int]}");
    AddString("Upgrade_Name", "Time");
    auto& title = AddText<UIText>("Title", "Menu_Title");
    auto& level = AddText<TextMesh>("Level", "Result_LevelNum");
    auto& name = AddText<UIText>("Name", "");
    auto& score = AddText<UIText>("Score", "Menu_Title");
    m_Helper.LocalizedTexts(std::vector<UIText*>{&title, &score});
    m_Helper.LocalizedTexts(std::vector<TextMesh*>{&level});
    m_Helper.FormatText(&level, 3);
    m_Helper.SetLocalizedText(&name, "Upgrade_Name");
    // SetText does not go through the helper, so the element no longer shows what the helper gave
    // it, even though it was localised before.
    score.SetText("1308"); // written by code after localisation

    std::map<std::string, std::string> chinese{{"Menu_Title", "厨房"}, {"Result_LevelNum", "第{[Int]}关"}, {"Upgrade_Name", "时间"}};
    // The swap exchanges contents: afterwards the map holds the English strings, which is why
    // swapping with the same map again further down brings "Kitchen" back.
    GameEntry::Localization().SwapRawStrings(chinese);
    m_Helper.Relocalize({&title, &level, &name, &score});
    EXPECT_EQ(title.Text(), "厨房");
    EXPECT_EQ(level.Text(), "第3关") << "a filled format is filled again with its value";
    EXPECT_EQ(name.Text(), "时间");
    EXPECT_EQ(score.Text(), "1308") << "a text code wrote is its code's to refresh";

    // An element left out of the walk is forgotten: it is not touched by a later switch.
    GameEntry::Localization().SwapRawStrings(chinese);
    // This walk drops the record for name, which is missing from the list. The next call includes
    // it again but has nothing to restore it from, so it keeps its Chinese text. Callers must pass
    // every live element on each switch.
    m_Helper.Relocalize({&title});
    m_Helper.Relocalize({&title, &name});
    EXPECT_EQ(title.Text(), "Kitchen");
    EXPECT_EQ(name.Text(), "时间");
}

// An element's record is reused when it is shown again: what it showed before leaves nothing.
TEST_F(LocalizeFormatHelperTest, AnElementShownAgainIsRelocalizedAsItWasLastShown) {
    AddString("Result_LevelNum", "Level {[Int]}");
    AddString("Upgrade_Name", "Time");
    AddString("Effect_Perfect", "Perfect!");
    auto& word = AddText<TextMesh>("Word", "");
    auto& level = AddText<TextMesh>("Level", "Result_LevelNum");
    m_Helper.LocalizedTexts(std::vector<TextMesh*>{&level});
    // There is no cached format for this element, so the string is looked up as a key and
    // recorded. The next line replaces that record.
    m_Helper.FormatText(&word, std::string("Upgrade_Name"));
    m_Helper.SetLocalizedText(&word, "Effect_Perfect");
    m_Helper.SetLocalizedText(&level, "Effect_Perfect");
    // The format cached by LocalizedTexts survives the SetLocalizedText call before it, so this
    // still fills "Level {[Int]}" and shows "Level 4".
    m_Helper.FormatText(&level, 4);
    EXPECT_EQ(word.Text(), "Perfect!");
    EXPECT_EQ(level.Text(), "Level 4");

    std::map<std::string, std::string> chinese{
        {"Result_LevelNum", "第{[Int]}关"}, {"Upgrade_Name", "时间"}, {"Effect_Perfect", "完美！"}};
    GameEntry::Localization().SwapRawStrings(chinese);
    m_Helper.Relocalize({&word, &level});
    EXPECT_EQ(word.Text(), "完美！") << "the key shown last, not the text made before it";
    EXPECT_EQ(level.Text(), "第4关") << "the format shown last, not the key before it";
}

// Only the marker matching the value's type is replaced; the others stay visible in the text.
TEST(LocalizeFormatValue, MarkersAreReplacedEverywhere) {
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("", 5), "");
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("{[Int]}+{[Int]}", 5), "5+5");
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("no marker", 5), "no marker");
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("{[Int]} {[String]}", 5), "5 {[String]}");
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("{[String]}/{[String]}", std::string("ab")), "ab/ab");
    // The search has to continue behind the inserted value. Looking at that value again would find
    // the same marker each time and never end.
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("{[String]}", std::string("{[String]}")), "{[String]}")
        << "a value holding the marker is not replaced again";
    EXPECT_EQ(LocalizeFormatHelper::FormatValue("x{[Decimal]}y{[Decimal]}", 1234.567, "#,###.##"), "x1,234.57y1,234.57");
}

// The default pattern groups by thousands and has no required digits, so zero, and whatever rounds
// to zero, gives an empty text. Callers that must show a 0 need another pattern.
TEST(LocalizeDecimalFormat, GroupsByThreeWithAtMostTwoDecimals) {
    // 1.005 is stored as slightly less than 1.005, so rounding the exact binary value would give
    // 1. Taken to 15 significant digits it is 1.00500000000000, a tie that rounds away from zero
    // to 1.01. 0.125 is an exact tie, where rounding to even would give .12.
    const std::pair<double, const char*> cases[] = {
        {1234.5, "1,234.5"},
        {0.99, ".99"},
        {1000000.0, "1,000,000"},
        {0.0, ""},
        {-1234.5, "-1,234.5"},
        {0.5, ".5"},
        {12.0, "12"},
        {123.0, "123"},
        {1234.0, "1,234"},
        {1234567.891, "1,234,567.89"},
        {0.125, ".13"},      // half away from zero, not to even
        {1.005, "1.01"},     // decided on the value's 15 significant digits
        {2.675, "2.68"},
        {-0.125, "-.13"},
        {999.995, "1,000"},  // the carry reaches the integer part
        {0.004, ""},         // rounds to zero
        {-0.004, ""},        // and carries no sign then
        {1e20, "100,000,000,000,000,000,000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(LocalizeFormatHelper::DecimalFormat(value), text) << value;
}

// A 0 in the pattern is a digit that is always written and a # one that may be dropped, so "0.0#"
// turns 1.0 into "1.0" and 1.255 into "1.26".
TEST(LocalizeDecimalFormat, OtherPatternsKeepTheirRequiredDigits) {
    struct Case {
        double Value;
        const char* Format;
        const char* Text;
    };
    // Grouping happens only with a comma in the pattern, so "#" gives 1235 without one. Text
    // around the digit places is copied, and the minus sign stands directly before the number in
    // "-3 pts".
    const Case cases[] = {
        {0.0, "0.00", "0.00"},     {2.5, "0.00", "2.50"},  {1234.0, "#,##0", "1,234"}, {0.0, "#,##0", "0"},
        {1.0, "0.0#", "1.0"},      {1.255, "0.0#", "1.26"}, {1234.5, "#", "1235"},     {5.0, "000", "005"},
        {12.5, "Score: #.#", "Score: 12.5"}, {-3.0, "# pts", "-3 pts"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizeFormatHelper::FormatDecimal(c.Value, c.Format), c.Text) << c.Format;
}

// A pattern without any 0 or # has no place for the number. The value is still shown, using the
// default pattern, and the log names the pattern at fault.
TEST(LocalizeDecimalFormat, AFormatWithoutDigitPlacesIsReportedAndTheDefaultUsed) {
    std::vector<std::string> errors;
    // The sink writes to errors by reference, so errors is declared first and outlives it.
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    EXPECT_EQ(LocalizeFormatHelper::FormatDecimal(1234.5, "abc"), "1,234.5");
    // Stops the test if nothing was logged, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("abc"), std::string::npos);
}

// These values have no digits to place in a pattern, so they are written as words; infinity keeps
// its sign.
TEST(LocalizeDecimalFormat, NotANumberAndInfinityAreNamed) {
    EXPECT_EQ(LocalizeFormatHelper::DecimalFormat(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(LocalizeFormatHelper::DecimalFormat(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(LocalizeFormatHelper::DecimalFormat(-std::numeric_limits<double>::infinity()), "-Infinity");
}

} // namespace
} // namespace Vedevuz
