// Tests of the entity manager (show later, reuse, attach and detach, hide cascades, hide-all,
// load failures, updates) and of the routines that entity and form logic run.
#include "framework/entity/EntityEvents.h"
#include "framework/entity/EntityManager.h"
#include "framework/Framework.h"
#include "framework/ui/UIFormEvents.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Calls = std::vector<std::string>;

// The pointer form of any_cast returns null on another type instead of throwing. User data that is
// empty or not an int is therefore written as "-" in the journal.
std::string IntOf(const std::any& userData) {
    if (const int* value = std::any_cast<int>(&userData)) return std::to_string(*value);
    return "-";
}

// Writes every hook call as "<Hook> <id> ..." into a shared journal.
class RecordingLogic : public EntityLogic {
public:
    // Each logic holds its own share of the journal, so hooks that run late, such as the hides
    // when the manager is destroyed, still have somewhere to write.
    explicit RecordingLogic(std::shared_ptr<Calls> calls) : m_Calls(std::move(calls)) {}

    void OnInit(const std::any& userData) override { Note("Init", IntOf(userData)); }
    void OnShow(const std::any& userData) override { Note("Show", IntOf(userData)); }
    void OnHide(bool isShutdown, const std::any& userData) override {
        Note("Hide", IntOf(userData) + (isShutdown ? " shutdown" : ""));
    }
    void OnAttached(EntityLogic& child, GameObject& parentTransform, const std::any& userData) override {
        // The child's object is already under parentTransform when the hook runs.
        const bool moved = child.Object().Parent() == &parentTransform;
        // Checks the order of steps inside an attach: the object must be moved before the parent's
        // hook runs. A full entry reads "Attached -1 -2 at Inner moved 9": parent id, child id,
        // place, result of the check and user data.
        Note("Attached", std::to_string(child.Id()) + " at " + parentTransform.Name() + (moved ? " moved" : " not-moved") +
                             " " + IntOf(userData));
    }
    void OnDetached(EntityLogic& child, const std::any&) override { Note("Detached", std::to_string(child.Id())); }
    void OnAttachTo(EntityLogic& parent, GameObject& parentTransform, const std::any&) override {
        Note("AttachTo", std::to_string(parent.Id()) + " at " + parentTransform.Name());
    }
    void OnDetachFrom(EntityLogic& parent, const std::any&) override { Note("DetachFrom", std::to_string(parent.Id())); }
    // Updates are counted and not written to the journal; otherwise the exact journal comparisons
    // would depend on how many frames a test runs.
    void OnUpdate(float elapseSeconds, float) override {
        ++Updates;
        LastElapse = elapseSeconds;
    }
    void OnFixedUpdate(float fixedDeltaTime) override {
        ++FixedUpdates;
        LastFixed = fixedDeltaTime;
    }

    int Updates = 0;
    int FixedUpdates = 0;
    float LastElapse = 0.0f;
    float LastFixed = 0.0f;

protected:
    // The id is read at the moment of the call. An instance made ahead has no entity yet and
    // writes 0, and a reused instance writes the id of its current entity.
    void Note(const std::string& hook, const std::string& detail) {
        m_Calls->push_back(hook + " " + std::to_string(Id()) + " " + detail);
    }
    std::shared_ptr<Calls> m_Calls;
};

// Behaves exactly like RecordingLogic and differs in its type alone, for tests of which logic type
// an instance holds. A cast to RecordingLogic also succeeds on it, so those tests must cast to
// OtherLogic.
class OtherLogic : public RecordingLogic {
public:
    using RecordingLogic::RecordingLogic;
};

// Attaches itself in its show to the entity whose id is its user data, at "Slot".
class SelfAttaching : public RecordingLogic {
public:
    SelfAttaching(std::shared_ptr<Calls> calls, EntityManager& manager) : RecordingLogic(std::move(calls)), m_Manager(manager) {}
    // The base hook comes first so that "Show" stands in the journal before the attach entries.
    // The value form of any_cast throws on another type, so the user data must be an int holding
    // the parent's id.
    void OnShow(const std::any& userData) override {
        RecordingLogic::OnShow(userData);
        m_Manager.AttachEntity(Id(), std::any_cast<int>(userData), "Slot");
    }

private:
    EntityManager& m_Manager;
};

class EntityManagerTest : public ::testing::Test {
protected:
    // Groups must be added before anything is shown in them, because ShowEntity refuses an unknown
    // group.
    EntityManagerTest() {
        m_Entities.AddEntityGroup("Conveyor");
        m_Entities.AddEntityGroup("Item");
        m_Plain = WritePrefab("Plain", R"({"name":"Plain","components":[],"children":[]})");
        // "Slot/Inner" gives attach paths of one and two levels, and "Hidden" is an inactive child
        // for checking that paths skip inactive objects.
        m_Holder = WritePrefab("Holder", R"({"name":"Holder","components":[],"children":[
            {"name":"Slot","components":[],"children":[{"name":"Inner","components":[],"children":[]}]},
            {"name":"Hidden","active":false,"components":[],"children":[]}]})");
    }

    // The folder takes a path relative to its root, while the manager and the loader use the asset
    // name with "Assets/Game/" in front; the returned name is the one to pass on. Writing a name
    // again replaces the file, which some tests use to see whether it is read a second time.
    std::string WritePrefab(const std::string& name, const std::string& json) {
        m_Folder.Write("Entities/" + name + ".prefab", json);
        return "Assets/Game/Entities/" + name + ".prefab";
    }
    EntityLogicFactory Recording() {
        // Captures the journal pointer by value and not the fixture, so the factory stays valid
        // for as long as the manager keeps it.
        return [calls = m_Calls] { return std::make_unique<RecordingLogic>(calls); };
    }
    // Loads finish first, then entities update, then queued events go out. An entity whose load
    // ends in this frame therefore already gets its first OnUpdate here, and its show event
    // arrives in the same frame.
    void Frame(float elapse = 0.02f) {
        m_Loader.Update();
        m_Entities.Update(elapse, elapse);
        m_Events.Update();
    }
    // The user data is always an int here, so a journal entry ending in 0 comes from this default,
    // while "-" means the show was asked for without an int.
    bool Show(int id, const std::string& asset, const std::string& group = "Conveyor", int userData = 0) {
        return m_Entities.ShowEntity(id, Recording(), asset, group, 0, userData);
    }
    // Gives null both for an id that is not shown and for a logic of an unrelated type, so tests
    // check it before use.
    RecordingLogic* Get(int id) { return dynamic_cast<RecordingLogic*>(m_Entities.GetEntity(id)); }
    // The group must exist, since the pointer is dereferenced without a check.
    GameObject& GroupObject(const std::string& group) { return *m_Entities.GetEntityGroupObject(group); }

    // The manager takes the loader, the event pool and the root, so these are declared before it
    // and destroyed after it.
    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    EventPool m_Events;
    GameObject m_Root{"Root"};
    EntityManager m_Entities{m_Loader, m_Events, m_Root};
    // Destroyed before the manager, because members go in reverse order. Entities still shown at
    // that point write their hide entries through their own shares of the journal.
    std::shared_ptr<Calls> m_Calls = std::make_shared<Calls>();
    TestSupport::LoadEventRecorder<ShowEntitySuccessEventArgs> m_Shown{m_Events};
    TestSupport::LoadEventRecorder<ShowEntityFailureEventArgs> m_Failed{m_Events};
    TestSupport::LoadEventRecorder<HideEntityCompleteEventArgs> m_Hidden{m_Events};
    std::string m_Plain;
    std::string m_Holder;
};

