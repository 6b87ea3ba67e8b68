// The entity base and the show functions: serial ids, the "Entity" row lookup, the transform
// taken from the record, the logic chosen by type id, and show / attach / hide / reuse.
#include "game/data/DREntity.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/EntityTypeIds.h"
#include "game/shell/TableRows.h"
#include "game/ui/GameUITestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using ShellTesting::Row;

// What the stand-in logic classes saw, in order.
std::vector<std::string> g_Calls;

// Stands in for the real logic classes. Each kind yields a distinct type, so a dynamic_cast tells
// which class the show functions picked. The overrides run the Entity version first and then log,
// so the base behaviour stays under test.
template <EntityLogicKind Kind>
class Recording : public Entity {
public:
    // GetPathByLogicType<T>() takes the kind from this constant, which is how a class gets its
    // asset folder.
    static constexpr EntityLogicKind kLogicKind = Kind;
    void OnInit(const std::any& userData) override {
        Entity::OnInit(userData);
        g_Calls.push_back("init");
    }
    // The logged number is the serial id, so the first belt gives "show -1".
    void OnShow(const std::any& userData) override {
        Entity::OnShow(userData);
        g_Calls.push_back("show " + std::to_string(Id()));
    }
    // Hides caused by shutdown are not logged, which keeps the list to hides that happen while the
    // game runs.
    void OnHide(bool isShutdown, const std::any& userData) override {
        Entity::OnHide(isShutdown, userData);
        if (!isShutdown) g_Calls.push_back("hide " + std::to_string(Id()));
    }
    // Called on the owner. The logged name is the node the child hangs from, as in "attached -2 at
    // Slot".
    void OnAttached(EntityLogic& child, GameObject& parentTransform, const std::any& userData) override {
        Entity::OnAttached(child, parentTransform, userData);
        g_Calls.push_back("attached " + std::to_string(child.Id()) + " at " + parentTransform.Name());
    }
    // Called on the child, with the owner's id in the log.
    void OnAttachTo(EntityLogic& parent, GameObject& parentTransform, const std::any& userData) override {
        Entity::OnAttachTo(parent, parentTransform, userData);
        g_Calls.push_back("attach to " + std::to_string(parent.Id()));
    }
};

using TestTop = Recording<EntityLogicKind::HamburgTop>;
using TestBottom = Recording<EntityLogicKind::HamburgBottom>;
using TestIngredient = Recording<EntityLogicKind::HamBurgResourceBase>;
using TestBelt = Recording<EntityLogicKind::Belt>;
using TestPointEffect = Recording<EntityLogicKind::PointEffect>;
using TestFlag = Recording<EntityLogicKind::Flag>;
using TestWayPath = Recording<EntityLogicKind::WayPath>;

// Tests drive the show functions with real table rows and prefab files but recording logic
// classes. A record made by Data() goes to a show function, RunFrame() finishes the load, and the
// entity is then looked up by the record's id. The order of callbacks is read from g_Calls.
class EntityExtensionTest : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // Must run before the first Data() call, because tests expect the literal ids -1, -2 and
        // -3.
        EntityExtension::ResetSerialId();
        // The list is global and outlives a test, so old entries would break the exact
        // comparisons.
        g_Calls.clear();
        WriteAsset(AssetUtility::GetUIFormAsset("CurrencyForm"), UITesting::ShippedAsset("UI/UIForms/CurrencyForm.prefab"));
        // Columns are type id, name and asset name. The asset name has to match a file written
        // below once the folder of its kind is put in front.
        CreateTable<DREntity>(Row({"1", "HorizontalBeltTypeId", "Belt"}) + Row({"10", "WayPathTypeId", "WayPath"}) +
                              Row({"13", "FlagId", "Flag"}) + Row({"14", "BurgerPointId", "BurgerPoint"}) +
                              Row({"100", "HamburgBottom", "HamburgBottom"}) + Row({"101", "HamburgTop", "HamburgTop"}) +
                              Row({"201", "WheatHamburgTop", "WheatHamburgTop"}) + Row({"10101", "Egg", "Egg"}));
        // One prefab serves all the types. Its root position (3, 4, 0) and its child "Slot" are
        // what later checks rely on.
        const std::string prefab = UITesting::TestData("kitchen/TestEntity.prefab");
        for (const char* asset : {"Conveyor/Belt", "WayPath", "Item/Flag", "Effect/BurgerPoint", "Item/HamburgBottom",
                                  "Item/HamburgTop", "Item/WheatHamburgTop", "Item/Egg"})
            WriteAsset(AssetUtility::GetEntityAsset(asset), prefab);
    }

    EntityManager& Entities() { return GameEntry::Entity(); }

    // Each call uses up a serial id, so the order in which a test creates its records fixes their
    // ids.
    std::shared_ptr<EntityData> Data(int typeId) {
        return std::make_shared<EntityData>(EntityExtension::GenerateSerialId(Entities()), typeId);
    }
};

