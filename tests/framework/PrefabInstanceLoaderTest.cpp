// Tests of the prefab instance loader shared by the entity and form managers: loads completing in a
// later update, reuse of free instances, failures, release at the next flush, and load ordering.
#include "framework/resource/PrefabInstanceLoader.h"

#include "framework/entity/EntityEvents.h"
#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vedevuz {
namespace {

using Calls = std::vector<std::string>;

// Numbered by the test's factories and noting its destruction in their journal; the plain logic
// of an empty factory is number 0 and notes nothing.
class CountedLogic {
public:
    // Leaves m_Number at 0 and m_Journal null, so a logic made this way has no journal to write to
    // when it dies.
    CountedLogic() = default;
    CountedLogic(int number, std::shared_ptr<Calls> journal) : m_Number(number), m_Journal(std::move(journal)) {}
    virtual ~CountedLogic() {
        if (m_Journal) m_Journal->push_back("destroyed " + std::to_string(m_Number));
    }
    // A copy would write a second "destroyed" line under the same number, and the tests compare
    // those lines exactly.
    CountedLogic(const CountedLogic&) = delete;
    CountedLogic& operator=(const CountedLogic&) = delete;
    int Number() const { return m_Number; }

private:
    int m_Number = 0;
    // Shared ownership keeps the journal alive for as long as a logic may still write to it,
    // whichever of the two goes first.
    std::shared_ptr<Calls> m_Journal;
};

// Differs from CountedLogic only in its dynamic type, which is enough for the loader to see
// another kind of logic on a free instance.
class OtherLogic : public CountedLogic {
public:
    using CountedLogic::CountedLogic;
};

// A prefab that instantiates nothing, as a faulty decoder might give.
class EmptyPrefab : public PrefabAsset {
public:
    // The null object drives the failure "the prefab made no object" in the failure test.
    std::unique_ptr<GameObject> Instantiate() const override { return nullptr; }
    const std::string& AssetName() const override { return m_Name; }

private:
    // A member rather than a literal in AssetName, because that method returns a reference that
    // must outlive the call.
    std::string m_Name = "Empty";
};

class PrefabInstanceLoaderTest : public ::testing::Test {
protected:
    // Details carried with each load: a label the journal shows.
    using Loader = PrefabInstanceLoader<CountedLogic, std::string>;

