// Loading tables by name through the row-class registry.
#include "DataTestSupport.h"

#include "framework/event/FrameworkEvents.h"
#include "game/data/DataTableExtension.h"
#include "game/data/DRScene.h"

#include <algorithm>
#include <fstream>

namespace Vedevuz::DataTesting {
namespace {

// Loads tables by name through DataTableExtension and watches the outcome through the framework's
// success and failure events. A test writes its text files first, calls LoadDataTable and then
// runs a few frames, because loading and event delivery both happen in later updates. The handlers
// set up in SetUp gather the results in m_Loaded and m_Failed. A name such as Scene_Hard splits
// into the row class and the name of a table within it. Names that lead to no row class produce
// neither event.
class DataTableExtensionTest : public GameDataTest {
protected:
    void SetUp() override {
        // The base goes first, since the subscriptions below already need the event component of
        // GameEntry.
        GameDataTest::SetUp();
        m_SuccessToken = GameEntry::Event().Subscribe(LoadDataTableSuccessEventArgs::EventId(),
                                                      [this](const void*, const GameEventArgs& e) {
                                                          const auto& args = static_cast<const LoadDataTableSuccessEventArgs&>(e);
                                                          // Three facts are joined into one string, so a
                                                          // single comparison checks the name, the row class
                                                          // and the asset path, and the vector's size shows
                                                          // how many loads succeeded.
                                                          m_Loaded.push_back(args.Name + "|" + args.RowTypeName + "|" +
                                                                             args.AssetName);
                                                          m_UserData = args.UserData;
                                                      });
        m_FailureToken = GameEntry::Event().Subscribe(LoadDataTableFailureEventArgs::EventId(),
                                                      [this](const void*, const GameEventArgs& e) {
                                                          m_Failed.push_back(
                                                              static_cast<const LoadDataTableFailureEventArgs&>(e).Name);
                                                      });
    }

    // Puts the text where the resource component will look for the asset, so it has to run before
    // the matching LoadDataTable. A failed assertion in here only leaves this helper, and the test
    // goes on.
    void WriteTable(const std::string& name, const std::string& text) {
        const auto file = GameEntry::Resource().ResolvePath("Assets/Game/DataTables/" + name + ".txt");
        ASSERT_FALSE(file.empty()) << name;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. Binary mode keeps the line endings exactly as given.
        std::ofstream(file, std::ios::binary) << text;
    }

    // One update is not relied on: the load has to complete and its event has to be delivered
    // before the vectors are filled.
    void RunFrames() {
        for (int i = 0; i < 3; ++i) GameEntry::Base().Update(0.02f, 0.02f);
    }

    // A full row that parses as DRScene, differing only in its id. Its text can be joined to
    // another one to make a table of several rows.
    static std::string SceneText(int id) {
        return Row({std::to_string(id), "0", "", "2", "60", "5", "0", "1", "5,3,2", "12", "2,4", "1,2", "1,2", "1,2",
                    "d", "10", "img", "desk", "deskMat", "1"});
    }

