// World transforms, deep clones, component removal and reference paths of the object tree.
#include "engine/objects/GameObject.h"
#include "engine/prefab/ObjectPath.h"
#include "engine/prefab/Prefab.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Small object trees are built by hand and then asked for what depends on their structure: world
// transforms, deep copies, the lifetime of components and objects reached by path. The transform
// test first sets local values and reads world ones, then goes the other way, so its later checks
// depend on the positions that earlier ones left behind. The remaining tests change links, active
// flags or components and look at what is still reachable. Transform results are compared within
// 1e-4, since rotations leave small float errors.
void ExpectNear(const Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
    EXPECT_NEAR(v.z, z, 1e-4f);
}

TEST(SceneTransformTest, WorldPositionComposesScaleRotationAndTranslation) {
    GameObject root("Root");
    GameObject& background = root.AddChild("Background");
    background.LocalTransform().LocalPosition = {1.0f, 1.0f, 0.0f};
    background.LocalTransform().LocalScale = {2.0f, 3.0f, 1.0f};
    GameObject& plate = background.AddChild("Plate");
    plate.LocalTransform().LocalPosition = {1.0f, 1.0f, 0.0f};
    plate.LocalTransform().LocalRotation = Quaternion::FromEulerZ(90.0f);
    GameObject& copy = plate.AddChild("Copy");
    // In Background's space this is (1, 1) + (-0.5, 0) = (0.5, 1). Scaled by (2, 3) it is (1, 3),
    // and Background's own position moves it to the world point (2, 4).
    copy.LocalTransform().LocalPosition = {0.0f, 0.5f, -1.0f};

    // The parent's scale applies to the child's position before the parent's position is added: (1
    // x 2 + 1, 1 x 3 + 1).
    ExpectNear(plate.WorldPosition(), 3.0f, 4.0f, 0.0f);
    // (0, 0.5) turned 90° is (-0.5, 0); then scaled (2, 3) and moved.
    ExpectNear(copy.WorldPosition(), 2.0f, 4.0f, -1.0f);
    EXPECT_NEAR(copy.WorldRotation().EulerZ(), 90.0f, 1e-4f);
    // The scales are multiplied axis by axis and the 90° turn in between is ignored, although it
    // lays the copy's x axis along Background's y.
    ExpectNear(copy.LossyScale(), 2.0f, 3.0f, 1.0f);

    // Setting the world position back gives the local position that lands there.
    copy.SetWorldPosition({2.0f, 4.0f, -1.0f});
    // Each step is undone in reverse order: (2, 4) - (1, 1) = (1, 3), divided by (2, 3) is (0.5,
    // 1), less the plate's (1, 1) is (-0.5, 0), and turned back by 90° is (0, 0.5).
    ExpectNear(copy.LocalTransform().LocalPosition, 0.0f, 0.5f, -1.0f);
    copy.SetWorldPosition({0.0f, 0.0f, -1.0f});
    ExpectNear(copy.WorldPosition(), 0.0f, 0.0f, -1.0f);
    // The two point conversions must cancel out even with a rotation below an uneven scale, where
    // undoing the steps in the wrong order gives another point.
    ExpectNear(copy.InverseTransformPoint(copy.TransformPoint({0.25f, -0.5f, 2.0f})), 0.25f, -0.5f, 2.0f);
    // Without a parent, world and local position are the same.
    root.SetWorldPosition({5.0f, 0.0f, 0.0f});
    ExpectNear(root.WorldPosition(), 5.0f, 0.0f, 0.0f);
}