TEST_F(EntityManagerTest, ShowsInALaterUpdateWithInitThenShowAndReportsTheUserData) {
    struct Record {
        int Value;
    };
    auto record = std::make_shared<Record>(Record{7});
    // Watches the lifetime without extending it, so expired() tells whether the manager holds the
    // only remaining share.
    std::weak_ptr<Record> watch = record;
    ASSERT_TRUE(m_Entities.ShowEntity(-1, Recording(), m_Plain, "Conveyor", 90, record));
    record.reset(); // the manager keeps the user data alive until the entity is shown

    // While loading, the id is known to IsLoadingEntity alone; lookups of shown entities don't
    // find it and no hook has run.
    EXPECT_EQ(m_Entities.GetEntity(-1), nullptr);
    EXPECT_FALSE(m_Entities.HasEntity(-1));
    EXPECT_TRUE(m_Entities.IsLoadingEntity(-1));
    EXPECT_TRUE(m_Calls->empty());
    EXPECT_FALSE(watch.expired());

    Frame();
    RecordingLogic* logic = Get(-1);
    ASSERT_NE(logic, nullptr);
    // Both hooks write "-" because the user data is a shared_ptr and not an int.
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 -", "Show -1 -"}));
    EXPECT_TRUE(m_Entities.HasEntity(-1));
    EXPECT_FALSE(m_Entities.IsLoadingEntity(-1));
    EXPECT_TRUE(logic->IsAvailable());
    EXPECT_TRUE(logic->Visible());
    EXPECT_EQ(logic->EntityAssetName(), m_Plain);
    EXPECT_EQ(logic->EntityGroupName(), "Conveyor");
    EXPECT_EQ(logic->Object().Name(), "Plain");
    // The instance sits under its group's object, which in turn sits under the manager's instance
    // root.
    EXPECT_EQ(logic->Object().Parent(), &GroupObject("Conveyor"));
    EXPECT_EQ(GroupObject("Conveyor").Parent(), &m_Entities.InstanceRoot());

    ASSERT_EQ(m_Shown.Records().size(), 1u);
    const ShowEntitySuccessEventArgs& e = m_Shown.Records()[0];
    EXPECT_EQ(e.Entity, logic);
    EXPECT_EQ(e.EntityId, -1);
    EXPECT_EQ(e.EntityAssetName, m_Plain);
    EXPECT_EQ(e.EntityGroupName, "Conveyor");
    // The cast succeeds only for the exact stored type, so the event must carry the shared_ptr
    // itself and not a copy of the record.
    const auto* carried = std::any_cast<std::shared_ptr<Record>>(&e.UserData);
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ((*carried)->Value, 7);
    EXPECT_EQ(m_Shown.Senders()[0], &m_Entities);
}

TEST_F(EntityManagerTest, AShowAskedForInsideAHookWaitsForTheNextUpdate) {
    // Asks for another entity from inside its own OnShow, which runs while the loader is finishing
    // the load of -1.
    class Spawner : public RecordingLogic {
    public:
        Spawner(std::shared_ptr<Calls> calls, EntityManager& manager, std::string asset)
            : RecordingLogic(std::move(calls)), m_Manager(manager), m_Asset(std::move(asset)) {}
        void OnShow(const std::any& userData) override {
            RecordingLogic::OnShow(userData);
            // The empty factory is accepted: -2 still becomes an entity that GetEntity finds.
            m_Manager.ShowEntity(-2, {}, m_Asset, "Item", 0);
        }

    private:
        EntityManager& m_Manager;
        std::string m_Asset;
    };
    m_Entities.ShowEntity(-1, [this] { return std::make_unique<Spawner>(m_Calls, m_Entities, m_Plain); }, m_Plain,
                          "Conveyor", 0);
    Frame();
    ASSERT_NE(m_Entities.GetEntity(-1), nullptr);
    // The request made during the loader's update is not completed by that same update, so a chain
    // of shows can't run on without end within one frame.
    EXPECT_EQ(m_Entities.GetEntity(-2), nullptr);
    EXPECT_TRUE(m_Entities.IsLoadingEntity(-2));
    Frame();
    EXPECT_NE(m_Entities.GetEntity(-2), nullptr);
}

TEST_F(EntityManagerTest, HiddenInstancesAreReusedWithinTheirGroupAndInitRunsOncePerInstance) {
    Show(-1, m_Plain, "Conveyor", 1);
    Frame();
    RecordingLogic* first = Get(-1);
    ASSERT_NE(first, nullptr);
    // The address is kept for comparison; it stays valid after the hide because the instance goes
    // to the group's free ones and is not destroyed.
    GameObject* firstObject = &first->Object();

    m_Entities.HideEntity(-1, 5);
    // Hiding takes effect at once, unlike showing: the id is gone, the object is inactive, and it
    // stays under its group's object.
    EXPECT_EQ(m_Entities.GetEntity(-1), nullptr);
    EXPECT_FALSE(first->IsAvailable());
    EXPECT_FALSE(firstObject->ActiveSelf());
    EXPECT_EQ(firstObject->Parent(), &GroupObject("Conveyor"));
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("Conveyor"), 1u);

    Show(-2, m_Plain, "Conveyor", 2); // reuses the hidden instance
    Show(-3, m_Plain, "Conveyor", 3); // needs a new one
    Show(-4, m_Plain, "Item", 4);     // another group never takes it
    Frame();
    EXPECT_EQ(Get(-2), first);
    EXPECT_EQ(&Get(-2)->Object(), firstObject);
    EXPECT_TRUE(firstObject->ActiveSelf());
    EXPECT_NE(Get(-3), first);
    EXPECT_EQ(Get(-4)->Object().Parent(), &GroupObject("Item"));
    // Entity -2 has no Init because its logic already had one as -1. An Init receives the user
    // data of the show that created the instance, such as 3 for -3.
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 1", "Show -1 1", "Hide -1 5", "Show -2 2", "Init -3 3", "Show -3 3",
                               "Init -4 4", "Show -4 4"}));
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("Conveyor"), 0u);
    // The hide event was queued by HideEntity and delivered by the Frame after it.
    ASSERT_EQ(m_Hidden.Records().size(), 1u);
    EXPECT_EQ(m_Hidden.Records()[0].EntityId, -1);
    EXPECT_EQ(IntOf(m_Hidden.Records()[0].UserData), "5");
}

TEST_F(EntityManagerTest, NewInstancesFollowThePrefabTheLoaderHandsOutUntilItIsUnloaded) {
    ASSERT_TRUE(Show(-1, m_Plain));
    Frame();
    // The file changes on disk while the loader still holds the old text, so the name of the next
    // instance tells which of the two was used.
    WritePrefab("Plain", R"({"name":"Changed","components":[],"children":[]})");
    ASSERT_TRUE(Show(-2, m_Plain)); // -1 is still shown: a new instance is made
    Frame();
    ASSERT_NE(Get(-2), nullptr);
    EXPECT_EQ(Get(-2)->Object().Name(), "Plain") << "the loader keeps the text it read first";
    EXPECT_NE(&Get(-2)->Object(), &Get(-1)->Object());

    // Unloading makes the loader read the file again. The manager must drop its parsed prefab
    // along with the text, or -3 would still be called "Plain".
    ASSERT_TRUE(m_Loader.UnloadAsset(m_Plain));
    ASSERT_TRUE(Show(-3, m_Plain));
    Frame();
    ASSERT_NE(Get(-3), nullptr);
    EXPECT_EQ(Get(-3)->Object().Name(), "Changed") << "no parse outlives the asset it was made from";

    WritePrefab("Plain", "{ not json");
    // With the text unloaded, the broken file is read and parsed anew, and the show ends in a
    // failure event instead of falling back on the earlier good prefab.
    m_Loader.UnloadAsset(m_Plain);
    ASSERT_TRUE(Show(-4, m_Plain));
    Frame();
    EXPECT_EQ(Get(-4), nullptr);
    ASSERT_EQ(m_Failed.Records().size(), 1u);
    EXPECT_NE(m_Failed.Records()[0].ErrorMessage.find("Plain.prefab"), std::string::npos) << m_Failed.Records()[0].ErrorMessage;
}

