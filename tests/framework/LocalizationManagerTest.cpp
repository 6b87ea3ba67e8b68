// Tests of the localisation manager: language names, the string store and dictionary loads.
#include "framework/localization/LocalizationManager.h"

#include "framework/datatable/DataRowReader.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace Vedevuz {
namespace {

// The first test checks the language names alone; the others run the manager with a real loader on
// a temporary folder and an event pool. LoadDictionary only starts a load. A later Frame lets the
// loader finish it, which runs the parser, and then delivers the result to the success or failure
// recorder. The parser writes its strings back into the same manager, so tests read the outcome
// both from the store and from the recorded events.
TEST(LanguageNameTest, EveryLanguageHasADistinctNameThatParsesBack) {
    // The loop covers only the languages listed here, so a new language stays unchecked until it
    // gets a row.
    const std::pair<Language, const char*> expected[] = {
        {Language::Unspecified, "Unspecified"},   {Language::English, "English"},
        {Language::ChineseSimplified, "ChineseSimplified"}, {Language::ChineseTraditional, "ChineseTraditional"},
        {Language::Korean, "Korean"},             {Language::Japanese, "Japanese"},
        {Language::French, "French"},             {Language::German, "German"},
        {Language::Spanish, "Spanish"},
    };
    std::set<std::string> names;
    for (const auto& [language, name] : expected) {
        EXPECT_STREQ(LanguageName(language), name);
        EXPECT_EQ(ParseLanguage(name), language) << name;
        names.insert(name);
    }
    // The set drops duplicates, so two languages sharing a name would make it smaller than the
    // table.
    EXPECT_EQ(names.size(), std::size(expected));
    // Matching is exact: letter case, a trailing space and a partial name such as "Chinese" all
    // count. An unknown name gives no value rather than Language::Unspecified.
    for (const char* unknown : {"", "english", "ENGLISH", "Chinese", "English ", "Klingon"})
        EXPECT_EQ(ParseLanguage(unknown), std::nullopt) << "'" << unknown << "'";
}

// The member order matters. The loader needs the folder's root, the manager needs the loader and
// the events, and the recorders subscribe to the events. Destruction runs in reverse, so the
// recorders unsubscribe while the pool still exists and the folder is removed last.
class LocalizationManagerTest : public ::testing::Test {
protected:
    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    EventPool m_Events;
    LocalizationManager m_Localization{m_Loader, m_Events};
    TestSupport::LoadEventRecorder<LoadDictionarySuccessEventArgs> m_Successes{m_Events};
    TestSupport::LoadEventRecorder<LoadDictionaryFailureEventArgs> m_Failures{m_Events};

    // Tests write this file by its path below "Assets/Game/", because the loader's root takes the
    // place of that prefix.
    static constexpr const char* kAsset = "Assets/Game/Localization/English/Dictionaries/Default.xml";

    // A stand-in parser: one "key=value" pair per line, stopping at the first refusal.
    void UseLineParser() {
        m_Localization.SetDictionaryParser([this](const std::string& text, void* userData) {
            m_ParserUserData = userData;
            for (const auto& line : SplitText(text, '\n')) {
                // The first '=' splits the line, so "Start=Built in" gives the key "Start" and the
                // value "Built in", and a value may itself contain '='. Lines without one are
                // skipped.
                const auto eq = line.find('=');
                if (eq == std::string::npos) continue;
                if (!m_Localization.AddRawString(line.substr(0, eq), line.substr(eq + 1))) return false;
            }
            return true;
        });
    }
    void Frame() {
        // The loader goes first so that a result it fires is delivered in the same Frame; the
        // other way round it would wait for the next one.
        m_Loader.Update();
        m_Events.Update();
    }

