// The object tree: path lookup among active objects, re-parenting and its guard, ownership moves.
#include "engine/core/Log.h"
#include "engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Reports its own destruction through a bool owned by the test. The bool is held by reference, so
// it has to outlive the component.
struct Tracker : Component {
    explicit Tracker(bool& destroyed) : Destroyed(destroyed) {}
    ~Tracker() override { Destroyed = true; }
    bool& Destroyed;
};

// Gathers messages of level Error and above while it is in scope. Errors is declared before Sink,
// so the sink is gone before the vector it writes to is destroyed. The lambda holds this, so the
// object must stay where it was built.
struct ErrorCollector {
    std::vector<std::string> Errors;
    ScopedLogSink Sink{[this](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Error) Errors.push_back(m);
    }};
};

// Root
//   Panel_Time (inactive)  / Time "hidden"
//   Panel_Time             / Time (inactive), Time "shown", Label
class GameObjectFindTest : public testing::Test {
protected:
    // Both panels share a name, and so do the two Time objects in the second one, so a lookup that
    // stops at the first name match fails. The shown pointer is kept while more children are
    // added, which relies on objects not moving when the child list grows.
    GameObjectFindTest() {
        GameObject& hiddenPanel = root.AddChild("Panel_Time");
        hiddenPanel.AddChild("Time");
        hiddenPanel.SetActive(false);
        GameObject& panel = root.AddChild("Panel_Time");
        panel.AddChild("Time").SetActive(false);
        shown = &panel.AddChild("Time");
        label = &panel.AddChild("Label");
    }
    GameObject root{"Root"};
    GameObject* shown = nullptr;
    GameObject* label = nullptr;
};

TEST_F(GameObjectFindTest, PathLookupSkipsInactiveObjectsAtEveryStep) {
    // The first Panel_Time is inactive and is passed over, then the inactive Time in the second
    // panel is too.
    EXPECT_EQ(root.Find("Panel_Time/Time"), shown);
    EXPECT_EQ(root.Find("Panel_Time/Label"), label);
    // Child counts inactive children, so the active panel has index 1.
    EXPECT_EQ(&root.Child(1), root.Find("Panel_Time"));
    // HierarchyPath begins with the root's own name, while a path given to Find begins below it.
    EXPECT_EQ(shown->HierarchyPath(), "Root/Panel_Time/Time");

    shown->SetActive(false);
    EXPECT_EQ(root.Find("Panel_Time/Time"), nullptr);
    // Label itself stays active, but its path now goes through an inactive panel.
    root.Child(1).SetActive(false);
    EXPECT_EQ(root.Find("Panel_Time/Label"), nullptr);
}

TEST_F(GameObjectFindTest, MalformedOrMissingPathsFindNothing) {
    // An empty part at the start, middle or end makes the whole path fail instead of being
    // skipped.
    for (const char* path : {"", "/", "Panel_Time/", "/Panel_Time", "Panel_Time//Time", "Nope", "Panel_Time/Time/Deeper"})
        EXPECT_EQ(root.Find(path), nullptr) << path;
}

TEST_F(GameObjectFindTest, FindChildAndActiveInHierarchyLookAtInactiveObjects) {
    // FindChild takes the first child of that name whether active or not, unlike Find, which would
    // return the second panel.
    GameObject* hiddenPanel = root.FindChild("Panel_Time");
    ASSERT_EQ(hiddenPanel, &root.Child(0));
    EXPECT_FALSE(hiddenPanel->ActiveSelf());
    GameObject* hiddenTime = hiddenPanel->FindChild("Time");
    ASSERT_NE(hiddenTime, nullptr);
    // ActiveSelf is the object's own flag; ActiveInHierarchy also needs the parents active, and
    // the panel is off.
    EXPECT_TRUE(hiddenTime->ActiveSelf());
    EXPECT_FALSE(hiddenTime->ActiveInHierarchy());
    EXPECT_TRUE(label->ActiveInHierarchy());
}

