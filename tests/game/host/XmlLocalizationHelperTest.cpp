// Parsing dictionary XML: the current language only, skipped elements, refusal of a held key,
// and the messages for malformed texts.
#include "engine/core/Log.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/host/XmlLocalizationHelper.h"
#include "game/shell/GameContextFixture.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Feeds dictionary texts to the parser and looks at what arrived in the localization store and in
// the error log. The store comes from the game context and gathers pairs over several parses
// within one test, which is how a repeated key can be tried. The language has to be set before the
// parse, since it decides which Dictionary element is read. Messages of level Error or above are
// collected by a sink that lives as long as the fixture.
class XmlDictionaryTest : public ShellTesting::GameContextFixture {
protected:
    LocalizationManager& Localization() { return GameEntry::Localization(); }

    // Declared before the sink that writes to it: members are destroyed in reverse order, so the
    // list outlives the sink.
    std::vector<std::string> m_Errors;
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) m_Errors.push_back(message);
    }};
};

// A raw literal, so the \n inside the Value of "Line" reaches the parser as a backslash and an n,
// not as a line break.
constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Result_LevelNum" Value="Level {[Int]}" />
    <String Key="Line" Value="One\nTwo" />
    <String Key="OnlyKey" />
    <Note Key="Skipped" Value="not a String" />
    <!-- a comment -->
    <String Key="Last" Value="End" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Result_LevelNum" Value="第{[Int]}关" />
  </Dictionary>
</Dictionaries>
)";

TEST_F(XmlDictionaryTest, OnlyTheCurrentLanguageIsReadAndIncompleteElementsSkipped) {
    Localization().SetLanguage(Language::English);
    ASSERT_TRUE(XmlLocalizationHelper::ParseDictionary(kTwoLanguages, nullptr));
    // Three of the five elements count: Result_LevelNum, Line and Last. OnlyKey has no Value and
    // Note is not a String, and both are passed over without an error.
    EXPECT_EQ(Localization().Count(), 3u);
    EXPECT_EQ(Localization().GetRawString("Result_LevelNum"), "Level {[Int]}");
    EXPECT_EQ(Localization().GetRawString("Line"), R"(One\nTwo)") << "stored raw, resolved at lookup";
    // The two characters become a line break only on this path; the stored string keeps them.
    EXPECT_EQ(LocalizeFormatHelper::GetLocalizedString("Line"), "One\nTwo");
    EXPECT_FALSE(Localization().HasRawString("OnlyKey"));
    EXPECT_FALSE(Localization().HasRawString("Skipped"));
    EXPECT_EQ(Localization().GetRawString("Last"), "End");
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(XmlDictionaryTest, AnotherLanguageReadsItsOwnStrings) {
    Localization().SetLanguage(Language::ChineseSimplified);
    ASSERT_TRUE(XmlLocalizationHelper::ParseDictionary(kTwoLanguages, nullptr));
    // Only the one Chinese pair is held, so nothing from the English block before it leaked in.
    EXPECT_EQ(Localization().Count(), 1u);
    EXPECT_EQ(Localization().GetRawString("Result_LevelNum"), "第{[Int]}关");
}

TEST_F(XmlDictionaryTest, ADictionaryOfAnotherLanguageOnlyAddsNothingAndSucceeds) {
    Localization().SetLanguage(Language::ChineseTraditional);
    // Finding no block for the current language counts as success, so a caller cannot tell from
    // the result alone that no strings were added.
    EXPECT_TRUE(XmlLocalizationHelper::ParseDictionary(kTwoLanguages, nullptr));
    EXPECT_EQ(Localization().Count(), 0u);
}

TEST_F(XmlDictionaryTest, AKeyAlreadyHeldStopsTheParseWithFailure) {
    Localization().SetLanguage(Language::English);
    // The first parse puts "Shared" into the store; the second one below then collides with it.
    ASSERT_TRUE(XmlLocalizationHelper::ParseDictionary(
        R"(<Dictionaries><Dictionary Language="English"><String Key="Shared" Value="built in" /></Dictionary></Dictionaries>)",
        nullptr, "BuiltIn"));
    const char* second = R"(<Dictionaries><Dictionary Language="English">
        <String Key="Before" Value="1" />
        <String Key="Shared" Value="from Default" />
        <String Key="After" Value="2" />
    </Dictionary></Dictionaries>)";
    EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(second, nullptr, "Default"));
    // There is no rollback: pairs read before the refused key stay in the store although the parse
    // returns false.
    EXPECT_TRUE(Localization().HasRawString("Before"));
    EXPECT_FALSE(Localization().HasRawString("After")) << "pairs after the refused key are not added";
    // The value that came first wins and is not overwritten.
    EXPECT_EQ(Localization().GetRawString("Shared"), "built in");
    ASSERT_EQ(m_Errors.size(), 1u);
    // The message names both the key and the dictionary passed as the last argument, so a clash
    // can be traced to its source.
    EXPECT_NE(m_Errors[0].find("\"Shared\""), std::string::npos);
    EXPECT_NE(m_Errors[0].find("Default"), std::string::npos);
}

TEST_F(XmlDictionaryTest, MalformedTextsFailWithWhatAndWhere) {
    Localization().SetLanguage(Language::English);
    struct Case {
        const char* Text;
        // A part of the message that must appear, mostly the line of the slip counted from 1.
        const char* Mentions;
    };
    const Case cases[] = {
        {"<Dictionaries>\n<Dictionary Language=\"English\">\n<String Key=\"A\" Value=\"1\">\n</Dictionary>\n</Dictionaries>",
         "line 4"},
        {"<Other><Dictionary Language=\"English\" /></Other>", "Dictionaries"},
        {"<Dictionaries>\n<Dictionary Language=\"English\">\n<String Key=\"A\" Valeu=\"1\" />\n</Dictionary>\n</Dictionaries>",
         "line 3"},
        {"", "XML"},
        {"<Dictionaries>\n<Dictionary>\n<String Key=\"A\" Value=\"1\" />\n</Dictionary>\n</Dictionaries>",
         "line 2: a Dictionary element lacks the attribute \"Language\""},
        {"<Dictionaries>\n<Dictionary Language=\"\">\n</Dictionary>\n</Dictionaries>", "\"Language\""},
        {"<Dictionaries>\n<Dictionary Language=\"English\">\n<String Value=\"1\" />\n</Dictionary>\n</Dictionaries>",
         "line 3: a String element lacks the attribute \"Key\""},
        // In another language's dictionary too: the slip shows whichever language is played.
        {"<Dictionaries>\n<Dictionary Language=\"ChineseSimplified\">\n\n<String Value=\"1\" />\n</Dictionary>\n</Dictionaries>",
         "line 4: a String element lacks the attribute \"Key\""},
    };
    for (const Case& c : cases) {
        // Empties the list so that the count below belongs to this text alone.
        m_Errors.clear();
        EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(c.Text, nullptr, "Default")) << c.Text;
        // One slip gives exactly one message, without follow-up errors.
        ASSERT_EQ(m_Errors.size(), 1u) << c.Text;
        EXPECT_NE(m_Errors[0].find(c.Mentions), std::string::npos) << m_Errors[0];
        EXPECT_NE(m_Errors[0].find("Default"), std::string::npos) << m_Errors[0];
    }
}

} // namespace
} // namespace Vedevuz