TEST_F(EntityManagerTest, APreloadParsesWithoutShowingAndTheFirstShowReadsNothing) {
    Calls read;
    // The reader gets the parsed prefab when the preload finishes. Child(1) is the inactive
    // "Hidden" object, so its name in the result shows that inactive parts are in the template.
    m_Entities.PreloadEntityAsset(m_Holder, 0, [&read](const PrefabAsset& prefab) {
        const GameObject* tree = prefab.Template();
        read.push_back(prefab.AssetName() + " " + (tree != nullptr ? tree->Name() + " " + tree->Child(1).Name() : "-"));
    });
    m_Entities.PreloadEntityAsset(m_Plain, 0);
    EXPECT_FALSE(m_Entities.HasParsedEntityAsset(m_Plain)) << "a preload completes in a later update, as every load";
    EXPECT_TRUE(read.empty());
    Frame();
    EXPECT_TRUE(m_Entities.HasParsedEntityAsset(m_Plain));
    EXPECT_TRUE(m_Entities.HasParsedEntityAsset(m_Holder));
    EXPECT_EQ(read, (Calls{m_Holder + " Holder Hidden"})) << "the reader sees the template, inactive parts included";
    EXPECT_EQ(GroupObject("Conveyor").ChildCount(), 0u) << "a preload makes no instance";
    EXPECT_EQ(m_Entities.EntityCount(), 0u);
    EXPECT_TRUE(m_Calls->empty());
    EXPECT_TRUE(m_Shown.Records().empty());
    EXPECT_TRUE(m_Failed.Records().empty());

    // A changed file shows that the show took what the preload read.
    WritePrefab("Plain", R"({"name":"Changed","components":[],"children":[]})");
    ASSERT_TRUE(Show(-1, m_Plain));
    Frame();
    ASSERT_NE(Get(-1), nullptr);
    // Had the show read the file again, the object would be called "Changed".
    EXPECT_EQ(Get(-1)->Object().Name(), "Plain");
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 0", "Show -1 0"}));

    // Once the loader forgets the text, the preloaded prefab is not given for the new one.
    ASSERT_TRUE(m_Loader.UnloadAsset(m_Plain));
    // The second preload of the same asset has to read again, because the unload made the first
    // parse outdated. A check for an existing parse alone would leave -2 with the old name.
    m_Entities.PreloadEntityAsset(m_Plain, 0);
    Frame();
    ASSERT_TRUE(Show(-2, m_Plain));
    Frame();
    ASSERT_NE(Get(-2), nullptr);
    EXPECT_EQ(Get(-2)->Object().Name(), "Changed");
}

TEST_F(EntityManagerTest, AFailedPreloadIsLoggedNamingTheAssetAndChangesNothingElse) {
    const std::string broken = WritePrefab("Broken", R"({"name":)");
    const std::string missing = "Assets/Game/Entities/Missing.prefab";
    // Collects log messages from here to the end of the test, so the later count of two also
    // covers the steps after the preloads.
    TestSupport::LogCollector log;
    m_Entities.PreloadEntityAsset(missing, 0);
    m_Entities.PreloadEntityAsset(broken, 0);
    Frame();
    // One error per failed preload, in the order of the requests. The failure event is kept for
    // entities, and there is none here.
    ASSERT_EQ(log.CountAt(LogLevel::Error), 2u);
    EXPECT_NE(log.Messages[0].second.find(missing), std::string::npos) << log.Messages[0].second;
    EXPECT_NE(log.Messages[1].second.find(broken), std::string::npos) << log.Messages[1].second;
    EXPECT_FALSE(m_Entities.HasParsedEntityAsset(missing));
    EXPECT_FALSE(m_Entities.HasParsedEntityAsset(broken));
    EXPECT_TRUE(m_Failed.Records().empty()) << "no entity failed to show";

    // The asset's show loads it as before once it is there.
    WritePrefab("Missing", R"({"name":"Found","components":[],"children":[]})");
    // The earlier failure is not remembered: the asset is loaded again now that its file exists.
    ASSERT_TRUE(Show(-1, missing));
    Frame();
    ASSERT_NE(Get(-1), nullptr);
    EXPECT_EQ(Get(-1)->Object().Name(), "Found");

    // A manager gone before its preload completes is not called back.
    {
        EntityManager gone{m_Loader, m_Events, m_Root};
        gone.PreloadEntityAsset(m_Plain, 0);
    }
    // The preload finishes in the loader after its manager was destroyed, and the error count
    // stays at two.
    m_Loader.Update();
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2u);
}

// Instances made ahead wait outside the tree, initialised with no user data; a show that would
// make a new instance takes one (typed or not), its object going to the end of the group's
// children, and shows no longer make instances until they are used up.
TEST_F(EntityManagerTest, InstancesMadeAheadAreTakenWhereANewOneWouldBeMadeInOrder) {
    ASSERT_TRUE(Show(-1, m_Plain));
    Frame();
    // The number is the total the group should have, not how many to add: with -1 already shown,
    // three means two more.
    ASSERT_TRUE(m_Entities.ReserveEntityInstances(m_Plain, "Conveyor", 3, Recording(), 0));
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Conveyor"), 0u) << "made in a later update";
    Frame();
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Conveyor"), 2u) << "the shown instance counts among the three";
    EXPECT_EQ(GroupObject("Conveyor").ChildCount(), 1u) << "spares are outside the tree";
    // The spares were initialised with id 0 and no user data, because no entity uses them yet.
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 0", "Show -1 0", "Init 0 -", "Init 0 -"}));
    m_Calls->clear();

    // A different asset in the group is made as before.
    ASSERT_TRUE(Show(-2, m_Holder));
    // Entities -3 and -4 use up the two spares, one through an untyped show and one through a
    // typed show; -5 finds none left and gets a new instance.
    ASSERT_TRUE(Show(-3, m_Plain, "Conveyor", 3));
    ASSERT_TRUE(m_Entities.ShowEntity(-4, Recording(), typeid(RecordingLogic), m_Plain, "Conveyor", 0, 4));
    ASSERT_TRUE(Show(-5, m_Plain, "Conveyor", 5));
    Frame();
    EXPECT_EQ(*m_Calls, (Calls{"Init -2 0", "Show -2 0", "Show -3 3", "Show -4 4", "Init -5 5", "Show -5 5"}))
        << "the spares' logic was initialised when they were made; the third show makes one";
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Conveyor"), 0u);
    const GameObject& group = GroupObject("Conveyor");
    ASSERT_EQ(group.ChildCount(), 5u);
    // Ids run from -1 down while child indexes run from 0 up, so child i belongs to entity -1 - i.
    // A spare must therefore join at the end of the children when it is taken, not when it was
    // made.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(&group.Child(static_cast<std::size_t>(i)), &Get(-1 - i)->Object()) << i;

    // Asking again counts what the group has: nothing is missing, nothing is made.
    ASSERT_TRUE(m_Entities.ReserveEntityInstances(m_Plain, "Conveyor", 4, Recording(), 0));
    Frame();
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Conveyor"), 0u);
}

TEST_F(EntityManagerTest, SparesKeepTheirLogicTypeAndGoWithTheUnusedInstancesOrTheirFailureIsLogged) {
    TestSupport::LogCollector log;
    // An unknown group is refused at once with false and an error, while the bad asset below is
    // accepted and fails when its load ends. That gives the two errors counted after the frame.
    EXPECT_FALSE(m_Entities.ReserveEntityInstances(m_Plain, "Nowhere", 1, Recording(), 0));
    const std::string missing = "Assets/Game/Entities/Missing.prefab";
    EXPECT_TRUE(m_Entities.ReserveEntityInstances(missing, "Item", 2, Recording(), 0));
    ASSERT_TRUE(m_Entities.ReserveEntityInstances(m_Plain, "Item", 2, Recording(), 0));
    Frame();
    ASSERT_EQ(log.CountAt(LogLevel::Error), 2u);
    EXPECT_NE(log.Messages[0].second.find("Nowhere"), std::string::npos) << log.Messages[0].second;
    EXPECT_NE(log.Messages[1].second.find(missing), std::string::npos) << log.Messages[1].second;
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Item"), 2u);

    // A show with another logic type makes its own instance; the spares wait.
    ASSERT_TRUE(m_Entities.ShowEntity(-1, [calls = m_Calls] { return std::make_unique<OtherLogic>(calls); }, m_Plain,
                                      "Item", 0));
    Frame();
    ASSERT_NE(dynamic_cast<OtherLogic*>(m_Entities.GetEntity(-1)), nullptr);
    // The count is unchanged, so the spares with RecordingLogic were not given a new logic to
    // serve this show.
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Item"), 2u);

    // Spares count as unused instances, so both are destroyed and included in the returned number.
    EXPECT_EQ(m_Entities.ReleaseUnusedInstances(), 2u);
    EXPECT_EQ(m_Entities.GetSpareInstanceCount("Item"), 0u);
    ASSERT_TRUE(Show(-2, m_Plain, "Item", 2));
    Frame();
    EXPECT_EQ(m_Calls->back(), "Show -2 2");
    // The entry before the last is an Init that carries this show's user data, which a spare would
    // not have written.
    EXPECT_EQ((*m_Calls)[m_Calls->size() - 2], "Init -2 2") << "made anew once the spares went";
}

