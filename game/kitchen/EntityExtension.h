// The entry points through which the kitchen shows, attaches and hides entities, and the
// catalogue of show functions (logic class, group, load priority, asset sub-folder of each).
// Logic classes join the catalogue by declaring their kind:
//     static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Belt;
// The show functions take the class as a template parameter whose default is the kitchen's
// class; a caller includes that class's header.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/base/Constant.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityData.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Vedevuz {

// The logic classes of the catalogue; Other for any class that does not declare a kind.
enum class EntityLogicKind {
    Other,
    HorizontalConveyor,
    VerticalConveyor,
    Belt,
    BeltSide,
    Gear,
    WayPath,
    HamBurgResourceBase,
    HamburgTop,
    HamburgBottom,
    Plate,
    PointEffect,
    PerfectEffect,
    MissEffect,
    GameBackground,
    Flag,
    Exhaust,
    CrazyStatus,
    UpgradeCont,
};

class HorizontalConveyor;
class VerticalConveyor;
class Belt;
class BeltSide;
class Gear;
class WayPath;
class HamBurgResourceBase;
class HamburgTop;
class HamburgBottom;
class Plate;
class PointEffect;
class PerfectEffect;
class MissEffect;
class GameBackground;
class Flag;
class Exhaust;
class CrazyStatus;
class UpgradeCont;

// The declared kind of logic class T, or Other.
template <class T>
constexpr EntityLogicKind LogicKindOf() {
    if constexpr (requires { T::kLogicKind; })
        return T::kLogicKind;
    else
        return EntityLogicKind::Other;
}

// A logic class as the show functions need it: its kind (for the asset folder) and its factory.
struct EntityLogicType {
    EntityLogicKind Kind = EntityLogicKind::Other;
    EntityLogicFactory Factory;
    const std::type_info* Type = nullptr; // of the logic Factory makes

    template <class T>
    static EntityLogicType Of() {
        return {LogicKindOf<T>(), [] { return std::unique_ptr<EntityLogic>(std::make_unique<T>()); }, &typeid(T)};
    }
};

class EntityExtension {
public:
    static constexpr const char* Group_Conveyor = "Conveyor";
    static constexpr const char* Group_Path = "Path";
    static constexpr const char* HamburgGroup = "HamburgGroup";
    static constexpr const char* Group_Background = "Background";
    static constexpr int kDefaultPriority = 90;

    // Asks the manager to show an entity with id data->Id() from the asset of the "Entity" row
    // data->TypeId() (under the kind's sub-folder), with data as user data. Nothing (and false)
    // for no data or no such row. True when the manager took the request.
    static bool ShowEntity(EntityManager& entityComponent, const EntityLogicType& logicType,
                           const std::string& entityGroup, int priority, const std::shared_ptr<EntityData>& data);

    // The asset sub-folder of a logic kind ("Conveyor/", "Item/", "Scene/", "Effect/"), or none.
    static std::optional<std::string> GetPathByLogicType(EntityLogicKind kind);
    // The same as a view, empty for none (a show and a preload name the asset with it).
    static std::string_view FolderOf(EntityLogicKind kind);
    template <class T>
    static std::optional<std::string> GetPathByLogicType() {
        return GetPathByLogicType(LogicKindOf<T>());
    }

    // The next entity id of the process: -1, -2, -3, ...
    static int GenerateSerialId(EntityManager& entityComponent);
    // Starts the ids again at -1 (tests).
    static void ResetSerialId() { s_SerialId = 0; }

    // The Entity logic of the shown entity with that id; null when none is shown or it has no
    // Entity logic.
    static Entity* GetGameEntity(const EntityManager& entityComponent, int entityId);
    // Attaches entity to the entity ownerId at its child path parentTransformPath.
    static bool AttachEntity(EntityManager& entityComponent, const EntityLogic& entity, int ownerId,
                             const std::string& parentTransformPath, const std::any& userData = {});
    static void HideEntity(EntityManager& entityComponent, const EntityLogic& entity);

    // 101 the top bun, 100 the bottom bun, anything else an ingredient.
    static EntityLogicKind GetHamburgResourceType(int typeId);

