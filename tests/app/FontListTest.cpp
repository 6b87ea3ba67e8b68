// The font list per language: a language's own font first, the general one otherwise, glyph
// fallbacks after it, the files drawn emboldened, and the shipped list drawing CJK glyphs bold.
#include "AppTestSupport.h"

#include "game/host/FontLocator.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

using Paths = std::vector<std::filesystem::path>;

class FontListTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Root() / "UI" / "UIFonts");
        // The files hold plain text, not font data, so these tests cover choosing paths and never
        // loading a face.
        for (const char* name : {"latin.ttf", "cjk.ttc", "extra.ttf"}) Testing::WriteFile(Root() / name, "font bytes");
    }
    std::filesystem::path Root() const { return m_Dir.Path(); }
    // The path is pasted into the JSON unescaped, so it must contain no quote or backslash.
    std::string File(const char* name) const { return (Root() / name).string(); }
    void WriteList(const std::string& json) { Testing::WriteFile(Root() / "UI" / "UIFonts" / "Fonts.json", json); }
    void WriteStandardList() {
        // Missing paths under /no/ are mixed in on purpose: before an existing file for the
        // general and simplified fonts, as the only entry for the traditional one, and between two
        // good fallbacks.
        WriteList(R"({"fonts": {"Main": ["/no/latin.ttf", ")" + File("latin.ttf") + R"("]},
                     "languages": {"ChineseSimplified": {"Main": ["/no/cjk.ttc", ")" + File("cjk.ttc") + R"("]},
                                   "ChineseTraditional": {"Main": ["/no/cjk.ttc"]}},
                     "fallback": [")" + File("cjk.ttc") + R"(", "/no/other.ttf", ")" + File("extra.ttf") + R"("]})");
    }

    Testing::TempDir m_Dir;
};

TEST_F(FontListTest, EachLanguageGetsItsOwnFontFirstAndTheFallbacksAfter) {
    WriteStandardList();
    ResourceLoader resources(Root());
    EXPECT_TRUE(FontLocator::MapSystemFonts(resources).empty());

    const FontFileChoice english = FontLocator::FontFilesFor(resources, "Main", Language::English);
    // Missing candidates are skipped without a complaint as long as a later one exists.
    EXPECT_EQ(english.Files, (Paths{File("latin.ttf"), File("cjk.ttc"), File("extra.ttf")}));
    EXPECT_TRUE(english.Problems.empty());

    const FontFileChoice simplified = FontLocator::FontFilesFor(resources, "Main", Language::ChineseSimplified);
    // cjk.ttc is both this language's own font and the first fallback, but appears once. The
    // general latin.ttf is left out because the language has a usable font of its own.
    EXPECT_EQ(simplified.Files, (Paths{File("cjk.ttc"), File("extra.ttf")}));
    EXPECT_TRUE(simplified.Problems.empty());

    // The traditional list names no existing file: said, and the general font is used.
    const FontFileChoice traditional = FontLocator::FontFilesFor(resources, "Main", Language::ChineseTraditional);
    EXPECT_EQ(traditional.Files, (Paths{File("latin.ttf"), File("cjk.ttc"), File("extra.ttf")}));
    // One problem covers the whole failed choice and names the font, the language and the path
    // tried, enough to find the entry in the list.
    ASSERT_EQ(traditional.Problems.size(), 1u);
    EXPECT_NE(traditional.Problems[0].find("'Main'"), std::string::npos);
    EXPECT_NE(traditional.Problems[0].find("ChineseTraditional"), std::string::npos);
    EXPECT_NE(traditional.Problems[0].find("/no/cjk.ttc"), std::string::npos);
}

TEST_F(FontListTest, ShippedFontsWinAndUnknownFontsAreNamed) {
    WriteStandardList();
    std::filesystem::create_directories(Root() / "Localization" / "ChineseSimplified" / "Fonts");
    Testing::WriteFile(Root() / "Localization" / "ChineseSimplified" / "Fonts" / "Main.TTF", "shipped");
    ResourceLoader resources(Root());
    const FontFileChoice simplified = FontLocator::FontFilesFor(resources, "Main", Language::ChineseSimplified);
    ASSERT_FALSE(simplified.Files.empty());
    // A font file inside the language's own asset folder goes ahead of the existing cjk.ttc that
    // the list names for the same font.
    EXPECT_EQ(simplified.Files.front(), Root() / "Localization" / "ChineseSimplified" / "Fonts" / "Main.TTF");

    const FontFileChoice unknown = FontLocator::FontFilesFor(resources, "Nowhere", Language::English);
    // The fallbacks exist, but they only extend a font that was found; an unknown name gets no
    // files at all.
    EXPECT_TRUE(unknown.Files.empty());
    ASSERT_EQ(unknown.Problems.size(), 1u);
    EXPECT_NE(unknown.Problems[0].find("'Nowhere'"), std::string::npos) << unknown.Problems[0];
}