TEST(GameObjectTest, SetParentMovesTheSubtreeToTheEndAndKeepsTheLocalTransform) {
    GameObject root("Root");
    GameObject& a = root.AddChild("A");
    GameObject& b = root.AddChild("B");
    b.AddChild("Existing");
    GameObject& leaf = a.AddChild("Leaf");
    leaf.AddChild("Tip");
    leaf.LocalTransform().LocalPosition = {1.0f, 2.0f, 3.0f};

    // Leaf goes behind Existing, at index 1, and takes Tip along. The local position is kept as it
    // is, so the world position may change with the new parent.
    leaf.SetParent(b);

    EXPECT_EQ(a.ChildCount(), 0u);
    ASSERT_EQ(b.ChildCount(), 2u);
    EXPECT_EQ(&b.Child(1), &leaf);
    EXPECT_EQ(leaf.Parent(), &b);
    EXPECT_EQ(leaf.LocalTransform().LocalPosition, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(root.Find("B/Leaf/Tip")->HierarchyPath(), "Root/B/Leaf/Tip");
}

TEST(GameObjectTest, SetParentUnderItselfOrADescendantIsRefusedAndLogged) {
    GameObject root("Root");
    GameObject& a = root.AddChild("A");
    GameObject& grandChild = a.AddChild("Child").AddChild("GrandChild");
    ErrorCollector log;

    // Accepting this would close a loop and cut A off from Root. Both refused calls log one error
    // and leave the tree as it was.
    a.SetParent(grandChild);
    a.SetParent(a);

    EXPECT_EQ(log.Errors.size(), 2u);
    EXPECT_EQ(a.Parent(), &root);
    EXPECT_EQ(grandChild.HierarchyPath(), "Root/A/Child/GrandChild");
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST(GameObjectTest, DetachAdoptAndDestroyMoveOwnership) {
    GameObject root("Root");
    bool destroyed = false;
    GameObject& item = root.AddChild("Item");
    // AddComponent hands the bool on by reference, so the destructor writes to this very variable.
    Tracker& tracker = item.AddComponent<Tracker>(destroyed);
    EXPECT_EQ(&tracker.Owner(), &item);

    // The caller now owns the subtree. The object keeps its address, has no parent, and its path
    // starts at its own name.
    std::unique_ptr<GameObject> owned = root.DetachChild(item);
    ASSERT_EQ(owned.get(), &item);
    EXPECT_EQ(item.Parent(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(item.HierarchyPath(), "Item");
    EXPECT_FALSE(destroyed);

    GameObject& other = root.AddChild("Other");
    // Ownership goes back into the tree, and the returned reference is the same object, so item is
    // still valid.
    EXPECT_EQ(&other.AdoptChild(std::move(owned)), &item);
    EXPECT_EQ(item.HierarchyPath(), "Root/Other/Item");

    ErrorCollector log;
    // Item now sits two levels below root; the call returns null, logs one error and leaves it in
    // place.
    EXPECT_EQ(root.DetachChild(item), nullptr); // not a direct child of root
    EXPECT_EQ(log.Errors.size(), 1u);

    // The object is destroyed during the call, so item and tracker dangle from here on.
    other.DestroyChild(item);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(other.ChildCount(), 0u);
}

TEST(GameObjectTest, ComponentsInChildrenIncludeInactiveObjectsDepthFirst) {
    // Declared before root so that it is still there when the trackers write to it as the tree is
    // destroyed.
    bool unused = false;
    GameObject root("Root");
    Tracker& first = root.AddChild("A").AddComponent<Tracker>(unused);
    GameObject& hidden = root.AddChild("B");
    hidden.SetActive(false);
    Tracker& second = hidden.AddChild("C").AddComponent<Tracker>(unused);
    Tracker& third = root.AddComponent<Tracker>(unused);
    std::vector<Tracker*> found;
    root.GetComponentsInChildren(found);
    // The order follows the tree, not the time of adding: root's tracker was added last and comes
    // first. The inactive B does not hide C below it.
    EXPECT_EQ(found, (std::vector<Tracker*>{&third, &first, &second}));
    EXPECT_EQ(&second.Owner(), root.FindChild("B")->FindChild("C"));
}

} // namespace
} // namespace Vedevuz