    PrefabInstanceLoaderTest() {
        m_Folder.Write("Plain.prefab", R"({"name":"Plain","components":[],"children":[]})");
        m_Folder.Write("Other.prefab", R"({"name":"Other","components":[],"children":[]})");
        // The JSON stops after the first key, so parsing it has to fail.
        m_Folder.Write("Broken.prefab", R"({"name":)");
        m_Folder.Write("Empty.none", "");
        m_Folder.Write("Blob.blob", "");
        // The decoder ignores its path, so the extension alone decides that the asset becomes an
        // EmptyPrefab.
        m_Resources.RegisterDecoder(".none", ResourceLoader::Decoder([](const std::filesystem::path&, std::string&) {
                                        return std::shared_ptr<Asset>(std::make_shared<EmptyPrefab>());
                                    }));
        // A bare Asset is of neither kind the loader accepts, which gives the failure "is neither
        // a prefab nor a text".
        m_Resources.RegisterDecoder(".blob", ResourceLoader::Decoder([](const std::filesystem::path&, std::string&) {
                                        return std::make_shared<Asset>();
                                    }));
    }
    static std::string Named(const std::string& file) { return "Assets/Game/" + file; }
    template <class Logic>
    Loader::Factory Counted() {
        // The number is taken when the factory runs, not when the load is started, so logic
        // numbers follow the order in which factories run. A load that never gets that far uses up
        // no number.
        return [this] { return std::make_unique<Logic>(++m_Made, m_Calls); };
    }
    // Starts a load of the asset into the pool, labelled for the journal.
    void Start(int id, const std::string& file, const std::string& label, int priority = 0) {
        StartWith(id, file, label, priority, Counted<CountedLogic>());
    }
    void StartWith(int id, const std::string& file, const std::string& label, int priority, Loader::Factory factory) {
        // UserData holds an int, and Ready must cast to exactly that type because std::any_cast
        // throws on any other. Load 2 carries 20, so "data 20" in the journal shows that the data
        // stayed with its own load.
        m_Loader.Start(id, priority,
                       {.AssetName = Named(file),
                        .MakeLogic = std::move(factory),
                        .Instances = &m_Pool,
                        .NewParent = &m_Root,
                        .Extra = label,
                        .UserData = std::any(id * 10)});
    }

    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Resources{m_Folder.Root()};
    GameObject m_Root{"Root"};
    std::shared_ptr<Calls> m_Calls = std::make_shared<Calls>();
    int m_Made = 0;
    Loader::Pool m_Pool;
    std::vector<Loader::Instance*> m_Ready; // the instances handed out, in order
    // The asset name each ready handler saw, with the capacity of the request's string.
    std::vector<std::pair<std::string, std::size_t>> m_ReadyNames;
    // Runs inside the ready handler when set (a load asked for from there).
    std::function<void()> m_OnReady;
    Loader m_Loader{m_Resources, PrefabParsing::KeepParsed, *this, &PrefabInstanceLoaderTest::Ready,
                    &PrefabInstanceLoaderTest::Failed};

private:
    void Ready(int id, Loader::Request& request, Loader::Instance& instance, bool needsInit, float) {
        m_Calls->push_back("ready " + std::to_string(id) + " " + request.Extra + " logic " +
                           std::to_string(instance.Logic->Number()) + (needsInit ? " new" : " kept") + " data " +
                           std::to_string(std::any_cast<int>(request.UserData)));
        EXPECT_TRUE(instance.InUse);
        m_ReadyNames.push_back({request.AssetName, request.AssetName.capacity()});
        m_Ready.push_back(&instance);
        if (m_OnReady) std::exchange(m_OnReady, nullptr)();
    }
    void Failed(int id, const Loader::Request& request, const std::string& error) {
        m_Calls->push_back("failed " + std::to_string(id) + " " + request.Extra + ": " + error);
    }
};

TEST_F(PrefabInstanceLoaderTest, ALoadCompletesInALaterUpdateWithAFreshInstanceUnderTheNewParent) {
    Start(1, "Plain.prefab", "a");
    EXPECT_TRUE(m_Loader.IsLoading(1));
    EXPECT_TRUE(m_Loader.IsLoadingAsset(Named("Plain.prefab")));
    EXPECT_TRUE(m_Calls->empty());
    // The instance joins the pool at completion, so until the update there is nothing in it to
    // reuse or trim.
    EXPECT_TRUE(m_Pool.empty());

    m_Resources.Update();
    EXPECT_EQ(*m_Calls, (Calls{"ready 1 a logic 1 new data 10"}));
    EXPECT_FALSE(m_Loader.IsLoading(1));
    ASSERT_EQ(m_Pool.size(), 1u);
    const Loader::Instance& instance = *m_Pool[0];
    EXPECT_EQ(instance.AssetName, Named("Plain.prefab"));
    EXPECT_EQ(instance.Object->Name(), "Plain");
    EXPECT_EQ(instance.Object->Parent(), &m_Root);
    // The new instance is in use, so it does not count as free.
    EXPECT_EQ(Loader::FreeCount(m_Pool), 0u);

    // An empty factory stands for a plain logic.
    StartWith(2, "Plain.prefab", "plain", 0, {});
    m_Resources.Update();
    // The number is 0 because the test's factory did not run; m_Made stays at 1.
    EXPECT_EQ(m_Calls->back(), "ready 2 plain logic 0 new data 20");
    // typeid on the dereferenced pointer gives the dynamic type, so a derived logic would fail
    // here.
    EXPECT_EQ(typeid(*m_Pool.back()->Logic), typeid(CountedLogic));
}

TEST_F(PrefabInstanceLoaderTest, AFreeInstanceOfTheAssetIsReusedKeepingItsLogicOnlyWhenTheKindMatches) {
    Start(1, "Plain.prefab", "a");
    m_Resources.Update();
    Loader::Instance* first = m_Ready.back();
    GameObject* object = first->Object;
    m_Loader.MarkFree(*first);
    EXPECT_EQ(Loader::FreeCount(m_Pool), 1u);
    m_Calls->clear();

    // Same kind: the instance keeps its logic and the one just made is dropped. The second load
    // of the asset finds the instance taken, and a load of another asset never takes it.
    Start(2, "Plain.prefab", "same");
    Start(3, "Plain.prefab", "taken");
    Start(4, "Other.prefab", "other asset");
    m_Resources.Update();
    // The factory runs even for load 2, which reuses an instance: logic 2 is made, found to be of
    // the same kind and destroyed before the handler is called. That is why load 3 gets logic 3
    // and load 4 gets logic 4.
    EXPECT_EQ(*m_Calls, (Calls{"destroyed 2", "ready 2 same logic 1 kept data 20", "ready 3 taken logic 3 new data 30",
                               "ready 4 other asset logic 4 new data 40"}));
    // m_Ready[0] came from load 1, so index 1 is the instance given to load 2. The pool holds
    // three: the reused one and the fresh ones of loads 3 and 4.
    EXPECT_EQ(m_Ready[1], first);
    EXPECT_EQ(m_Pool.size(), 3u);

    // Another kind: the object stays, the logic is new, and the old logic lives until the flush.
    m_Calls->clear();
    m_Loader.MarkFree(*first);
    StartWith(5, "Plain.prefab", "kind", 0, Counted<OtherLogic>());
    m_Resources.Update();
    // No "destroyed 1" appears yet although logic 1 has been replaced; it comes only with
    // FlushReleased.
    EXPECT_EQ(*m_Calls, (Calls{"ready 5 kind logic 5 new data 50"}));
    EXPECT_EQ(m_Ready.back(), first);
    EXPECT_EQ(first->Object, object);
    EXPECT_NE(dynamic_cast<OtherLogic*>(first->Logic.get()), nullptr);
    m_Loader.FlushReleased();
    EXPECT_EQ(m_Calls->back(), "destroyed 1");
}

TEST_F(PrefabInstanceLoaderTest, EveryFailureIsReportedOnceWithItsReasonAndLeavesThePoolAlone) {
    // Reason is a fragment looked for in the message, not the whole text. For the missing and the
    // broken file it is just the file name.
    struct Case {
        const char* File;
        Loader::Factory Factory;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {"Missing.prefab", Counted<CountedLogic>(), "Missing.prefab"},
        {"Broken.prefab", Counted<CountedLogic>(), "Broken.prefab"},
        {"Blob.blob", Counted<CountedLogic>(), "is neither a prefab nor a text"},
        {"Plain.prefab", [] { return std::unique_ptr<CountedLogic>(); }, "the logic factory made no logic"},
        {"Empty.none", Counted<CountedLogic>(), "the prefab made no object"},
    };
    for (const Case& c : cases) {
        m_Calls->clear();
        // Every case uses id 7 again, which relies on the failure before it having ended that
        // load.
        StartWith(7, c.File, "x", 0, c.Factory);
        m_Resources.Update();
        std::vector<std::string> failures;
        // A logic that was made and then dropped may add its own "destroyed" line, so only the
        // failure reports are counted.
        std::copy_if(m_Calls->begin(), m_Calls->end(), std::back_inserter(failures),
                     [](const std::string& call) { return call.rfind("failed 7 x: ", 0) == 0; });
        ASSERT_EQ(failures.size(), 1u) << c.File;
        EXPECT_NE(failures[0].find(c.Reason), std::string::npos) << failures[0];
        EXPECT_TRUE(m_Ready.empty()) << c.File;
        EXPECT_TRUE(m_Pool.empty()) << c.File;
        EXPECT_FALSE(m_Loader.IsLoading(7)) << c.File;
    }
}

TEST_F(PrefabInstanceLoaderTest, FailuresAreLoggedOnlyWhenNothingListens) {
    for (const bool listening : {false, true}) {
        EventPool events;
        // A fresh collector and event pool for each round keep the first round's error out of the
        // second round's count.
        TestSupport::LogCollector log;
        std::vector<std::string> delivered;
        if (listening)
            events.Subscribe(ShowEntityFailureEventArgs::EventId(), [&](const void*, const GameEventArgs& e) {
                // The cast relies on the subscription: only events with the id of
                // ShowEntityFailureEventArgs reach this handler.
                delivered.push_back(static_cast<const ShowEntityFailureEventArgs&>(e).ErrorMessage);
            });
        FireLoadFailure<ShowEntityFailureEventArgs>(events, this, "no luck",
                                                    [](ShowEntityFailureEventArgs& e) { e.ErrorMessage = "no luck"; });
        EXPECT_TRUE(delivered.empty()) << "the report is queued";
        events.Update();
        // Without a subscriber the failure would vanish, so it becomes one logged error; with one,
        // the event is delivered and the log stays empty.
        EXPECT_EQ(log.CountAt(LogLevel::Error), listening ? 0u : 1u) << listening;
        EXPECT_EQ(delivered, listening ? std::vector<std::string>{"no luck"} : std::vector<std::string>{}) << listening;
    }
}

TEST_F(PrefabInstanceLoaderTest, ReleasedInstancesLeaveAtOnceAndAreDestroyedAtTheNextFlush) {
    // The priorities are equal, so the loads complete in request order and id, logic number and
    // index in m_Ready run together: id 3 has logic 3 at index 2.
    for (int id : {1, 2, 3, 4}) Start(id, "Plain.prefab", "a");
    m_Resources.Update();
    ASSERT_EQ(m_Pool.size(), 4u);
    m_Calls->clear();

    // Freed in the order 3, 1, 2; 4 stays in use. Trimming to one free keeps the latest freed.
    for (int index : {2, 0, 1}) m_Loader.MarkFree(*m_Ready[static_cast<std::size_t>(index)]);
    // Three are free and one may stay, so the two freed longest ago, 3 and 1, are released.
    // Instance 2 stays free and 4 is untouched.
    m_Loader.TrimFree(m_Pool, 1);
    EXPECT_EQ(m_Pool.size(), 2u);
    EXPECT_EQ(m_Root.ChildCount(), 2u) << "released objects leave the tree at once";
    EXPECT_TRUE(m_Calls->empty()) << "but are destroyed only at the flush";
    m_Loader.FlushReleased();
    EXPECT_EQ(*m_Calls, (Calls{"destroyed 3", "destroyed 1"}));

    m_Calls->clear();
    // Only instance 2 is still free, hence the count of 1; number 4 stays in the pool because it
    // is in use.
    EXPECT_EQ(m_Loader.ReleaseFree(m_Pool), 1u);
    ASSERT_EQ(m_Pool.size(), 1u);
    EXPECT_TRUE(m_Pool[0]->InUse);
    m_Loader.FlushReleased();
    EXPECT_EQ(*m_Calls, (Calls{"destroyed 2"}));
}

// The loader keeps the records of finished and cancelled loads for later ones: a cancelled load
// lets go of its factory and data at once, and a later load carries only what it was given.
TEST_F(PrefabInstanceLoaderTest, ALoadInAReusedRecordCarriesOnlyItsOwnRequest) {
    auto token = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = token;
    m_Loader.Start(1, 0,
                   {.AssetName = Named("Plain.prefab"),
                    .MakeLogic = [this, token] { return std::make_unique<CountedLogic>(++m_Made, m_Calls); },
                    .Instances = &m_Pool,
                    .NewParent = &m_Root,
                    .Extra = "cancelled",
                    .UserData = std::any(token)});
    token.reset();
    ASSERT_TRUE(m_Loader.Cancel(1));
    EXPECT_TRUE(watch.expired()) << "a cancelled load keeps neither its factory nor its data";

    Start(2, "Other.prefab", "second");
    m_Resources.Update();
    EXPECT_EQ(*m_Calls, (Calls{"ready 2 second logic 1 new data 20"}));
    ASSERT_EQ(m_Pool.size(), 1u);
    EXPECT_EQ(m_Pool[0]->AssetName, Named("Other.prefab"));
    EXPECT_EQ(m_Pool[0]->Object->Name(), "Other");

    Start(3, "Plain.prefab", "third", 0);
    EXPECT_EQ(m_Loader.LoadingIds(), (std::vector<int>{3}));
    m_Resources.Update();
    EXPECT_EQ(m_Calls->back(), "ready 3 third logic 2 new data 30");
    EXPECT_FALSE(m_Loader.IsLoading(2));
    EXPECT_FALSE(m_Loader.IsLoading(3));
    EXPECT_FALSE(m_Loader.IsLoadingAsset(Named("Other.prefab")));
}

// A finished load's record goes back with its name's string: the next load under another id
// writes its own name into it (no longer than the one before, no new string is needed), and
// nothing of the longer name before it shows.
TEST_F(PrefabInstanceLoaderTest, AReusedRecordKeepsItsNameStringButCarriesOnlyTheNewName) {
    const std::string longName = "ALongerNameThanAnyOtherAssetOfThisFolderHas.prefab";
    m_Folder.Write(longName, R"({"name":"Long","components":[],"children":[]})");
    Start(1, longName, "long");
    m_Resources.Update();
    ASSERT_EQ(m_ReadyNames.size(), 1u);
    EXPECT_EQ(m_ReadyNames[0].first, Named(longName));

    const std::string plain = Named("Plain.prefab");
    m_Loader.Start(2, 0, std::string_view(plain),
                   {.AssetName = "not read",
                    .MakeLogic = Counted<CountedLogic>(),
                    .Instances = &m_Pool,
                    .NewParent = &m_Root,
                    .Extra = "plain",
                    .UserData = std::any(20)});
    EXPECT_TRUE(m_Loader.IsLoadingAsset(plain));
    EXPECT_FALSE(m_Loader.IsLoadingAsset(Named(longName)));
    m_Resources.Update();
    ASSERT_EQ(m_ReadyNames.size(), 2u);
    EXPECT_EQ(m_ReadyNames[1].first, plain);
    EXPECT_GE(m_ReadyNames[1].second, Named(longName).size()) << "the record's string was not kept";
    EXPECT_EQ(m_Calls->back(), "ready 2 plain logic 2 new data 20");
    EXPECT_EQ(m_Pool.back()->AssetName, plain);
    EXPECT_EQ(m_Pool.back()->Object->Name(), "Plain");
}

// A loader that ends drops its loads from the resource loader; the others' loads go on.
TEST_F(PrefabInstanceLoaderTest, ALoaderThatEndsDropsItsLoadsAndLeavesTheOthers) {
    struct Owner {
        void Ready(int id, Loader::Request&, Loader::Instance&, bool, float) { Calls.push_back("ready " + std::to_string(id)); }
        void Failed(int id, const Loader::Request&, const std::string&) { Calls.push_back("failed " + std::to_string(id)); }
        std::vector<std::string> Calls;
    } owner;
    Loader::Pool pool;
    auto ending = std::make_unique<Loader>(m_Resources, PrefabParsing::KeepParsed, owner, &Owner::Ready, &Owner::Failed);
    for (const int id : {1, 2}) {
        ending->Start(id, 0,
                      {.AssetName = Named(id == 1 ? "Plain.prefab" : "Missing.prefab"),
                       .MakeLogic = Counted<CountedLogic>(),
                       .Instances = &pool,
                       .NewParent = &m_Root,
                       .Extra = "ending",
                       .UserData = std::any(id)});
    }
    Start(3, "Plain.prefab", "stays");
    EXPECT_EQ(m_Resources.PendingCount(), 3u);
    ending.reset();
    EXPECT_EQ(m_Resources.PendingCount(), 1u);

    m_Resources.Update();
    EXPECT_TRUE(owner.Calls.empty());
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(*m_Calls, (Calls{"ready 3 stays logic 1 new data 30"}));
}

TEST_F(PrefabInstanceLoaderTest, LoadsCompleteByPriorityThenRequestOrderAndOnlyTheLatestUnderAnIdCounts) {
    Start(1, "Plain.prefab", "low", 0);
    Start(2, "Plain.prefab", "high", 5);
    Start(3, "Plain.prefab", "cancelled", 0);
    Start(4, "Plain.prefab", "replaced", 0);
    Start(5, "Plain.prefab", "low again", 0);
    EXPECT_TRUE(m_Loader.Cancel(3));
    // The first Cancel removed the load, so there is nothing left under the id.
    EXPECT_FALSE(m_Loader.Cancel(3));
    // Starting id 4 again replaces its earlier load and takes a new place in the queue, behind
    // load 5.
    Start(4, "Other.prefab", "latest", 0);
    // The ids come in ascending order, not request order: 4 stands before 5 although it was
    // started again later.
    EXPECT_EQ(m_Loader.LoadingIds(), (std::vector<int>{1, 2, 4, 5}));
    // A load asked for while a completion is handled waits for the next update.
    m_OnReady = [this] { Start(6, "Plain.prefab", "asked inside", 9); };

    m_Resources.Update();
    // Priority 5 goes first, then the priority 0 loads as they were requested: 1, 5 and the
    // restarted 4. Logic numbers run from 1 to 4 without a gap, so the cancelled and the replaced
    // load never ran their factories.
    EXPECT_EQ(*m_Calls, (Calls{"ready 2 high logic 1 new data 20", "ready 1 low logic 2 new data 10",
                               "ready 5 low again logic 3 new data 50", "ready 4 latest logic 4 new data 40"}));
    // Load 6 was asked for while load 2 completed; even priority 9 did not bring it into the same
    // update.
    EXPECT_EQ(m_Loader.LoadingIds(), (std::vector<int>{6}));
    m_Resources.Update();
    EXPECT_EQ(m_Calls->back(), "ready 6 asked inside logic 5 new data 60");

    // After Shutdown, nothing completes.
    m_Calls->clear();
    Start(7, "Plain.prefab", "late");
    m_Loader.Shutdown();
    EXPECT_FALSE(m_Loader.IsLoading(7));
    m_Resources.Update();
    // An empty journal means neither a ready nor a failed line for load 7, and also that the
    // shutdown destroyed no logic of the instances still in the pool.
    EXPECT_TRUE(m_Calls->empty());
}

} // namespace
} // namespace Vedevuz