TEST_F(EntityExtensionTest, SerialIdsCountDownFromMinusOne) {
    std::vector<int> ids;
    // Ten calls give -1 down to -10, each one lower than the last.
    for (int i = 0; i < 10; ++i) ids.push_back(EntityExtension::GenerateSerialId(Entities()));
    EXPECT_EQ(ids.front(), -1);
    EXPECT_EQ(ids.back(), -10);
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] - 1);
}

TEST_F(EntityExtensionTest, TheGameAddsTheFourEntityGroups) {
    // The show functions put entities into these groups by name: belts go to Conveyor, way paths
    // to Path, buns to HamburgGroup, flags to Background.
    for (const char* group : {"Conveyor", "Path", "HamburgGroup", "Background"})
        EXPECT_TRUE(Entities().HasEntityGroup(group)) << group;
}

TEST_F(EntityExtensionTest, ATypeWithoutRowOrNoRecordShowsNothingAndRaisesNothing) {
    UITesting::LogCollector log;
    // Type 4242 has no table row. The record is kept so its id can be checked after the refusal.
    auto data = Data(4242);
    EXPECT_FALSE(EntityExtension::ShowBelt<TestBelt>(Entities(), data));
    EXPECT_FALSE(EntityExtension::ShowBelt<TestBelt>(Entities(), nullptr));
    // The extra parentheses keep the commas between template arguments from splitting the macro's
    // argument.
    EXPECT_FALSE((EntityExtension::ShowHamburgResource<TestTop, TestBottom, TestIngredient>(Entities(), nullptr)));
    EXPECT_FALSE(EntityExtension::ShowPointEffect<TestPointEffect>(Entities(), nullptr));
    // Two frames give a wrongly queued load time to appear before the counts are checked.
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Entities().IsLoadingEntity(data->Id()));
    EXPECT_EQ(Entities().EntityCount(), 0u);
    EXPECT_TRUE(g_Calls.empty());
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

TEST_F(EntityExtensionTest, TheAssetFolderFollowsTheLogicKind) {
    // A null folder marks the kinds for which no path is returned; those assets sit directly in
    // the entity folder or are not covered.
    const std::pair<EntityLogicKind, const char*> cases[] = {
        {EntityLogicKind::HorizontalConveyor, "Conveyor/"}, {EntityLogicKind::VerticalConveyor, "Conveyor/"},
        {EntityLogicKind::Belt, "Conveyor/"},              {EntityLogicKind::Gear, "Conveyor/"},
        {EntityLogicKind::BeltSide, "Conveyor/"},          {EntityLogicKind::HamBurgResourceBase, "Item/"},
        {EntityLogicKind::HamburgTop, "Item/"},            {EntityLogicKind::HamburgBottom, "Item/"},
        {EntityLogicKind::Plate, "Item/"},                 {EntityLogicKind::Flag, "Item/"},
        {EntityLogicKind::GameBackground, "Scene/"},       {EntityLogicKind::PointEffect, "Effect/"},
        {EntityLogicKind::CrazyStatus, "Effect/"},         {EntityLogicKind::PerfectEffect, "Effect/"},
        {EntityLogicKind::UpgradeCont, "Effect/"},         {EntityLogicKind::MissEffect, "Effect/"},
        {EntityLogicKind::WayPath, nullptr},               {EntityLogicKind::Exhaust, nullptr},
        {EntityLogicKind::Other, nullptr},
    };
    for (const auto& [kind, folder] : cases) {
        const auto path = EntityExtension::GetPathByLogicType(kind);
        if (folder == nullptr)
            EXPECT_FALSE(path.has_value()) << static_cast<int>(kind);
        else
            EXPECT_EQ(path.value_or("<none>"), folder) << static_cast<int>(kind);
    }
    // A class that declares no kind gets no folder.
    EXPECT_FALSE(EntityExtension::GetPathByLogicType<Entity>().has_value());
    // The template form reads kLogicKind from the class and gives the same folder as the call by
    // value.
    EXPECT_EQ(EntityExtension::GetPathByLogicType<TestBelt>().value_or(""), "Conveyor/");
}