TEST_F(EntityManagerTest, AGroupKeepsTheInstancesMadeAheadForItBeyondItsCapacity) {
    // Capacity 1 would normally keep a single hidden instance in this group.
    ASSERT_TRUE(m_Entities.AddEntityGroup("Small", {.InstanceCapacity = 1}));
    ASSERT_TRUE(m_Entities.ReserveEntityInstances(m_Plain, "Small", 3, Recording(), 0));
    Frame();
    for (int id = -1; id >= -3; --id) ASSERT_TRUE(Show(id, m_Plain, "Small"));
    Frame();
    for (int id = -1; id >= -3; --id) m_Entities.HideEntity(id);
    // All three hidden instances are kept, since the reservation of three raises the limit above
    // the capacity.
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("Small"), 3u);

    // Past what was made ahead the capacity holds as before.
    for (int id = -4; id >= -7; --id) ASSERT_TRUE(Show(id, m_Plain, "Small"));
    Frame();
    for (int id = -4; id >= -7; --id) m_Entities.HideEntity(id);
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("Small"), 3u);
}

TEST_F(EntityManagerTest, AReusedInstanceWithAnotherLogicKindGetsAFreshLogicAndItsInit) {
    Show(-1, m_Plain);
    Frame();
    // The object is kept for comparison because the logic on it is about to be replaced.
    GameObject* object = &m_Entities.GetEntity(-1)->Object();
    m_Entities.HideEntity(-1);
    m_Entities.ShowEntity(-2, [calls = m_Calls] { return std::make_unique<OtherLogic>(calls); }, m_Plain, "Conveyor", 0);
    Frame();
    EntityLogic* second = m_Entities.GetEntity(-2);
    ASSERT_NE(dynamic_cast<OtherLogic*>(second), nullptr);
    // The game object is reused although its logic is not: the two are pooled together, but the
    // logic can be swapped.
    EXPECT_EQ(&second->Object(), object);
    EXPECT_EQ(m_Calls->back(), "Show -2 -");
    // The fresh logic needs its Init, even though the instance itself is not new.
    EXPECT_EQ((*m_Calls)[m_Calls->size() - 2], "Init -2 -");
}

// A show that names its logic's type reuses a hidden instance whose logic has that type without
// calling the factory (the reused logic keeps no init); among hidden instances of other types it
// falls back to the factory, the fresh logic and its init, as an untyped show does.
TEST_F(EntityManagerTest, AShowNamingTheLogicTypeReusesThatLogicWithoutCallingTheFactory) {
    // Counts factory calls in both lambdas, which shows whether a show made a logic or did
    // without.
    int made = 0;
    // The return type is spelled out as the base pointer, so that both lambdas have the same
    // signature although they make different logic types.
    auto counting = [&made, calls = m_Calls]() -> std::unique_ptr<EntityLogic> {
        ++made;
        return std::make_unique<RecordingLogic>(calls);
    };
    auto other = [&made, calls = m_Calls]() -> std::unique_ptr<EntityLogic> {
        ++made;
        return std::make_unique<OtherLogic>(calls);
    };
    ASSERT_TRUE(m_Entities.ShowEntity(-1, counting, typeid(RecordingLogic), m_Plain, "Conveyor", 0, 1));
    ASSERT_TRUE(m_Entities.ShowEntity(-2, other, typeid(OtherLogic), m_Plain, "Conveyor", 0, 2));
    Frame();
    EXPECT_EQ(made, 2);
    EntityLogic* recording = m_Entities.GetEntity(-1);
    EntityLogic* otherLogic = m_Entities.GetEntity(-2);
    ASSERT_NE(recording, nullptr);
    ASSERT_NE(otherLogic, nullptr);
    GameObject* recordingObject = &recording->Object();
    // Hidden in this order, the instance with OtherLogic is not the one hidden last. Taking simply
    // the newest free instance would pick the wrong type.
    m_Entities.HideEntity(-2);
    m_Entities.HideEntity(-1);

    // Both are free; the typed show takes the one of its type, wherever it stands in the pool.
    ASSERT_TRUE(m_Entities.ShowEntity(-3, other, typeid(OtherLogic), m_Plain, "Conveyor", 0, 3));
    Frame();
    EXPECT_EQ(made, 2) << "the reused logic is the hidden one: no logic made to compare with";
    EXPECT_EQ(m_Entities.GetEntity(-3), otherLogic);
    // The same logic object now answers to the new id.
    EXPECT_EQ(m_Entities.GetEntity(-3)->Id(), -3);
    EXPECT_EQ(m_Calls->back(), "Show -3 3") << "the reused logic gets the new user data, and no init";

    // Only a free instance of another type is left: the factory makes a fresh logic with its init.
    ASSERT_TRUE(m_Entities.ShowEntity(-4, other, typeid(OtherLogic), m_Plain, "Conveyor", 0, 4));
    Frame();
    // One more factory call than before: the remaining free instance holds a RecordingLogic, which
    // doesn't match the type asked for.
    EXPECT_EQ(made, 3);
    ASSERT_NE(dynamic_cast<OtherLogic*>(m_Entities.GetEntity(-4)), nullptr);
    EXPECT_EQ(&m_Entities.GetEntity(-4)->Object(), recordingObject) << "the other free instance is taken";
    EXPECT_EQ((*m_Calls)[m_Calls->size() - 2], "Init -4 4");
    EXPECT_EQ(m_Calls->back(), "Show -4 4");
}

TEST_F(EntityManagerTest, AttachMovesTheChildUnderTheChildPathAndCallsParentThenChild) {
    Show(-1, m_Holder);
    Show(-2, m_Plain, "Item");
    Frame();
    // Drops the entries of the shows, so the comparison below covers the attach alone.
    m_Calls->clear();
    RecordingLogic* parent = Get(-1);
    RecordingLogic* child = Get(-2);

    ASSERT_TRUE(m_Entities.AttachEntity(-2, -1, "Slot/Inner", 9));
    // The parent hears of the attach before the child does. The 9 is the attach's own user data,
    // not that of a show.
    EXPECT_EQ(*m_Calls, (Calls{"Attached -1 -2 at Inner moved 9", "AttachTo -2 -1 at Inner"}));
    EXPECT_EQ(child->Object().Parent(), parent->Object().Find("Slot/Inner"));
    EXPECT_EQ(m_Entities.GetParentEntity(-2), parent);
    EXPECT_EQ(m_Entities.GetChildEntities(-1), (std::vector<EntityLogic*>{child}));

    m_Calls->clear();
    ASSERT_TRUE(m_Entities.DetachEntity(-2));
    EXPECT_EQ(*m_Calls, (Calls{"Detached -1 -2", "DetachFrom -2 -1"}));
    // A detached child goes back to the object of its own group, "Item", and not to the parent's
    // group, "Conveyor".
    EXPECT_EQ(child->Object().Parent(), &GroupObject("Item"));
    EXPECT_EQ(m_Entities.GetParentEntity(-2), nullptr);
    EXPECT_TRUE(m_Entities.GetChildEntities(-1).empty());
    // With no parent left there is nothing to undo, so the result is false.
    EXPECT_FALSE(m_Entities.DetachEntity(-2)); // not attached any more
}

