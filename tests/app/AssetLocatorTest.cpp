// The asset folder found beside the program: an install prefix (moved or not), the checkout a
// build folder sits in, the checkout of the build folder the program runs from; and the message
// when none is there. And --version.
#include "app/AssetLocator.h"
#include "app/StartChecks.h"
#include "AppTestSupport.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

using Testing::TempDir;

// Makes dir an asset folder: the sub-folders that the start checks ask for.
void MakeAssetFolder(const std::filesystem::path& dir) {
    for (const char* part : kAssetFolderParts) std::filesystem::create_directories(dir / part);
}

struct LayoutCase {
    const char* Name;
    const char* Program;           // the program file, under the temporary root
    const char* BuildDir;          // where it was built ("" for none)
    std::vector<const char*> AssetFolders;  // complete asset folders
    std::vector<const char*> Incomplete;    // folders with DataTables/ only
    const char* Expected;          // the folder found ("" for none)
};

const LayoutCase kLayouts[] = {
    {"InstallPrefix", "usr/bin/vedevuz", "", {"usr/share/vedevuz/Game"}, {}, "usr/share/vedevuz/Game"},
    {"MovedPrefix", "elsewhere/deeper/bin/vedevuz", "build", {"elsewhere/deeper/share/vedevuz/Game", "src/assets/Game"}, {},
     "elsewhere/deeper/share/vedevuz/Game"},
    {"BuildFolderInCheckout", "checkout/build/release/vedevuz", "", {"checkout/assets/Game"}, {}, "checkout/assets/Game"},
    {"BuildFolderOutsideCheckout", "build/vedevuz", "build", {"src/assets/Game"}, {}, "src/assets/Game"},
    {"CopyOutsideItsBuildFolderIgnoresTheCheckout", "copy/vedevuz", "build", {"src/assets/Game"}, {}, ""},
    {"PrefixWinsOverCheckout", "p/bin/vedevuz", "p/bin", {"p/share/vedevuz/Game", "src/assets/Game"}, {}, "p/share/vedevuz/Game"},
    {"IncompletePrefixIsPassedOver", "c/build/bin/vedevuz", "", {"c/assets/Game"}, {"c/build/share/vedevuz/Game"},
     "c/assets/Game"},
    {"NoAssetsAnywhere", "lonely/bin/vedevuz", "", {}, {"lonely/share/vedevuz/Game"}, ""},
};

class AssetLocatorLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AssetLocatorLayouts, FindTheFolderBesideTheProgram) {
    const LayoutCase& layout = GetParam();
    TempDir dir;
    const std::filesystem::path root = std::filesystem::canonical(dir.Path());
    for (const char* folder : layout.AssetFolders) MakeAssetFolder(root / folder);
    for (const char* folder : layout.Incomplete) std::filesystem::create_directories(root / folder / "DataTables");
    const std::filesystem::path program = root / layout.Program;
    std::filesystem::create_directories(program.parent_path());
    const std::filesystem::path buildDir = *layout.BuildDir == '\0' ? std::filesystem::path() : root / layout.BuildDir;

    const auto candidates = AssetFolderCandidates(program, buildDir, root / "src" / "assets" / "Game");
    std::string error;
    const auto found = FindAssetFolder(candidates, error);
    if (*layout.Expected != '\0') {
        ASSERT_TRUE(found) << error;
        EXPECT_EQ(*found, root / layout.Expected);
        return;
    }
    ASSERT_FALSE(found) << "found " << found->string();
    EXPECT_NE(error.find("no asset folder found"), std::string::npos) << error;
    EXPECT_NE(error.find("--assets"), std::string::npos) << error;
    for (const auto& candidate : candidates)
        EXPECT_NE(error.find("'" + candidate.string() + "'"), std::string::npos) << candidate << " is not named in: " << error;
    EXPECT_NE(error.find((program.parent_path().parent_path() / "share" / "vedevuz" / "Game").string()), std::string::npos)
        << error;
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetLocatorLayouts, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& layout) { return std::string(layout.param.Name); });

TEST(AssetLocator, EachFolderIsLookedAtOnceAndAnUnknownProgramLooksNowhere) {
    TempDir dir;
    const std::filesystem::path root = std::filesystem::canonical(dir.Path());
    // Built and run in checkout/build: the checkout's assets are both "the source" and "the parent's".
    const auto candidates =
        AssetFolderCandidates(root / "checkout" / "build" / "vedevuz", root / "checkout" / "build", root / "checkout" / "assets" / "Game");
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (std::size_t j = i + 1; j < candidates.size(); ++j) EXPECT_NE(candidates[i], candidates[j]);
    EXPECT_EQ(candidates.front(), root / "checkout" / "share" / "vedevuz" / "Game");

    EXPECT_TRUE(AssetFolderCandidates({}, root, root / "assets").empty());
    std::string error;
    EXPECT_FALSE(FindAssetFolder({}, error));
    EXPECT_NE(error.find("location is unknown"), std::string::npos) << error;
}

TEST(AssetLocator, TheRunningProgramIsThisTestBinary) {
    const std::filesystem::path program = RunningProgram();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(program)) << program;
    EXPECT_EQ(program.filename(), "app_tests");
}

TEST(VersionProgram, VersionPrintsTheBuildsVersionAndNeedsNoAssets) {
    TempDir dir;
    // A folder given as --assets that is not one: --version answers before any asset is looked at.
    const int status = Testing::RunProgram("--version --assets " + Testing::Quote(dir.Path()), dir.Path() / "out.txt");
    EXPECT_EQ(status, 0);
    const std::string output = Testing::ReadFile(dir.Path() / "out.txt");
    const std::string expected = std::string("vedevuz ") + VEDEVUZ_PROJECT_VERSION;
    EXPECT_EQ(output.substr(0, expected.size()), expected) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
}

} // namespace
} // namespace Vedevuz