TEST(SceneTransformTest, CloneCopiesTheSubtreeAndCopyableComponentsOnly) {
    struct Logic : Component {}; // an owner's logic: not copyable
    GameObject root("Plate");
    root.LocalTransform().LocalPosition = {1.0f, 2.0f, 3.0f};
    root.AddComponent<SpriteRenderer>().SetSortingOrder(4);
    root.AddComponent<Logic>();
    GameObject& child = root.AddChild("Cont");
    child.SetActive(false);
    child.AddChild("Copy");

    // The caller owns the copy, which hangs under no parent until it is placed somewhere.
    std::unique_ptr<GameObject> clone = root.Clone();
    EXPECT_EQ(clone->Parent(), nullptr);
    EXPECT_EQ(clone->LocalTransform().LocalPosition, (Vector3{1.0f, 2.0f, 3.0f}));
    ASSERT_NE(clone->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(clone->GetComponent<SpriteRenderer>(), root.GetComponent<SpriteRenderer>());
    // The copied component must be bound to the new object; otherwise moving the clone would not
    // move its sprite.
    EXPECT_EQ(&clone->GetComponent<SpriteRenderer>()->Owner(), clone.get());
    EXPECT_EQ(clone->GetComponent<SpriteRenderer>()->SortingOrder(), 4);
    EXPECT_EQ(clone->GetComponent<Logic>(), nullptr);
    // The component that cannot be copied is dropped without failing the clone, so the renderer
    // alone remains.
    EXPECT_EQ(clone->ComponentCount(), 1u);
    ASSERT_NE(clone->FindChild("Cont"), nullptr);
    // The child's own inactive flag is copied, and an inactive branch is still cloned in full,
    // down to the grandchild.
    EXPECT_FALSE(clone->FindChild("Cont")->ActiveSelf());
    EXPECT_NE(clone->FindChild("Cont")->FindChild("Copy"), nullptr);
}

TEST(SceneTransformTest, RemovedComponentsExpireTheirLifeToken) {
    GameObject object("Object");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    // A weak pointer does not keep the token alive, so it can tell later whether the component
    // still exists.
    const std::weak_ptr<const char> life = sprite.LifeToken();
    EXPECT_FALSE(life.expired());
    // Removal destroys the component. The sprite reference dangles from here on and must not be
    // used again.
    EXPECT_TRUE(object.RemoveComponent(sprite));
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(object.GetComponent<SpriteRenderer>(), nullptr);
    SpriteRenderer stranger;
    // A component that belongs to no object is refused with false and stays usable, as the clone
    // made from it shows.
    EXPECT_FALSE(object.RemoveComponent(stranger));
    const auto copy = stranger.Clone();
    // With a shared token, something watching the original would believe it alive for as long as
    // the copy lived.
    EXPECT_NE(copy->LifeToken().lock(), stranger.LifeToken().lock()) << "a copy has its own token";
}

TEST(SceneTransformTest, ReferencePathsReachInactiveObjectsParentsAndThePrefabRoot) {
    GameObject scene("Scene");
    GameObject& form = scene.AddChild("Form");
    // This component marks Form as a prefab root, and paths that begin with a slash start there
    // instead of at the top of the scene.
    form.AddExistingComponent(std::make_unique<PrefabInstance>("Form.prefab"));
    GameObject& panel = form.AddChild("Panel");
    panel.SetActive(false);
    GameObject& button = panel.AddChild("Button");
    GameObject& sibling = form.AddChild("Sibling");

    EXPECT_EQ(ResolveObjectPath(button, ""), &button);
    EXPECT_EQ(ResolveObjectPath(button, ".."), &panel);
    // Up to Panel, up to Form, then down to Sibling.
    EXPECT_EQ(ResolveObjectPath(button, "../../Sibling"), &sibling);
    EXPECT_EQ(ResolveObjectPath(button, "/Panel/Button"), &button) << "inactive objects count";
    EXPECT_EQ(ResolveObjectPath(button, "/"), &form);
    EXPECT_EQ(ResolveObjectPath(button, "/Missing"), nullptr);
    // Stepping above the top of the tree gives null, as a missing name does, so callers have to
    // check the result.
    EXPECT_EQ(ResolveObjectPath(scene, ".."), nullptr);
    EXPECT_EQ(&PrefabRootOf(button), &form);
    EXPECT_EQ(&PrefabRootOf(scene), &scene) << "no prefab above: the top of the tree";
    EXPECT_EQ(form.Find("Panel/Button"), nullptr) << "Find still looks at active objects only";
}

} // namespace
} // namespace Vedevuz