// The manager keeps the records of hidden entities for the next ones it shows: a record must
// come back as a new one, without the hidden entity's parent, children or hiding state.
TEST_F(EntityManagerTest, EntitiesShownAfterOthersWereHiddenStartWithNoParentChildrenOrHidingState) {
    Show(-1, m_Holder);
    Show(-2, m_Plain, "Item");
    Frame();
    ASSERT_TRUE(m_Entities.AttachEntity(-2, -1, "Slot"));
    m_Entities.HideEntity(-1); // hides the attached -2 first
    ASSERT_EQ(m_Entities.EntityCount(), 0u);

    // Two rounds, so that the second one works with records left by the first as well as by the
    // pair hidden before the loop.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Round 0 uses the ids -10, -11 and -20, round 1 uses -12, -13 and -21. No id repeats, so
        // an old link can't be mistaken for a new one.
        const int parentId = -10 - 2 * round;
        const int childId = parentId - 1;
        const int loneId = -20 - round;
        Show(parentId, m_Holder);
        Show(loneId, m_Plain, "Item");
        Frame();
        for (int id : {parentId, loneId}) {
            // ASSERT is needed here because the later checks would otherwise run on entities that
            // were not shown.
            ASSERT_NE(Get(id), nullptr) << id;
            EXPECT_EQ(m_Entities.GetParentEntity(id), nullptr) << id;
            EXPECT_TRUE(m_Entities.GetChildEntities(id).empty()) << id;
        }
        // A record still marked as hiding would refuse the attach the child asks for in its show.
        m_Entities.ShowEntity(childId, [this] { return std::make_unique<SelfAttaching>(m_Calls, m_Entities); }, m_Plain,
                              "Item", 0, parentId);
        Frame();
        ASSERT_NE(Get(childId), nullptr);
        EXPECT_TRUE(m_Entities.GetChildEntities(childId).empty());
        // Exactly one child is expected; a leftover from a hidden entity would make the list
        // longer.
        EXPECT_EQ(m_Entities.GetChildEntities(parentId), (std::vector<EntityLogic*>{Get(childId)}));
        EXPECT_EQ(m_Entities.GetParentEntity(childId), Get(parentId));

        // Hiding the parent takes its child along and leaves the other entity shown.
        m_Entities.HideEntity(parentId);
        EXPECT_FALSE(m_Entities.HasEntity(parentId));
        EXPECT_FALSE(m_Entities.HasEntity(childId));
        ASSERT_TRUE(m_Entities.HasEntity(loneId));
        m_Entities.HideEntity(loneId);
        EXPECT_EQ(m_Entities.EntityCount(), 0u);
    }
}

TEST_F(EntityManagerTest, AttachFallsBackToTheParentRootForAnEmptyOrUnknownPath) {
    Show(-1, m_Holder);
    Show(-2, m_Plain);
    Show(-3, m_Plain);
    Frame();
    TestSupport::LogCollector log;
    // No path means the parent's own object on purpose, so it gives no warning, unlike a path that
    // isn't found.
    ASSERT_TRUE(m_Entities.AttachEntity(-2, -1));
    EXPECT_EQ(Get(-2)->Object().Parent(), &Get(-1)->Object());
    EXPECT_EQ(log.CountAt(LogLevel::Warning), 0u);

    // Paths look at active objects only: "Hidden" exists but is inactive.
    for (const char* path : {"Slot/Missing", "Hidden"}) {
        // Lets each path start from an unattached child. In the first pass -3 has no parent yet,
        // and the returned false is ignored.
        m_Entities.DetachEntity(-3);
        ASSERT_TRUE(m_Entities.AttachEntity(-3, -1, path)) << path;
        EXPECT_EQ(Get(-3)->Object().Parent(), &Get(-1)->Object()) << path;
    }
    // One warning for each of the two paths. The attach still succeeds, so a wrong path shows up
    // only in the log and in the child's place.
    ASSERT_EQ(log.CountAt(LogLevel::Warning), 2u);
    EXPECT_NE(log.Messages[0].second.find("Slot/Missing"), std::string::npos);
}

TEST_F(EntityManagerTest, AttachingToAnotherParentDetachesFromTheOldOneFirst) {
    Show(-1, m_Holder);
    Show(-2, m_Holder);
    Show(-3, m_Plain);
    Frame();
    m_Entities.AttachEntity(-3, -1, "Slot");
    m_Calls->clear();
    ASSERT_TRUE(m_Entities.AttachEntity(-3, -2, "Slot"));
    // The old link is undone completely, with both of its hooks, before the new parent hears of
    // the child. At no point do two parents list the same child.
    EXPECT_EQ(*m_Calls, (Calls{"Detached -1 -3", "DetachFrom -3 -1", "Attached -2 -3 at Slot moved -", "AttachTo -3 -2 at Slot"}));
    EXPECT_EQ(Get(-3)->Object().Parent(), Get(-2)->Object().Find("Slot"));
    EXPECT_TRUE(m_Entities.GetChildEntities(-1).empty());
}

TEST_F(EntityManagerTest, AttachRefusesItselfEntitiesNotShownAndCycles) {
    Show(-1, m_Holder);
    Show(-2, m_Holder);
    Frame();
    // No frame follows, so -3 stays in the loading state for all the cases.
    Show(-3, m_Plain); // still loading
    // Sets up the cycle cases: -2 is a child of -1, so putting -1 under -2 would close a loop.
    ASSERT_TRUE(m_Entities.AttachEntity(-2, -1, "Slot"));
    m_Calls->clear();
    GameObject* before = Get(-1)->Object().Parent();

    struct Case {
        int Child;
        int Parent;
        const char* Path;
    };
    // In order: an entity to itself, a child still loading, a parent still loading, a parent that
    // was never shown, and a cycle through the root and through a nested path.
    for (const Case& c : {Case{-1, -1, ""}, Case{-3, -1, ""}, Case{-1, -3, ""}, Case{-1, -99, ""},
                          Case{-1, -2, ""}, Case{-1, -2, "Slot/Inner"}}) {
        // A new collector for each case, so the count below is that of a single refusal.
        TestSupport::LogCollector log;
        EXPECT_FALSE(m_Entities.AttachEntity(c.Child, c.Parent, c.Path)) << c.Child << " to " << c.Parent;
        EXPECT_EQ(log.Messages.size(), 1u) << c.Child << " to " << c.Parent;
    }
    // A refusal must come before any change: no hook was called, the object was not moved and no
    // parent was recorded.
    EXPECT_TRUE(m_Calls->empty());
    EXPECT_EQ(Get(-1)->Object().Parent(), before);
    EXPECT_EQ(m_Entities.GetParentEntity(-1), nullptr);
}

TEST_F(EntityManagerTest, ChildrenCanAttachThemselvesInTheirOwnShow) {
    Show(-1, m_Holder);
    Frame();
    m_Calls->clear();
    // The last argument, -1, is the user data and names the parent to attach to.
    m_Entities.ShowEntity(-2, [this] { return std::make_unique<SelfAttaching>(m_Calls, m_Entities); }, m_Plain, "Item",
                          0, -1);
    Frame();
    // The attach entries follow "Show" because the attach happens inside OnShow. The entity must
    // already count as shown by then, or AttachEntity would refuse it as still loading.
    EXPECT_EQ(*m_Calls, (Calls{"Init -2 -1", "Show -2 -1", "Attached -1 -2 at Slot moved -", "AttachTo -2 -1 at Slot"}));
    EXPECT_EQ(m_Entities.GetParentEntity(-2), m_Entities.GetEntity(-1));
}

TEST_F(EntityManagerTest, HidingAParentHidesItsAttachedChildrenFirst) {
    Show(-1, m_Holder, "Conveyor");
    Show(-2, m_Holder, "Item");
    Show(-3, m_Plain, "Item");
    Show(-4, m_Plain, "Conveyor"); // not attached: stays
    Frame();
    // Builds a chain of three with -3 in -2 in -1, so that the hide has to work through two
    // levels.
    m_Entities.AttachEntity(-2, -1, "Slot");
    m_Entities.AttachEntity(-3, -2, "Slot/Inner");
    // The objects are noted now because the ids can't be looked up after the hide.
    GameObject* middle = &Get(-2)->Object();
    GameObject* leaf = &Get(-3)->Object();
    m_Calls->clear();

    m_Entities.HideEntity(-1, 8);
    // Works from the deepest child upwards: each child is first detached, with both hooks, and
    // then hidden. The user data 8 given for -1 is handed on to all three hides.
    EXPECT_EQ(*m_Calls, (Calls{"Detached -2 -3", "DetachFrom -3 -2", "Hide -3 8", "Detached -1 -2", "DetachFrom -2 -1",
                               "Hide -2 8", "Hide -1 8"}));
    EXPECT_EQ(m_Entities.EntityCount(), 1u);
    EXPECT_NE(m_Entities.GetEntity(-4), nullptr);
    // Each hidden child went back to its own group, not left inside the parent's objects.
    EXPECT_EQ(middle->Parent(), &GroupObject("Item"));
    EXPECT_EQ(leaf->Parent(), &GroupObject("Item"));
    EXPECT_FALSE(leaf->ActiveSelf());

    m_Events.Update();
    // The events keep the order of the hides: -3, -2, -1.
    ASSERT_EQ(m_Hidden.Records().size(), 3u);
    EXPECT_EQ(m_Hidden.Records()[0].EntityId, -3);
    EXPECT_EQ(m_Hidden.Records()[2].EntityId, -1);
}

