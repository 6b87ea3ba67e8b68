// Fonts: shipped fonts stay, others come from the first existing system file of the list.
#include "game/host/FontLocator.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Vedevuz {
namespace {

// Each test works in its own folder under the system's temporary directory. The test name is part
// of the folder name, so two tests of this class do not share files.
class FontLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = std::filesystem::temp_directory_path() / ("vedevuz-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Root / "UI" / "UIFonts");
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before the test looks for the file.
        std::ofstream(m_Root / "system.ttf") << "font bytes";
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }
    void WriteList(const std::string& json) { std::ofstream(m_Root / "UI" / "UIFonts" / "Fonts.json") << json; }

    std::filesystem::path m_Root;
};

// Main lists a missing file first and an existing one second, so the search has to go on past the
// first. That miss is no problem in itself: only Missing, where no candidate exists, is reported,
// with its name and the path tried.
TEST_F(FontLocatorTest, MapsTheFirstExistingCandidateAndReportsFontsWithoutOne) {
    const std::string system = (m_Root / "system.ttf").string();
    WriteList(R"({"fonts":{"Main":["/no/such/font.ttf",")" + system + R"("],"Missing":["/no/such/other.ttf"]}})");
    ResourceLoader loader(m_Root);
    const auto problems = FontLocator::MapSystemFonts(loader);
    EXPECT_EQ(loader.ResolvePath("Assets/Game/UI/UIFonts/Main.TTF"), std::filesystem::path(system));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Missing'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("/no/such/other.ttf"), std::string::npos) << problems[0];
}

TEST_F(FontLocatorTest, AShippedFontIsKeptAndADamagedListIsReported) {
    std::ofstream(m_Root / "UI" / "UIFonts" / "Main.TTF") << "shipped";
    WriteList(R"({"fonts":{"Main":[")" + (m_Root / "system.ttf").string() + R"("]}})");
    ResourceLoader loader(m_Root);
    EXPECT_TRUE(FontLocator::MapSystemFonts(loader).empty());
    EXPECT_EQ(loader.ResolvePath("Assets/Game/UI/UIFonts/Main.TTF"), m_Root / "UI" / "UIFonts" / "Main.TTF");

    // The same loader is used again, so the list must be read anew on each call. Broken JSON comes
    // back as one problem naming the file, not as an exception.
    WriteList("{\"fonts\": [");
    const auto problems = FontLocator::MapSystemFonts(loader);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Fonts.json"), std::string::npos);
}

} // namespace
} // namespace Vedevuz