TEST_F(EntityExtensionTest, BunsAndIngredientsGetTheirLogicByTypeId) {
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(100), EntityLogicKind::HamburgBottom);
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(101), EntityLogicKind::HamburgTop);
    // The row for 201 is named like a top bun, yet the type id decides: 100 and 101 get bun logic
    // and 201 is an ordinary ingredient.
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(201), EntityLogicKind::HamBurgResourceBase);
    EXPECT_EQ(EntityExtension::GetHamburgResourceType(10101), EntityLogicKind::HamBurgResourceBase);

    // The declarations run left to right, so the ids are -1 for the bottom, -2 for the top, -3 for
    // wheat and -4 for the egg.
    const auto bottom = Data(100), top = Data(101), wheat = Data(201), egg = Data(10101);
    for (const auto& data : {bottom, top, wheat})
        ASSERT_TRUE((EntityExtension::ShowHamburgResource<TestTop, TestBottom, TestIngredient>(Entities(), data)));
    // The plate variant chooses logic the same way but places the entity in Background, where the
    // other function uses HamburgGroup.
    ASSERT_TRUE((EntityExtension::ShowPlateHamburgRes<TestTop, TestBottom, TestIngredient>(Entities(), egg)));
    RunFrame();
    EntityLogic* bottomLogic = Entities().GetEntity(bottom->Id());
    EntityLogic* topLogic = Entities().GetEntity(top->Id());
    EntityLogic* wheatLogic = Entities().GetEntity(wheat->Id());
    EntityLogic* eggLogic = Entities().GetEntity(egg->Id());
    // Stops here when a load failed, since the lines below use the pointers.
    ASSERT_TRUE(bottomLogic && topLogic && wheatLogic && eggLogic);
    EXPECT_NE(dynamic_cast<TestBottom*>(bottomLogic), nullptr);
    EXPECT_NE(dynamic_cast<TestTop*>(topLogic), nullptr);
    EXPECT_NE(dynamic_cast<TestIngredient*>(wheatLogic), nullptr);
    EXPECT_NE(dynamic_cast<TestIngredient*>(eggLogic), nullptr);
    // The path joins the kind's folder "Item/" with the row's asset name "HamburgTop".
    EXPECT_EQ(topLogic->EntityAssetName(), "Assets/Game/Entities/Item/HamburgTop.prefab");
    EXPECT_EQ(wheatLogic->EntityGroupName(), "HamburgGroup");
    EXPECT_EQ(eggLogic->EntityGroupName(), "Background");
}