TEST_F(EntityManagerTest, AnEntityHiddenWhileLoadingNeverShowsEvenWhenItsIdIsShownAgain) {
    Show(-1, m_Plain, "Conveyor", 1);
    // Hiding an id that is still loading cancels the request at once. No Hide entry is written,
    // because no logic exists yet.
    m_Entities.HideEntity(-1);
    EXPECT_FALSE(m_Entities.IsLoadingEntity(-1));
    Show(-1, m_Holder, "Conveyor", 2); // the same id again, another asset
    Frame();
    // Both loads end in this frame, under the same id. The result of the first must be told apart
    // from the second and dropped, or its "Init -1 1" would appear here.
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 2", "Show -1 2"}));
    EXPECT_EQ(m_Entities.GetEntity(-1)->EntityAssetName(), m_Holder);
    EXPECT_EQ(m_Shown.Records().size(), 1u);
    // A cancelled load is not a failure, so no failure event is sent for it.
    EXPECT_TRUE(m_Failed.Records().empty());
}

TEST_F(EntityManagerTest, HideAllLoadingAndHideAllLoaded) {
    Show(-1, m_Plain);
    Show(-2, m_Holder, "Item");
    Frame();
    Show(-3, m_Plain);
    Show(-4, m_Plain, "Item");
    // The ids come in ascending order, although -3 was asked for before -4.
    EXPECT_EQ(m_Entities.GetAllLoadingEntityIds(), (std::vector<int>{-4, -3}));
    m_Entities.HideAllLoadingEntities();
    EXPECT_TRUE(m_Entities.GetAllLoadingEntityIds().empty());

    // Shown entities are listed in the order they were shown, which here is not ascending by id.
    EXPECT_EQ(m_Entities.GetAllLoadedEntities(), (std::vector<EntityLogic*>{Get(-1), Get(-2)}));
    m_Entities.HideAllLoadedEntities();
    EXPECT_EQ(m_Entities.EntityCount(), 0u);
    EXPECT_TRUE(m_Entities.GetAllLoadedEntities().empty());
    Frame();
    EXPECT_EQ(m_Entities.EntityCount(), 0u);
    // Entities -3 and -4 leave no trace, so the frame after the cancel did not show them. The
    // hides end in "-" because no user data was passed.
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 0", "Show -1 0", "Init -2 0", "Show -2 0", "Hide -1 -", "Hide -2 -"}));
}

TEST_F(EntityManagerTest, LookupsByAssetAndHideOfUnknownIds) {
    Show(-1, m_Plain);
    Show(-2, m_Holder);
    Show(-3, m_Plain, "Item");
    Frame();
    // The search covers all groups: -1 is in "Conveyor" and -3 in "Item".
    EXPECT_EQ(m_Entities.GetEntities(m_Plain), (std::vector<EntityLogic*>{Get(-1), Get(-3)}));
    EXPECT_EQ(m_Entities.GetEntity(-99), nullptr);
    TestSupport::LogCollector log;
    // An unknown id changes nothing and gives a warning with the id in it, not an error.
    m_Entities.HideEntity(-99);
    ASSERT_EQ(log.CountAt(LogLevel::Warning), 1u);
    EXPECT_NE(log.Messages[0].second.find("-99"), std::string::npos);
    EXPECT_EQ(m_Entities.EntityCount(), 3u);
}

TEST_F(EntityManagerTest, LoadFailuresFireTheFailureEventNamingTheAsset) {
    // The file exists but its JSON is cut off, so this fails in parsing, while the other asset
    // fails in loading. Both must reach the caller through the same event.
    const std::string broken = WritePrefab("Broken", R"({"name":)");
    const std::string missing = "Assets/Game/Entities/Missing.prefab";
    Show(-1, missing, "Conveyor", 3);
    Show(-2, broken, "Item", 4);
    Frame();
    ASSERT_EQ(m_Failed.Records().size(), 2u);
    const ShowEntityFailureEventArgs& first = m_Failed.Records()[0];
    EXPECT_EQ(first.EntityId, -1);
    EXPECT_EQ(first.EntityAssetName, missing);
    EXPECT_EQ(first.EntityGroupName, "Conveyor");
    // The failure event returns the user data of its own request, so a listener can match the two.
    EXPECT_EQ(IntOf(first.UserData), "3");
    EXPECT_NE(first.ErrorMessage.find(missing), std::string::npos) << first.ErrorMessage;
    EXPECT_NE(m_Failed.Records()[1].ErrorMessage.find(broken), std::string::npos) << m_Failed.Records()[1].ErrorMessage;
    // A failed id is released from the loading state and can be used for another show.
    EXPECT_FALSE(m_Entities.IsLoadingEntity(-1));
    EXPECT_FALSE(m_Entities.HasEntity(-2));
    EXPECT_TRUE(m_Calls->empty());
    EXPECT_TRUE(m_Shown.Records().empty());
}

TEST_F(EntityManagerTest, AFailureNobodyListensToIsLogged) {
    // A separate pool without subscribers is needed, because the fixture's recorder listens for
    // failures on m_Events.
    EventPool quiet;
    EntityManager entities{m_Loader, quiet, m_Root};
    entities.AddEntityGroup("Conveyor");
    entities.ShowEntity(-1, {}, "Assets/Game/Entities/Missing.prefab", "Conveyor", 0);
    TestSupport::LogCollector log;
    // The error is already in the log after the loader's update; the quiet pool is never updated
    // here.
    m_Loader.Update();
    ASSERT_EQ(log.CountAt(LogLevel::Error), 1u);
    EXPECT_NE(log.Messages[0].second.find("Missing.prefab"), std::string::npos);
}

TEST_F(EntityManagerTest, ShowRefusesUnknownGroupsAndIdsInUse) {
    Show(-1, m_Plain);
    Frame();
    // Left loading on purpose, so that its id is in use without being shown.
    Show(-2, m_Plain);
    struct Case {
        int Id;
        const char* Group;
        const char* Expected;
    };
    // One case for each reason to refuse; the third column is a part of the expected log text.
    for (const Case& c : {Case{-5, "Nowhere", "Nowhere"}, Case{-1, "Conveyor", "already shown"},
                          Case{-2, "Conveyor", "already being loaded"}}) {
        TestSupport::LogCollector log;
        EXPECT_FALSE(Show(c.Id, m_Plain, c.Group)) << c.Expected;
        ASSERT_EQ(log.CountAt(LogLevel::Error), 1u) << c.Expected;
        EXPECT_NE(log.Messages[0].second.find(c.Expected), std::string::npos) << log.Messages[0].second;
    }
    Frame();
    // The refused shows did no harm to the two valid ones: -1 stays shown and the pending load of
    // -2 still ends in a show.
    EXPECT_EQ(m_Entities.EntityCount(), 2u);
    EXPECT_EQ(m_Shown.Records().size(), 2u);
    // Adding a group under a name in use is refused.
    EXPECT_FALSE(m_Entities.AddEntityGroup("Conveyor"));
}

TEST_F(EntityManagerTest, UpdatesReachShownEntitiesOnlyAndSkipThoseHiddenDuringTheUpdate) {
    class Hider : public RecordingLogic {
    public:
        Hider(std::shared_ptr<Calls> calls, EntityManager& manager) : RecordingLogic(std::move(calls)), m_Manager(manager) {}
        void OnUpdate(float elapse, float real) override {
            RecordingLogic::OnUpdate(elapse, real);
            // Runs on each update, so the manager's entity list changes while the manager is going
            // through it. From the second update on, -2 is no longer there and the call finds
            // nothing to hide.
            m_Manager.HideEntity(-2);
        }

    private:
        EntityManager& m_Manager;
    };
    // Shown first and therefore updated first, which puts the hide before the turn of -2.
    m_Entities.ShowEntity(-1, [this] { return std::make_unique<Hider>(m_Calls, m_Entities); }, m_Plain, "Conveyor", 0);
    Show(-2, m_Plain);
    Frame();
    // Frame() above already updated both once: -1 hid -2 before -2's turn.
    RecordingLogic* hider = Get(-1);
    ASSERT_NE(hider, nullptr);
    EXPECT_EQ(hider->Updates, 1);
    EXPECT_EQ(m_Entities.GetEntity(-2), nullptr);

    Show(-3, m_Plain); // loading: no updates
    // Called without a loader update, so -3 remains in loading. The two different times show that
    // the logic gets the scaled time as its first argument.
    m_Entities.Update(0.25f, 0.5f);
    m_Entities.FixedUpdate(0.02f);
    // One update from Frame and one from the direct call.
    EXPECT_EQ(hider->Updates, 2);
    EXPECT_FLOAT_EQ(hider->LastElapse, 0.25f);
    EXPECT_EQ(hider->FixedUpdates, 1);
    EXPECT_FLOAT_EQ(hider->LastFixed, 0.02f);
}