    int m_SuccessToken = 0;
    int m_FailureToken = 0;
    std::vector<std::string> m_Loaded;
    std::vector<std::string> m_Failed;
    void* m_UserData = nullptr;
};

TEST_F(DataTableExtensionTest, LoadsTheTableOfTheRowClassFromItsAsset) {
    WriteTable("Scene", SceneText(1) + SceneText(2));
    int marker = 0;
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Scene", &marker);
    EXPECT_FALSE(GameEntry::DataTable().HasDataTable<DRScene>()); // completes in a later update
    RunFrames();
    ASSERT_EQ(m_Loaded, (std::vector<std::string>{"Scene|Vedevuz.DRScene|Assets/Game/DataTables/Scene.txt"}));
    // The pointer passed to LoadDataTable comes back unchanged in the event, which lets a caller
    // recognise its own request.
    EXPECT_EQ(m_UserData, &marker);
    const auto* table = GameEntry::DataTable().GetDataTable<DRScene>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 2u);
}

TEST_F(DataTableExtensionTest, ASecondPartNamesATableWithinTheRowClass) {
    WriteTable("Scene_Hard", SceneText(5));
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Scene_Hard", nullptr);
    RunFrames();
    ASSERT_EQ(m_Loaded,
              (std::vector<std::string>{"Scene_Hard|Vedevuz.DRScene|Assets/Game/DataTables/Scene_Hard.txt"}));
    // The table without a name stays absent: Hard is stored beside it under the same row class and
    // has to be asked for by that name.
    EXPECT_FALSE(GameEntry::DataTable().HasDataTable<DRScene>());
    const auto* hard = GameEntry::DataTable().GetDataTable<DRScene>("Hard");
    ASSERT_NE(hard, nullptr);
    EXPECT_TRUE(hard->HasDataRow(5));
}

TEST_F(DataTableExtensionTest, NamesThatLeadToNoRowClassLoadNothingAndReportNothing) {
    // These files exist so that a missing asset cannot be the reason why nothing loads. The name
    // itself has to be turned down.
    WriteTable("Scene_A_B", SceneText(1));
    WriteTable("Weather", SceneText(1));
    WriteTable("DRScene", SceneText(1));
    WriteTable("scene", SceneText(1));
    // Covers an empty name, three parts instead of two, unknown classes with and without a second
    // part, a name that already has the DR prefix, wrong case and an empty first part.
    for (const char* name : {"", "Scene_A_B", "Weather", "Weather_Extra", "DRScene", "scene", "_Scene"}) {
        DataTableExtension::LoadDataTable(GameEntry::DataTable(), name, nullptr);
        // Checked before any frame runs, so the name is refused at the call and no request is
        // queued.
        EXPECT_EQ(GameEntry::Resource().PendingCount(), 0u) << name;
    }
    RunFrames();
    EXPECT_TRUE(m_Loaded.empty());
    EXPECT_TRUE(m_Failed.empty());
    EXPECT_EQ(GameEntry::DataTable().TableCount(), 0u);
}

TEST_F(DataTableExtensionTest, AMissingOrBrokenAssetIsReportedAsAFailure) {
    // The first row is fine and the second is cut short with a word in its second cell. One bad
    // row fails the whole table, so no success is reported for Scene. Music has no file written
    // here.
    WriteTable("Scene", SceneText(1) + Row({"2", "zero"}));
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Scene", nullptr);
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Music", nullptr);
    RunFrames();
    EXPECT_TRUE(m_Loaded.empty());
    // Sorted because the test does not depend on which of the two failures arrives first.
    std::sort(m_Failed.begin(), m_Failed.end());
    EXPECT_EQ(m_Failed, (std::vector<std::string>{"Music", "Scene"}));
}

TEST(DataTableRegistryTest, KnowsExactlyTheFifteenTables) {
    const auto& names = DataTableExtension::DataTableNames();
    EXPECT_EQ(names.size(), 15u);
    for (const std::string& name : names) EXPECT_TRUE(DataTableExtension::IsKnownDataRowClass(name)) << name;
    // The match is exact: a prefix, other case, a trailing underscore or a trailing space makes
    // the name unknown. Splitting off a second part is not done at this level.
    for (const char* name : {"", "DRScene", "scene", "Scene_", "Materials", "Material", "Param "})
        EXPECT_FALSE(DataTableExtension::IsKnownDataRowClass(name)) << name;
    EXPECT_STREQ(DataTableExtension::DataRowClassPrefixName, "Vedevuz.DR");
}

TEST(DataTableRegistryTest, SplitDataRowKeepsEmptyCells) {
    // Four tabs give five cells, with the empty ones at the start, in the middle and at the end
    // kept. Dropping one would move later cells into the wrong column.
    EXPECT_EQ(DataTableExtension::SplitDataRow("\t1\t\tx\t"), (std::vector<std::string>{"", "1", "", "x", ""}));
    // A text without a tab is one cell, so the result has at least one entry even for an empty
    // line.
    EXPECT_EQ(DataTableExtension::SplitDataRow(""), (std::vector<std::string>{""}));
}

} // namespace
} // namespace Vedevuz::DataTesting