TEST_F(FontListTest, ADamagedLanguageSectionIsReportedByKey) {
    // Four faults in one list: an unknown language, a string in place of a file list, an array in
    // place of an object, and a string as fallback. All must be reported, so checking cannot stop
    // at the first.
    WriteList(R"({"fonts": {"Main": [")" + File("latin.ttf") + R"("]},
                 "languages": {"Klingon": {}, "ChineseSimplified": {"Main": "cjk.ttc"}, "English": []},
                 "fallback": "cjk.ttc"})");
    ResourceLoader resources(Root());
    const auto problems = FontLocator::MapSystemFonts(resources);
    // Looks through all the problems, so their order and number stay free.
    auto mentions = [&](const std::string& text) {
        for (const auto& problem : problems)
            if (problem.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("languages.Klingon is not a language name"));
    EXPECT_TRUE(mentions("languages.ChineseSimplified.Main must be a list of files"));
    EXPECT_TRUE(mentions("languages.English must be an object"));
    EXPECT_TRUE(mentions("\"fallback\" must be a list"));
    // The general font still maps.
    EXPECT_EQ(resources.ResolvePath("Assets/Game/UI/UIFonts/Main.TTF"), std::filesystem::path(File("latin.ttf")));
}

TEST(ShippedFontList, EveryLanguageDrawsDigitsInTheMainFontAndCjkInABoldenedFallback) {
    ResourceLoader resources(Testing::ShippedAssets());
    EXPECT_TRUE(FontLocator::MapSystemFonts(resources).empty());
    // The English chain is the reference; the other languages must start with the same file.
    const FontFileChoice english = FontLocator::FontFilesFor(resources, "ARLRDBD", Language::English);
    ASSERT_FALSE(english.Files.empty());
    for (Language language : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional}) {
        const FontFileChoice choice = FontLocator::FontFilesFor(resources, "ARLRDBD", language);
        ASSERT_FALSE(choice.Files.empty()) << LanguageName(language);
        // Calling front() on an empty list would be undefined, but the streamed message is
        // evaluated only when the check fails, and then there is a problem to show.
        EXPECT_TRUE(choice.Problems.empty()) << choice.Problems.front();
        EXPECT_EQ(choice.Files.front(), english.Files.front()) << "digits and Latin letters keep the main font in "
                                                               << LanguageName(language);
        // A CJK font is in every chain, so no Chinese text shows empty boxes, and it is drawn bold.
        const auto cjk = std::find_if(choice.Files.begin(), choice.Files.end(),
                                      [](const std::filesystem::path& file) { return file.string().find("wqy") != std::string::npos; });
        // This needs a font with "wqy" in its path to be available where the test runs. The
        // assertion also guards the dereference of cjk below.
        ASSERT_NE(cjk, choice.Files.end()) << LanguageName(language);
        EXPECT_NE(std::find(choice.Embolden.begin(), choice.Embolden.end(), *cjk), choice.Embolden.end())
            << LanguageName(language);
        EXPECT_EQ(std::find(choice.Embolden.begin(), choice.Embolden.end(), choice.Files.front()), choice.Embolden.end())
            << "the bold main face is not thickened again";
    }
}

TEST_F(FontListTest, EmboldenNamesOnlyFilesOfTheChainAndMustBeAList) {
    // Only the first embolden entry can apply: the second is no file of the chain and the third is
    // not even a string.
    WriteList(R"({"fonts": {"Main": [")" + File("latin.ttf") + R"("]}, "fallback": [")" + File("cjk.ttc") +
              R"("], "embolden": [")" + File("cjk.ttc") + R"(", "/not/in/the/chain.ttf", 3]})");
    ResourceLoader resources(Root());
    // Stray entries inside the embolden list are ignored without a report; only a value that is
    // not a list counts as a fault.
    EXPECT_TRUE(FontLocator::MapSystemFonts(resources).empty());
    const FontFileChoice choice = FontLocator::FontFilesFor(resources, "Main", Language::English);
    EXPECT_EQ(choice.Embolden, (std::vector<std::filesystem::path>{File("cjk.ttc")}));

    WriteList(R"({"fonts": {}, "embolden": "cjk.ttc"})");
    // A new loader for the rewritten list, so nothing mapped from the earlier one can affect the
    // result.
    ResourceLoader broken(Root());
    const std::vector<std::string> problems = FontLocator::MapSystemFonts(broken);
    // Exactly one problem, so an empty "fonts" object is itself accepted.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"embolden\" must be a list of files"), std::string::npos) << problems[0];
}

} // namespace
} // namespace Vedevuz