    void* m_ParserUserData = nullptr;
};

TEST_F(LocalizationManagerTest, TheStoreRefusesAKeyItAlreadyHolds) {
    EXPECT_TRUE(m_Localization.AddRawString("Result_LevelNum", "Level {[Int]}"));
    EXPECT_FALSE(m_Localization.AddRawString("Result_LevelNum", "other"));
    EXPECT_EQ(m_Localization.GetRawString("Result_LevelNum"), "Level {[Int]}");
    // An empty string is a stored value, distinct from the missing key below, which gives no value
    // at all.
    EXPECT_TRUE(m_Localization.AddRawString("Empty", ""));
    EXPECT_EQ(m_Localization.GetRawString("Empty"), "");
    EXPECT_EQ(m_Localization.GetRawString("Missing"), std::nullopt);
    // The refused second "Result_LevelNum" adds nothing, which leaves that key and "Empty".
    EXPECT_EQ(m_Localization.Count(), 2u);

    EXPECT_TRUE(m_Localization.RemoveRawString("Empty"));
    EXPECT_FALSE(m_Localization.RemoveRawString("Empty"));
    // Removing a key frees it, so the same key can be added again.
    EXPECT_TRUE(m_Localization.AddRawString("Empty", "again"));
    m_Localization.RemoveAllRawStrings();
    EXPECT_EQ(m_Localization.Count(), 0u);
}

TEST_F(LocalizationManagerTest, WithoutAParserParsingAndLoadingFail) {
    EXPECT_FALSE(m_Localization.ParseDictionary("a=1"));
    // The file exists, so the failure can only come from the absent parser.
    m_Folder.Write("Localization/English/Dictionaries/Default.xml", "a=1");
    int owner = 0;
    m_Localization.LoadDictionary("Default", kAsset, 100, &owner);
    Frame();

    EXPECT_TRUE(m_Successes.Records().empty());
    ASSERT_EQ(m_Failures.Records().size(), 1u);
    const auto& e = m_Failures.Records()[0];
    EXPECT_EQ(e.Name, "Default");
    EXPECT_EQ(e.AssetName, kAsset);
    EXPECT_EQ(e.UserData, &owner);
    EXPECT_EQ(e.ErrorMessage, std::string("Dictionary 'Default' (") + kAsset + "): no dictionary parser");
    EXPECT_EQ(m_Localization.Count(), 0u);
}

TEST_F(LocalizationManagerTest, LoadDictionaryRunsTheParserInALaterUpdateAndReports) {
    UseLineParser();
    m_Folder.Write("Localization/English/Dictionaries/Default.xml", "Start=Go\nTitle=Burger");
    int owner = 0;
    m_Localization.LoadDictionary("Default", kAsset, 100, &owner);
    // Even with the file and parser ready, nothing is parsed inside the LoadDictionary call
    // itself.
    EXPECT_FALSE(m_Localization.HasRawString("Start"));

    Frame();
    EXPECT_EQ(m_Localization.GetRawString("Title"), "Burger");
    // The manager hands the caller's pointer to the parser as well as to the event.
    EXPECT_EQ(m_ParserUserData, &owner);
    ASSERT_EQ(m_Successes.Records().size(), 1u);
    EXPECT_EQ(m_Successes.Records()[0].Name, "Default");
    EXPECT_EQ(m_Successes.Records()[0].AssetName, kAsset);
    EXPECT_EQ(m_Successes.Records()[0].UserData, &owner);
    EXPECT_EQ(m_Successes.Records()[0].ErrorMessage, "");
    EXPECT_TRUE(m_Failures.Records().empty());
}

TEST_F(LocalizationManagerTest, ARepeatedKeyOrAMissingFileFailsNamingTheAsset) {
    UseLineParser();
    ASSERT_TRUE(m_Localization.ParseDictionary("Start=Built in"));
    // The second line clashes with the built-in "Start": the parser accepts "Title", is refused at
    // "Start" and returns false before it reaches "Later".
    m_Folder.Write("Localization/English/Dictionaries/Default.xml", "Title=Burger\nStart=Go\nLater=x");
    m_Localization.LoadDictionary("Default", kAsset, 100, nullptr);
    m_Localization.LoadDictionary("Other", "Assets/Game/Localization/English/Dictionaries/Other.xml", 100, nullptr);
    Frame();

    EXPECT_EQ(m_Localization.GetRawString("Start"), "Built in") << "a refused key keeps its first value";
    EXPECT_FALSE(m_Localization.HasRawString("Later"));
    // Both loads fail within one Frame and are reported in the order they were requested.
    ASSERT_EQ(m_Failures.Records().size(), 2u);
    EXPECT_EQ(m_Failures.Records()[0].Name, "Default");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the wording of the reason open.
    EXPECT_EQ(m_Failures.Records()[0].ErrorMessage.rfind(std::string("Dictionary 'Default' (") + kAsset + "): ", 0), 0u)
        << m_Failures.Records()[0].ErrorMessage;
    EXPECT_EQ(m_Failures.Records()[1].Name, "Other");
    EXPECT_NE(m_Failures.Records()[1].ErrorMessage.find("Dictionaries/Other.xml"), std::string::npos)
        << m_Failures.Records()[1].ErrorMessage;
    EXPECT_NE(m_Failures.Records()[1].ErrorMessage.find("does not exist"), std::string::npos);
}

} // namespace
} // namespace Vedevuz