    template <class T = HorizontalConveyor>
    static bool ShowHorizontalConveyor(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Conveyor, Constant::AssetPriority::ConveyorAsset, data);
    }
    template <class T = VerticalConveyor>
    static bool ShowVerticalConveyor(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Conveyor, Constant::AssetPriority::ConveyorAsset, data);
    }
    template <class T = Belt>
    static bool ShowBelt(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Conveyor, Constant::AssetPriority::BeltAsset, data);
    }
    template <class T = BeltSide>
    static bool ShowBeltSide(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Conveyor, Constant::AssetPriority::BeltSideAsset, data);
    }
    template <class T = Gear>
    static bool ShowGear(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Conveyor, Constant::AssetPriority::GearAsset, data);
    }
    template <class T = WayPath>
    static bool ShowWayPath(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Path, kDefaultPriority, data);
    }
    // The logic by GetHamburgResourceType of the record's type id.
    template <class TTop = HamburgTop, class TBottom = HamburgBottom, class TBase = HamBurgResourceBase>
    static bool ShowHamburgResource(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        if (!data) return false;
        return ShowEntity(m, HamburgLogic<TTop, TBottom, TBase>(data->TypeId()), HamburgGroup,
                          Constant::AssetPriority::HamburgAsset, data);
    }
    template <class T = Plate>
    static bool ShowPlate(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), HamburgGroup, kDefaultPriority, data);
    }
    // A copy stacked on a plate: as ShowHamburgResource, in the background group.
    template <class TTop = HamburgTop, class TBottom = HamburgBottom, class TBase = HamBurgResourceBase>
    static bool ShowPlateHamburgRes(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        if (!data) return false;
        return ShowEntity(m, HamburgLogic<TTop, TBottom, TBase>(data->TypeId()), Group_Background,
                          Constant::AssetPriority::HamburgAsset, data);
    }
    template <class T = Flag>
    static bool ShowFlag(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Background, kDefaultPriority, data);
    }
    template <class T = GameBackground>
    static bool ShowGameBackground(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowEntity(m, EntityLogicType::Of<T>(), Group_Background, kDefaultPriority, data);
    }
    // The effects and the exhaust keep the position of their asset.
    template <class T = PointEffect>
    static bool ShowPointEffect(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowNative(m, EntityLogicType::Of<T>(), Group_Background, data);
    }
    template <class T = PerfectEffect>
    static bool ShowPerfectEffect(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowNative(m, EntityLogicType::Of<T>(), HamburgGroup, data);
    }
    template <class T = MissEffect>
    static bool ShowMissEffect(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowNative(m, EntityLogicType::Of<T>(), HamburgGroup, data);
    }
    template <class T = CrazyStatus>
    static bool ShowCrazyEffect(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowNative(m, EntityLogicType::Of<T>(), HamburgGroup, data);
    }
    template <class T = Exhaust>
    static bool ShowExhaust(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowNative(m, EntityLogicType::Of<T>(), HamburgGroup, data);
    }
    template <class T = UpgradeCont>
    static bool ShowUpgradeCont(EntityManager& m, const std::shared_ptr<EntityData>& data) {
        return ShowNative(m, EntityLogicType::Of<T>(), Group_Background, data);
    }

private:
    template <class TTop, class TBottom, class TBase>
    static EntityLogicType HamburgLogic(int typeId) {
        switch (GetHamburgResourceType(typeId)) {
        case EntityLogicKind::HamburgTop: return EntityLogicType::Of<TTop>();
        case EntityLogicKind::HamburgBottom: return EntityLogicType::Of<TBottom>();
        default: return EntityLogicType::Of<TBase>();
        }
    }
    static bool ShowNative(EntityManager& m, const EntityLogicType& logicType, const std::string& group,
                           const std::shared_ptr<EntityData>& data) {
        if (!data) return false;
        data->UseNativePosition = true;
        return ShowEntity(m, logicType, group, kDefaultPriority, data);
    }

    static inline int s_SerialId = 0;
};

} // namespace Vedevuz