TEST_F(EntityManagerTest, HiddenInstancesBeyondTheGroupCapacityAreDestroyedLongestUnusedFirst) {
    // Keeps at most one hidden instance in this group.
    m_Entities.AddEntityGroup("Small", EntityGroupSettings{1});
    for (int id : {-1, -2, -3}) Show(id, m_Plain, "Small");
    Frame();
    RecordingLogic* last = Get(-3);
    // Each hide past the capacity destroys the instance that has been free the longest: hiding -2
    // drops that of -1, and hiding -3 drops that of -2.
    for (int id : {-1, -2, -3}) m_Entities.HideEntity(id);
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("Small"), 1u);
    // The dropped instances leave the tree as well, so just one child remains.
    EXPECT_EQ(GroupObject("Small").ChildCount(), 1u);

    m_Calls->clear();
    for (int id : {-4, -5}) Show(id, m_Plain, "Small");
    Frame();
    EXPECT_EQ(Get(-4), last); // the instance hidden last was kept
    // Entity -4 asked first and takes the free instance without an Init; -5 has to be built.
    EXPECT_EQ(*m_Calls, (Calls{"Show -4 0", "Init -5 0", "Show -5 0"}));
    m_Entities.HideAllLoadedEntities();
    // Hiding the two entities destroyed one instance because of the capacity, which leaves a
    // single one to release.
    EXPECT_EQ(m_Entities.ReleaseUnusedInstances(), 1u);
    EXPECT_EQ(GroupObject("Small").ChildCount(), 0u);
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("Small"), 0u);
}

TEST_F(EntityManagerTest, AnEntityMayHideItselfFromItsUpdateEvenWhenItsInstanceIsDestroyed) {
    // With capacity 0 a hidden instance is destroyed instead of kept.
    m_Entities.AddEntityGroup("None", EntityGroupSettings{0});
    // Hides itself, which destroys its instance (capacity 0), then still touches its members.
    class SelfHiding : public RecordingLogic {
    public:
        SelfHiding(std::shared_ptr<Calls> calls, EntityManager& manager) : RecordingLogic(std::move(calls)), m_Manager(manager) {}
        void OnUpdate(float elapse, float real) override {
            // Called before the base update on purpose: the lines after it use members of a logic
            // whose instance was just given up. The manager has to keep the object alive until
            // this hook has returned.
            m_Manager.HideEntity(Id());
            RecordingLogic::OnUpdate(elapse, real);
            Note("Updated", std::to_string(Updates));
        }

    private:
        EntityManager& m_Manager;
    };
    m_Entities.ShowEntity(-1, [this] { return std::make_unique<SelfHiding>(m_Calls, m_Entities); }, m_Plain, "None", 0);
    Frame();
    EXPECT_EQ(m_Entities.EntityCount(), 0u);
    EXPECT_EQ(GroupObject("None").ChildCount(), 0u);
    // The entry proves that the hook ran to its end after the hide, with its counter at 1.
    EXPECT_EQ(m_Calls->back(), "Updated -1 1");
    Frame(); // the released instance is destroyed here
    EXPECT_EQ(m_Entities.GetFreeInstanceCount("None"), 0u);
}

TEST_F(EntityManagerTest, DestroyingTheManagerHidesEverythingAsShutdownWithoutEvents) {
    // A manager of its own, since the fixture's manager can't be destroyed in the middle of a
    // test.
    auto entities = std::make_unique<EntityManager>(m_Loader, m_Events, m_Root);
    entities->AddEntityGroup("Conveyor");
    entities->ShowEntity(-1, Recording(), m_Holder, "Conveyor", 0);
    entities->ShowEntity(-2, Recording(), m_Plain, "Conveyor", 0);
    // Only the loader is updated, so the two show events stay in the queue until the end of the
    // test.
    m_Loader.Update();
    entities->AttachEntity(-2, -1);
    entities->ShowEntity(-3, Recording(), m_Plain, "Conveyor", 0); // still loading
    m_Calls->clear();
    const std::size_t before = m_Root.ChildCount();
    entities.reset();
    // Shutdown also hides children before their parent, with the detach hooks, and marks each
    // Hide. Entity -3 was still loading, had no logic and gets no entry.
    EXPECT_EQ(*m_Calls, (Calls{"Detached -1 -2", "DetachFrom -2 -1", "Hide -2 - shutdown", "Hide -1 - shutdown"}));
    // The manager takes its instance root out of the tree, and with it the group objects below.
    EXPECT_EQ(m_Root.ChildCount(), before - 1);
    m_Loader.Update(); // the load of -3 finds the manager gone
    m_Events.Update();
    EXPECT_TRUE(m_Hidden.Records().empty());
    // The two events queued before the destruction are still delivered; there is none for -3.
    EXPECT_EQ(m_Shown.Records().size(), 2u);
}

TEST_F(EntityManagerTest, RoutinesRunAfterUpdatesWhileShownAndStopWhenHidden) {
    class Routined : public RecordingLogic {
    public:
        using RecordingLogic::RecordingLogic;
        void OnShow(const std::any& userData) override {
            RecordingLogic::OnShow(userData);
            // Timeline with updates of 0.25 s: "start" runs inside OnShow, "frame" in the first
            // update, and the wait of 0.5 s then counts the second and third updates, so "late"
            // comes in the third.
            StartRoutine(RoutineChain()
                             .Then([this] { Note("Step", "start"); })
                             .WaitFrame()
                             .Then([this] { Note("Step", "frame"); })
                             .WaitSeconds(0.5f)
                             .Then([this] { Note("Step", "late"); })
                             .Build());
        }
    };
    m_Entities.ShowEntity(-1, [this] { return std::make_unique<Routined>(m_Calls); }, m_Plain, "Conveyor", 0);
    // Only the loader is updated, so the routine is seen before its first tick. Frame() would add
    // an update of its own.
    m_Loader.Update();
    EXPECT_EQ(m_Calls->back(), "Step -1 start");
    m_Entities.Update(0.25f, 0.25f);
    EXPECT_EQ(m_Calls->back(), "Step -1 frame");
    m_Entities.Update(0.25f, 0.25f);
    // Only 0.25 s of the 0.5 s wait has passed. The update in which the wait began does not count
    // towards it.
    EXPECT_EQ(m_Calls->back(), "Step -1 frame");
    m_Entities.Update(0.25f, 0.25f);
    EXPECT_EQ(m_Calls->back(), "Step -1 late");
    // A finished routine is removed from its runner.
    EXPECT_EQ(m_Entities.GetEntity(-1)->Routines().Count(), 0u);

    // Shown again (same instance), then hidden before the wait is over: the routine never resumes.
    RecordingLogic* logic = Get(-1);
    m_Entities.HideEntity(-1);
    m_Entities.ShowEntity(-2, [this] { return std::make_unique<Routined>(m_Calls); }, m_Plain, "Conveyor", 0);
    m_Loader.Update();
    m_Entities.Update(0.25f, 0.25f);
    // The one update took the routine as far as its 0.5 s wait, so it is still running when the
    // hide comes.
    EXPECT_EQ(logic->Routines().Count(), 1u);
    m_Entities.HideEntity(-2);
    EXPECT_EQ(logic->Routines().Count(), 0u);
    const std::size_t calls = m_Calls->size();
    // A full second would be enough to end the wait, so an unchanged journal means that the
    // routine is gone and not just late.
    m_Entities.Update(1.0f, 1.0f);
    EXPECT_EQ(m_Calls->size(), calls);
}

