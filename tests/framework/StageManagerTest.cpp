// Tests of the stage manager: building stages from stage files, load events, build-index
// stages and unloading.
#include "framework/stage/StageManager.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Keeps a real loader, event queue and object tree around the manager. Loads run through actual
// files, and results are seen both in the tree under m_Root and in the recorded events.
class StageManagerTest : public ::testing::Test {
protected:
    // The loader goes first because finished loads queue their events during its update. The event
    // pool then delivers them in the same frame. In the opposite order, the recorders would see a
    // result one Frame() later.
    void Frame() {
        m_Loader.Update();
        m_Events.Update();
    }
    // Returns the path under which the loader knows the file, not its place on disk. Writing a
    // name again is expected to replace the content, which the test of bad files relies on.
    std::string WriteStage(const std::string& name, const std::string& json) {
        m_Folder.Write("Scenes/" + name + ".stage", json);
        return "Assets/Game/Scenes/" + name + ".stage";
    }

    // The manager is built from the loader, events and root, and the recorders from the events, so
    // they have to be declared after them. Destruction runs in reverse, which removes the
    // recorders and the manager first.
    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    EventPool m_Events;
    GameObject m_Root{"Stages"};
    StageManager m_Stages{m_Loader, m_Events, m_Root};
    TestSupport::LoadEventRecorder<LoadSceneSuccessEventArgs> m_Successes{m_Events};
    TestSupport::LoadEventRecorder<LoadSceneFailureEventArgs> m_Failures{m_Events};
};

TEST_F(StageManagerTest, LoadSceneBuildsTheTreeInALaterUpdateAndReportsSuccess) {
    // Each object leaves out something different: the plate has no position, the lamp has neither
    // position nor children, and the desk does not say whether it is active.
    const std::string asset = WriteStage("Stage1", R"({"name":"Stage1","children":[
        {"name":"Desk","position":[1.5,-2,0.25],"children":[{"name":"Plate","active":false}]},
        {"name":"Lamp","active":true,"note":"unknown keys are ignored"}]})");
    // Only the address matters. The success event must hand back this same pointer as its user
    // data.
    int owner = 0;
    m_Stages.LoadScene(asset, 0, &owner);
    // LoadScene only starts the load. Until the loader's update the tree is unchanged and the
    // stage counts as loading, not loaded.
    EXPECT_EQ(m_Root.ChildCount(), 0u);
    EXPECT_FALSE(m_Stages.IsLoaded(asset));
    EXPECT_TRUE(m_Stages.IsLoading(asset));

    Frame();
    ASSERT_TRUE(m_Stages.IsLoaded(asset));
    ASSERT_EQ(m_Root.ChildCount(), 1u);
    GameObject* stage = m_Stages.SceneRoot(asset);
    ASSERT_EQ(stage, &m_Root.Child(0));
    EXPECT_EQ(stage->Name(), "Stage1");
    ASSERT_EQ(stage->ChildCount(), 2u);
    const GameObject& desk = stage->Child(0);
    EXPECT_EQ(desk.Name(), "Desk");
    // These coordinates have exact binary forms, so comparing the floats for equality is reliable.
    EXPECT_EQ(desk.LocalTransform().LocalPosition, (Vector3{1.5f, -2.0f, 0.25f}));
    ASSERT_EQ(desk.ChildCount(), 1u);
    EXPECT_EQ(desk.Child(0).Name(), "Plate");
    EXPECT_FALSE(desk.Child(0).ActiveSelf());
    EXPECT_TRUE(stage->Child(1).ActiveSelf());
    // A missing position means the origin, and a missing "active" means active.
    EXPECT_EQ(stage->Child(1).LocalTransform().LocalPosition, (Vector3{}));

    ASSERT_EQ(m_Successes.Records().size(), 1u);
    EXPECT_EQ(m_Successes.Records()[0].Name, asset);
    EXPECT_EQ(m_Successes.Records()[0].AssetName, asset);
    EXPECT_EQ(m_Successes.Records()[0].UserData, &owner);
    EXPECT_EQ(m_Successes.Records()[0].ErrorMessage, "");
    EXPECT_TRUE(m_Failures.Records().empty());
    EXPECT_EQ(m_Stages.LoadedSceneAssetNames(), std::vector<std::string>{asset});
}

