// Tests of the config store: parsing, refusals, typed reads and loading with events.
#include "framework/config/ConfigManager.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Feeds tab-separated text to the config store, directly through ParseConfig or from files in a
// temporary folder through LoadConfig, and checks the entries kept, the typed reads and the error
// texts. Each text is taken whole or refused whole, and accepted texts add up in the same store.
// Load results are read after the loader and then the event pool have been updated. Member order
// matters: the store is built from the loader and the event pool, and the recorders from the pool.
class ConfigManagerTest : public ::testing::Test {
protected:
    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    EventPool m_Events;
    ConfigManager m_Config{m_Loader, m_Events};
    TestSupport::LoadEventRecorder<LoadConfigSuccessEventArgs> m_Successes{m_Events};
    TestSupport::LoadEventRecorder<LoadConfigFailureEventArgs> m_Failures{m_Events};
};

TEST_F(ConfigManagerTest, ParsesNamesAndValuesWithTypedReads) {
    // Five entries come out of seven lines: the # line and the blank one are skipped. Cells past
    // the third are dropped, and the line ending does not become part of the value.
    const std::string text =
        "#\tName\tValue\r\n"
        "The start scene\tScene.Main\t 1 \tignored\textra\r\n"
        "\r\n"
        "\tSpeed\t2.5\r\n"
        "\tFlag\tTRUE\r\n"
        "\tTitle\t hello, world \r\n"
        "\tEmpty\t\r\n";
    std::string error;
    ASSERT_TRUE(m_Config.ParseConfig(text, error)) << error;
    EXPECT_EQ(m_Config.Count(), 5u);

    // The value is kept as " 1 " with its spaces. Number reads accept them, while GetString
    // returns them untouched.
    EXPECT_EQ(m_Config.GetInt("Scene.Main"), 1);
    EXPECT_EQ(m_Config.GetFloat("Scene.Main"), 1.0f);
    EXPECT_EQ(m_Config.GetString("Scene.Main"), " 1 ");
    EXPECT_EQ(m_Config.GetFloat("Speed"), 2.5f);
    // A failed conversion gives the default; 2.5 is not cut down to 2.
    EXPECT_EQ(m_Config.GetInt("Speed", -1), -1) << "2.5 is not an integer";
    EXPECT_TRUE(m_Config.GetBool("Flag"));
    EXPECT_TRUE(m_Config.GetBool("Title", true)) << "a value that is not a bool reads as the default";
    EXPECT_FALSE(m_Config.GetBool("Title", false));
    EXPECT_EQ(m_Config.GetString("Title"), " hello, world ");
    // An empty value is still an entry: GetString gives "" here but nullopt for a missing name,
    // while GetInt falls back to the default for both.
    EXPECT_EQ(m_Config.GetString("Empty"), "");
    EXPECT_TRUE(m_Config.HasConfig("Empty"));
    EXPECT_EQ(m_Config.GetInt("Empty", 7), 7);

    EXPECT_FALSE(m_Config.HasConfig("Missing"));
    EXPECT_EQ(m_Config.GetString("Missing"), std::nullopt);
    EXPECT_EQ(m_Config.GetInt("Missing", 42), 42);
    EXPECT_EQ(m_Config.GetFloat("Missing", 0.5f), 0.5f);
    EXPECT_TRUE(m_Config.GetBool("Missing", true));
}

TEST_F(ConfigManagerTest, RefusesBadLinesAndRepeatedNamesKeepingNothingOfThatText) {
    std::string error;
    // This entry must survive every refusal below, which is why the count stays at 1.
    ASSERT_TRUE(m_Config.ParseConfig("\tHeld\t1\n", error));

    struct Case {
        const char* Label;
        std::string Text;
        std::string Error;
    };
    const Case cases[] = {
        {"two cells", "\tA\t1\n\tB\n", "line 2: expected 3 cells (comment, name, value) but found 2"},
        {"one cell", "#\n\nonly a comment\n", "line 3: expected 3 cells (comment, name, value) but found 1"},
        {"empty name", "\tA\t1\n\t\t2\n", "line 2: the name (cell 1) is empty"},
        {"repeated name", "\tA\t1\n#\n\tA\t2\n", "line 3: 'A' repeats the name of line 1"},
        {"name held before", "\tA\t1\n\tHeld\t2\n", "line 2: 'Held' is already defined by an earlier config"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(m_Config.ParseConfig(c.Text, error)) << c.Label;
        EXPECT_EQ(error, c.Error) << c.Label;
        EXPECT_FALSE(m_Config.HasConfig("A")) << c.Label;
        EXPECT_EQ(m_Config.Count(), 1u) << c.Label;
        EXPECT_EQ(m_Config.GetInt("Held"), 1) << c.Label;
    }
}

TEST_F(ConfigManagerTest, LoadConfigFiresSuccessOrAFailureNamingConfigAssetAndLine) {
    m_Folder.Write("Configs/DefaultConfig.txt", "#\tName\tValue\n\tScene.Main\t3\n");
    m_Folder.Write("Configs/Broken.txt", "#\tName\tValue\n\tScene.Main\n");
    // Only the address matters: it comes back in the event as UserData, which ties a result to its
    // request.
    int owner = 0;
    m_Config.LoadConfig("DefaultConfig", "Assets/Game/Configs/DefaultConfig.txt", 100, &owner);
    m_Config.LoadConfig("Broken", "Assets/Game/Configs/Broken.txt", 100, nullptr);
    m_Config.LoadConfig("Absent", "Assets/Game/Configs/Absent.txt", 100, &owner);
    EXPECT_FALSE(m_Config.HasConfig("Scene.Main")) << "a load never completes inside the call";

    // The loader goes first so that its results are in the pool when the pool is updated.
    m_Loader.Update();
    m_Events.Update();

    EXPECT_EQ(m_Config.GetInt("Scene.Main"), 3);
    ASSERT_EQ(m_Successes.Records().size(), 1u);
    EXPECT_EQ(m_Successes.Records()[0].Name, "DefaultConfig");
    EXPECT_EQ(m_Successes.Records()[0].AssetName, "Assets/Game/Configs/DefaultConfig.txt");
    EXPECT_EQ(m_Successes.Records()[0].UserData, &owner);
    EXPECT_EQ(m_Successes.Records()[0].ErrorMessage, "");

    // The count is asserted before indexing, since a shorter list would make the reads below run
    // past its end. Failures are expected in the order of the LoadConfig calls.
    ASSERT_EQ(m_Failures.Records().size(), 2u);
    EXPECT_EQ(m_Failures.Records()[0].Name, "Broken");
    EXPECT_EQ(m_Failures.Records()[0].UserData, nullptr);
    EXPECT_EQ(m_Failures.Records()[0].ErrorMessage,
              "Config 'Broken' (Assets/Game/Configs/Broken.txt) line 2: expected 3 cells (comment, name, value) but found 2");
    EXPECT_EQ(m_Failures.Records()[1].Name, "Absent");
    EXPECT_EQ(m_Failures.Records()[1].UserData, &owner);
    // rfind from position 0 returns 0 only if the message starts with this prefix. The reason
    // after it is left open and printed if the check fails.
    EXPECT_EQ(m_Failures.Records()[1].ErrorMessage.rfind("Config 'Absent' (Assets/Game/Configs/Absent.txt): ", 0), 0u)
        << m_Failures.Records()[1].ErrorMessage;
}

} // namespace
} // namespace Vedevuz