TEST_F(EntityManagerTest, TheFrameworkUpdatesFormsThenEntitiesBeforeDeliveringEvents) {
    class Form : public UIFormLogic {
    public:
        explicit Form(std::shared_ptr<Calls> calls) : m_Calls(std::move(calls)) {}
        void OnUpdate(float, float) override { m_Calls->push_back("form update"); }

    private:
        std::shared_ptr<Calls> m_Calls;
    };
    class Ticking : public RecordingLogic {
    public:
        using RecordingLogic::RecordingLogic;
        // Replaces the counting update with a journal entry, since this test is about the order of
        // calls.
        void OnUpdate(float, float) override { m_Calls->push_back("entity update"); }
        void OnFixedUpdate(float dt) override { m_Calls->push_back("entity fixed " + std::to_string(dt)); }
    };
    m_Folder.Write("UI/UIForms/Menu.prefab", R"({"name":"Menu","components":[],"children":[]})");
    // Declared before the framework, which refers to it, so that it is destroyed after it.
    Engine engine{EngineOptions{}};
    FrameworkOptions options;
    options.AssetRoot = m_Folder.Root();
    Framework framework{engine, std::move(options)};
    framework.UI().AddUIGroup("Default", 1);
    framework.Entity().AddEntityGroup("Item");
    framework.Event().Subscribe(OpenUIFormSuccessEventArgs::EventId(),
                                [this](const void*, const GameEventArgs&) { m_Calls->push_back("form opened event"); });
    framework.UI().OpenUIForm("Assets/Game/UI/UIForms/Menu.prefab", "Default",
                              [this] { return std::make_unique<Form>(m_Calls); });
    framework.Entity().ShowEntity(-1, [this] { return std::make_unique<Ticking>(m_Calls); }, m_Plain, "Item", 0);
    EXPECT_EQ(framework.UI().InstanceRoot().Parent(), &engine.Root());

    framework.Update(0.02f, 0.02f);
    // One update finishes both loads, updates the form before the entity and delivers events last.
    // The form writes nothing when it opens, so the journal begins with the entity's entries
    // although the form was asked for first.
    EXPECT_EQ(*m_Calls, (Calls{"Init -1 -", "Show -1 -", "form update", "entity update", "form opened event"}));
    m_Calls->clear();
    framework.FixedUpdate(0.5f);
    // std::to_string prints six decimals, hence 0.500000.
    EXPECT_EQ(*m_Calls, (Calls{"entity fixed 0.500000"}));
}

// The routine runner on its own.

TEST(RoutineRunnerTest, StartRunsTheFirstStepAtOnceAndWaitsCountFramesAndSeconds) {
    RoutineRunner runner;
    std::vector<std::string> steps;
    const int id = runner.Start(RoutineChain()
                                    .Then([&] { steps.push_back("a"); })
                                    .WaitSeconds(0.3f)
                                    .Then([&] { steps.push_back("b"); })
                                    .WaitRealSeconds(0.2f)
                                    .Then([&] { steps.push_back("c"); })
                                    .Build());
    // A positive id means that the routine is still waiting; 0 is returned for one that ended
    // inside Start.
    EXPECT_GT(id, 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
    // Float frame times of 0.1 add up to a hair under 0.3 and still end the wait on the third.
    runner.Tick({0.1f, 0.0f});
    runner.Tick({0.1f, 0.0f});
    EXPECT_EQ(steps.size(), 1u);
    runner.Tick({0.1f, 0.0f});
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
    // Real-time waits run on while game time stands still.
    runner.Tick({0.0f, 0.1f});
    // The 0.2 s of real time start to count after the tick that ran "b", so one tick of 0.1 s is
    // not enough.
    EXPECT_TRUE(runner.IsRunning(id));
    runner.Tick({0.0f, 0.1f});
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c"}));
    // The last step ends the routine within the same tick, so its id is no longer running and the
    // runner is empty.
    EXPECT_FALSE(runner.IsRunning(id));
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(RoutineRunnerTest, ARoutineThatEndsAtOnceGetsNoIdAndZeroOrNegativeWaitsLastOneFrame) {
    RoutineRunner runner;
    // The chain has no wait, so it ends inside Start and there is nothing left to stop later. An
    // empty body on the next line gives the same 0.
    EXPECT_EQ(runner.Start(RoutineChain().Then([] {}).Build()), 0);
    EXPECT_EQ(runner.Start({}), 0);
    for (float wait : {0.0f, -1.0f}) {
        int resumed = 0;
        runner.Start(RoutineChain().WaitSeconds(wait).Then([&] { ++resumed; }).Build());
        // Even a wait of zero or less does not resume inside Start; it always gives up the current
        // frame.
        EXPECT_EQ(resumed, 0) << wait;
        // The tick carries no time at all, so the tick itself ends the wait and not the elapsed
        // seconds.
        runner.Tick({0.0f, 0.0f});
        EXPECT_EQ(resumed, 1) << wait;
    }
}

TEST(RoutineRunnerTest, AStepMachineBodyKeepsItsStateAcrossFrames) {
    // A fade over 0.3 s: the shape of a form's alpha routine.
    RoutineRunner runner;
    float alpha = 0.0f;
    float t = 0.0f;
    // The body is called once inside Start with no elapsed time, which leaves alpha at 0, and then
    // once per tick. It keeps its progress in t, outside the call: after 0.15 s alpha is 0.5 and
    // it asks for the next frame, after 0.3 s alpha is 1 and it finishes.
    runner.Start([&](const RoutineFrame& frame) {
        t += frame.ElapseSeconds;
        alpha = std::min(t / 0.3f, 1.0f);
        return t >= 0.3f ? RoutineWait::Finish() : RoutineWait::NextFrame();
    });
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    runner.Tick({0.15f, 0.15f});
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    runner.Tick({0.15f, 0.15f});
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(RoutineRunnerTest, RoutinesMayStopThemselvesOrAllAndStartOthersDuringATick) {
    RoutineRunner runner;
    std::vector<std::string> order;
    // Declared before the first routine because that routine's step refers to it. The id is
    // assigned further down, before the first tick runs the step.
    int second = 0;
    runner.Start(RoutineChain()
                     .WaitFrame()
                     .Then([&] {
                         order.push_back("first");
                         // The second routine is due in this same tick but comes later, so the
                         // runner must notice the stop before it reaches it.
                         runner.Stop(second); // a later routine of the same tick
                         // A routine started during a tick runs its first step at once, but its
                         // frame wait is not ended by the tick already under way, so "new next
                         // tick" needs the second Tick.
                         runner.Start(RoutineChain().Then([&] { order.push_back("new at once"); }).WaitFrame()
                                          .Then([&] { order.push_back("new next tick"); }).Build());
                     })
                     .Build());
    second = runner.Start(RoutineChain().WaitFrame().Then([&] { order.push_back("second"); }).Build());
    runner.Tick({});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "new at once"}));
    runner.Tick({});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "new at once", "new next tick"}));

    // Stays 0 if StopAll works: it would be raised by the routine that calls StopAll as well as by
    // the other one.
    int after = 0;
    // StopAll also ends the routine that calls it. The current step runs to its end, and the waits
    // behind it are never resumed.
    runner.Start(RoutineChain().WaitFrame().Then([&] { runner.StopAll(); }).WaitFrame().Then([&] { ++after; }).Build());
    runner.Start(RoutineChain().WaitFrame().WaitFrame().Then([&] { ++after; }).Build());
    // Both routines would raise the counter in the second tick if they were still running, so
    // three ticks leave room to spare.
    runner.Tick({});
    runner.Tick({});
    runner.Tick({});
    EXPECT_EQ(after, 0);
    EXPECT_EQ(runner.Count(), 0u);
}

TEST(RoutineRunnerTest, WaitUntilAndEmbeddedRoutines) {
    RoutineRunner runner;
    bool ready = false;
    int frames = 0;
    std::vector<std::string> order;
    runner.Start(RoutineChain()
                     .WaitUntil([&] { return ready; })
                     .Then([&] { order.push_back("ready"); })
                     .Run([&](const RoutineFrame&) { return ++frames < 2 ? RoutineWait::NextFrame() : RoutineWait::Finish(); })
                     .Then([&] { order.push_back("embedded done"); })
                     .Build());
    // The condition is false, so the chain stays at its first wait and nothing is written.
    runner.Tick({});
    EXPECT_TRUE(order.empty());
    ready = true;
    runner.Tick({});
    // The tick that finds the condition true also runs the following step and the first call of
    // the embedded body, which is why frames is already 1.
    EXPECT_EQ(order, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(frames, 1);
    runner.Tick({});
    // The second call of the embedded body finishes it, and the outer chain goes on within the
    // same tick.
    EXPECT_EQ(order, (std::vector<std::string>{"ready", "embedded done"}));
}

} // namespace
} // namespace Vedevuz