TEST_F(StageManagerTest, BadStageFilesFailNamingTheAssetThePathAndTheReasonAndAddNothing) {
    struct Case {
        const char* Label;
        std::string Json;
        std::string Detail; // what follows "Stage '<asset>': "
    };
    // The detail starts with the path to the faulty value, with indices counted from 0. In the
    // missing-name case, children[0] is "a" and its children[1] is the object that holds only
    // "active". A fault in the top object's own fields has no index, and one in the top value
    // itself is shown as (top). 1e300 is valid JSON and fits a double, but not a float.
    const Case cases[] = {
        {"short position", R"({"name":"S","children":[{"name":"a"},{"name":"b"},{"name":"c","position":[1,2]}]})",
         "children[2].position: expected 3 numbers"},
        {"text in position", R"({"name":"S","children":[{"name":"a","position":[1,"2",3]}]})",
         "children[0].position: expected 3 numbers"},
        {"missing name", R"({"name":"S","children":[{"name":"a","children":[{"name":"b"},{"active":true}]}]})",
         "children[0].children[1].name: expected a non-empty text"},
        {"empty stage name", R"({"name":"","children":[]})", "name: expected a non-empty text"},
        {"active not a bool", R"({"name":"S","children":[{"name":"a","active":1}]})",
         "children[0].active: expected true or false"},
        {"children not an array", R"({"name":"S","children":{"name":"a"}})", "children: expected an array"},
        {"child not an object", R"({"name":"S","children":[{"name":"a"},3]})", "children[1]: expected an object"},
        {"top not an object", R"([1,2,3])", "(top): expected an object"},
        {"huge coordinate", R"({"name":"S","children":[{"name":"a","position":[0,1e300,0]}]})",
         "children[0].position: the number is out of range"},
    };
    for (const auto& c : cases) {
        // The same path is used for each case. This works because a failed stage is not kept as
        // loaded, so the next LoadScene starts afresh.
        const std::string asset = WriteStage("Bad", c.Json);
        m_Stages.LoadScene(asset, 0, nullptr);
        Frame();
        ASSERT_EQ(m_Failures.Records().size(), 1u) << c.Label;
        EXPECT_EQ(m_Failures.Records().back().ErrorMessage, "Stage '" + asset + "': " + c.Detail) << c.Label;
        EXPECT_EQ(m_Failures.Records().back().Name, asset) << c.Label;
        // Nothing may be left behind even when valid objects come before the fault, as "a" and "b"
        // do in the first case.
        EXPECT_EQ(m_Root.ChildCount(), 0u) << c.Label;
        EXPECT_FALSE(m_Stages.IsLoaded(asset)) << c.Label;
        // Without clearing, the check for exactly one failure would count the earlier cases too.
        m_Failures.Clear();
    }
    EXPECT_TRUE(m_Successes.Records().empty());
}

TEST_F(StageManagerTest, MalformedJsonAMissingFileAndDeepNestingFail) {
    const std::string broken = WriteStage("Broken", R"({"name":"S","children":[)");
    std::string deep = R"({"name":"S","children":[)";
    // Each pass opens one more object inside the last one's children, and the next loop closes
    // them all. The text is therefore well-formed JSON, and the depth, past kMaxDepth, is all that
    // can be refused.
    for (int i = 0; i < StageManager::kMaxDepth + 5; ++i) deep += R"({"name":"n","children":[)";
    for (int i = 0; i < StageManager::kMaxDepth + 5; ++i) deep += "]}";
    deep += "]}";
    const std::string nested = WriteStage("Deep", deep);

    // All three loads finish in one Frame(), and their failures are expected in the order of the
    // requests.
    m_Stages.LoadScene(broken, 0, nullptr);
    m_Stages.LoadScene("Assets/Game/Scenes/Absent.stage", 0, nullptr);
    m_Stages.LoadScene(nested, 0, nullptr);
    Frame();

    ASSERT_EQ(m_Failures.Records().size(), 3u);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // parser's own wording open.
    EXPECT_EQ(m_Failures.Records()[0].ErrorMessage.rfind("Stage '" + broken + "': not valid JSON: ", 0), 0u)
        << m_Failures.Records()[0].ErrorMessage;
    EXPECT_EQ(m_Failures.Records()[1].ErrorMessage.rfind("Stage 'Assets/Game/Scenes/Absent.stage': ", 0), 0u);
    EXPECT_NE(m_Failures.Records()[1].ErrorMessage.find("does not exist"), std::string::npos);
    EXPECT_NE(m_Failures.Records()[2].ErrorMessage.find("nested deeper than"), std::string::npos)
        << m_Failures.Records()[2].ErrorMessage;
    EXPECT_EQ(m_Root.ChildCount(), 0u);
}

TEST_F(StageManagerTest, AStageAlreadyLoadedIsNotLoadedTwice) {
    const std::string asset = WriteStage("Stage1", R"({"name":"Stage1"})");
    m_Stages.LoadScene(asset, 0, nullptr);
    Frame();
    // The repeated request is answered with a failure event and not ignored, and it neither
    // replaces nor doubles the tree already built.
    m_Stages.LoadScene(asset, 0, nullptr);
    Frame();
    EXPECT_EQ(m_Root.ChildCount(), 1u);
    ASSERT_EQ(m_Failures.Records().size(), 1u);
    EXPECT_EQ(m_Failures.Records()[0].ErrorMessage, "Stage '" + asset + "': the stage is already loaded");
}