TEST_F(EntityExtensionTest, NativePositionKeepsTheAssetPositionButTakesRotationAndScale) {
    auto effect = Data(Constant::EntityData::BurgerPointId);
    auto flag = Data(Constant::EntityData::FlagId);
    // Both records get the same transform, so any difference between the two shown entities comes
    // from UseNativePosition.
    for (const auto& data : {effect, flag}) {
        data->SetPosition({9.0f, -9.0f, 0.0f});
        data->SetRotation(Quaternion::FromEulerZ(90.0f));
        data->SetScale({2.0f, 3.0f, 1.0f});
    }
    ASSERT_TRUE(EntityExtension::ShowPointEffect<TestPointEffect>(Entities(), effect));
    ASSERT_TRUE(EntityExtension::ShowFlag<TestFlag>(Entities(), flag));
    // The flag is set on the caller's record during the call itself, before the load has finished.
    EXPECT_TRUE(effect->UseNativePosition) << "the effect show functions force the asset's position";
    EXPECT_FALSE(flag->UseNativePosition);
    RunFrame();

    Entity* shownEffect = EntityExtension::GetGameEntity(Entities(), effect->Id());
    Entity* shownFlag = EntityExtension::GetGameEntity(Entities(), flag->Id());
    ASSERT_TRUE(shownEffect && shownFlag);
    const Transform& e = shownEffect->Object().LocalTransform();
    // The position is the prefab's (3, 4, 0) and not the record's (9, -9, 0), while rotation and
    // scale still come from the record.
    EXPECT_EQ(e.LocalPosition, (Vector3{3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(e.LocalRotation, Quaternion::FromEulerZ(90.0f));
    EXPECT_EQ(e.LocalScale, (Vector3{2.0f, 3.0f, 1.0f}));
    const Transform& f = shownFlag->Object().LocalTransform();
    // Without the native position the record's place overrides the prefab's.
    EXPECT_EQ(f.LocalPosition, (Vector3{9.0f, -9.0f, 0.0f}));
    EXPECT_EQ(f.LocalScale, (Vector3{2.0f, 3.0f, 1.0f}));
    // The object is renamed after its serial id, not after the asset.
    EXPECT_EQ(shownFlag->Name(), "[Entity " + std::to_string(flag->Id()) + "]");
    EXPECT_EQ(shownFlag->GetEntityData(), flag);
    EXPECT_EQ(shownFlag->EntityGroupName(), "Background");
}

TEST_F(EntityExtensionTest, ShownLaterInitialisedOnceAttachedHiddenAndReused) {
    // This record takes id -1, the way path below takes -2 and the second belt -3.
    auto first = Data(1);
    ASSERT_TRUE(EntityExtension::ShowBelt<TestBelt>(Entities(), first));
    // A true result means the request was accepted; the entity can't be found until a frame has
    // run.
    EXPECT_EQ(EntityExtension::GetGameEntity(Entities(), first->Id()), nullptr) << "shown only after the load";
    EXPECT_TRUE(g_Calls.empty());
    RunFrame();
    Entity* belt = EntityExtension::GetGameEntity(Entities(), first->Id());
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->EntityAssetName(), "Assets/Game/Entities/Conveyor/Belt.prefab");
    EXPECT_EQ(belt->EntityGroupName(), "Conveyor");
    EXPECT_EQ(belt->CachedAnimation(), nullptr);
    // Init comes before the first show, and both happen within the frame that finishes the load.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"init", "show -1"}));

    auto path = Data(10);
    ASSERT_TRUE(EntityExtension::ShowWayPath<TestWayPath>(Entities(), path));
    RunFrame();
    Entity* wayPath = EntityExtension::GetGameEntity(Entities(), path->Id());
    ASSERT_NE(wayPath, nullptr);
    // The WayPath kind has no folder, so the asset name follows the entity folder directly.
    EXPECT_EQ(wayPath->EntityAssetName(), "Assets/Game/Entities/WayPath.prefab");
    EXPECT_EQ(wayPath->EntityGroupName(), "Path");
    // Cleared so the comparison holds nothing but the attach callbacks.
    g_Calls.clear();
    // The child is passed as an object, the owner by id, and "Slot" names the node below the owner
    // to hang it from.
    ASSERT_TRUE(EntityExtension::AttachEntity(Entities(), *wayPath, belt->Id(), "Slot"));
    // The owner is told first and the child second.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"attached -2 at Slot", "attach to -1"}));
    ASSERT_NE(wayPath->Object().Parent(), nullptr);
    EXPECT_EQ(wayPath->Object().Parent()->Name(), "Slot");

    g_Calls.clear();
    // Hiding the belt also hides the way path attached to it, and the child's callback comes
    // first.
    EntityExtension::HideEntity(Entities(), *belt);
    EXPECT_FALSE(Entities().HasEntity(first->Id()));
    EXPECT_FALSE(Entities().HasEntity(path->Id())) << "attached children hide with their owner";
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"hide -2", "hide -1"}));

    g_Calls.clear();
    // Same type but a new record with its own id, so a reused instance has to take over a new
    // identity.
    auto second = Data(1);
    second->SetPosition({1.0f, 2.0f, 0.0f});
    ASSERT_TRUE(EntityExtension::ShowBelt<TestBelt>(Entities(), second));
    RunFrame();
    Entity* reused = EntityExtension::GetGameEntity(Entities(), second->Id());
    ASSERT_NE(reused, nullptr);
    // The pointer compares with the belt hidden above: the old object came back and no new one was
    // built.
    EXPECT_EQ(reused, belt) << "the hidden instance is reused";
    // OnInit belongs to the instance and OnShow to each showing, so work that must repeat on reuse
    // has to sit in OnShow.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"show -3"})) << "no second init";
    // The new record replaces the old one, and its position and id reach the reused object as
    // well.
    EXPECT_EQ(reused->GetEntityData(), second);
    EXPECT_EQ(reused->Object().LocalTransform().LocalPosition, (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(reused->Name(), "[Entity -3]");
}

TEST_F(EntityExtensionTest, UserDataThatIsNoRecordLeavesNone) {
    // Calls the manager directly with a hand-picked id and a string as user data, so the entity
    // starts without an EntityData record.
    ASSERT_TRUE(Entities().ShowEntity(-50, [] { return std::make_unique<TestBelt>(); },
                                      AssetUtility::GetEntityAsset("Conveyor/Belt"), "Conveyor", 90, std::string("x")));
    RunFrame();
    Entity* entity = EntityExtension::GetGameEntity(Entities(), -50);
    ASSERT_NE(entity, nullptr);
    // User data of another type is no error: the entity still shows, with a null record.
    EXPECT_EQ(entity->GetEntityData(), nullptr);
    // With no record to read a transform from, the prefab's position stays.
    EXPECT_EQ(entity->Object().LocalTransform().LocalPosition, (Vector3{3.0f, 4.0f, 0.0f}));
    // An id that was not shown gives null.
    EXPECT_EQ(EntityExtension::GetGameEntity(Entities(), -51), nullptr);
}

} // namespace
} // namespace Vedevuz