TEST_F(StageManagerTest, BuildIndexStagesLoadWithoutEventsAndBadIndicesAreLogged) {
    const std::string splash = WriteStage("Splash", R"({"name":"Splash","children":[{"name":"Logo"}]})");
    // The build index is the position in this list, so splash is 2. Only the splash file is
    // written; index 1 serves below as a stage whose file is absent.
    m_Stages.SetBuildStages({"Assets/Game/Scenes/Launcher.stage", "Assets/Game/Scenes/Empty.stage", splash});
    TestSupport::LogCollector log;

    // 3 is the first index past the end and -1 lies below the start. Both loading and unloading
    // check the range, and each call logs one error.
    m_Stages.LoadSceneByBuildIndex(3);
    m_Stages.LoadSceneByBuildIndex(-1);
    m_Stages.UnloadSceneByBuildIndex(7);
    EXPECT_EQ(log.CountAt(LogLevel::Error), 3u);
    EXPECT_NE(log.Messages[0].second.find("build index 3"), std::string::npos) << log.Messages[0].second;

    m_Stages.LoadSceneByBuildIndex(2);
    m_Stages.LoadSceneByBuildIndex(1); // its file does not exist: logged, no event
    // Frame() is split here to look at the queue before it is emptied. The recorders only know the
    // two load events, whereas the count would reveal an event of any type.
    m_Loader.Update();
    EXPECT_EQ(m_Events.QueuedCount(), 0u);
    m_Events.Update();
    EXPECT_TRUE(m_Successes.Records().empty());
    EXPECT_TRUE(m_Failures.Records().empty());
    EXPECT_TRUE(m_Stages.IsLoaded(splash));
    ASSERT_NE(m_Root.Find("Splash/Logo"), nullptr);
    // Three errors came from the bad indices, and the fourth from the missing file of index 1.
    ASSERT_EQ(log.CountAt(LogLevel::Error), 4u);
    EXPECT_NE(log.Messages.back().second.find("Assets/Game/Scenes/Empty.stage"), std::string::npos);

    // Unloading every stage loaded by name leaves the build-index stage in place.
    const std::string level = WriteStage("Stage1", R"({"name":"Stage1"})");
    m_Stages.LoadScene(level, 0, nullptr);
    Frame();
    m_Stages.UnloadAllScenes();
    EXPECT_FALSE(m_Stages.IsLoaded(level));
    EXPECT_TRUE(m_Stages.IsLoaded(splash));

    m_Stages.UnloadSceneByBuildIndex(2);
    EXPECT_FALSE(m_Stages.IsLoaded(splash));
    EXPECT_EQ(m_Root.ChildCount(), 0u);
}

TEST_F(StageManagerTest, UnloadingDestroysStagesAndCancelsLoadsInProgress) {
    const std::string one = WriteStage("One", R"({"name":"One"})");
    const std::string two = WriteStage("Two", R"({"name":"Two"})");
    m_Stages.LoadScene(one, 0, nullptr);
    m_Stages.LoadScene(two, 0, nullptr);
    Frame();
    ASSERT_EQ(m_Root.ChildCount(), 2u);

    // Unloading takes effect at once, without a Frame(). The second call finds nothing loaded and
    // returns false.
    EXPECT_TRUE(m_Stages.UnloadScene(one));
    EXPECT_FALSE(m_Stages.UnloadScene(one));
    EXPECT_EQ(m_Root.ChildCount(), 1u);
    // "Two" was at index 1 and moves down to 0 once "One" is gone.
    EXPECT_EQ(m_Root.Child(0).Name(), "Two");

    // This load is started and then cancelled within the same frame, before the loader has had an
    // update.
    m_Stages.LoadScene(one, 0, nullptr);
    m_Stages.UnloadAllScenes();
    EXPECT_EQ(m_Root.ChildCount(), 0u);
    EXPECT_FALSE(m_Stages.IsLoading(one));
    Frame();
    EXPECT_EQ(m_Root.ChildCount(), 0u) << "a load cancelled by the unload must not build later";
    EXPECT_FALSE(m_Stages.IsLoaded(one));
    // Both successes date from the first two loads. The cancelled load reports neither success nor
    // failure.
    EXPECT_EQ(m_Successes.Records().size(), 2u);
    EXPECT_TRUE(m_Failures.Records().empty());
    EXPECT_TRUE(m_Stages.LoadedSceneAssetNames().empty());
}

} // namespace
} // namespace Vedevuz
