// Showing, attaching and hiding kitchen entities; the asset folder of each logic kind.
#include "game/kitchen/EntityExtension.h"

#include "game/base/AssetUtility.h"
#include "game/base/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/kitchen/EntityTypeIds.h"

namespace Vedevuz {

// Resolves the record's type id to a table row, the row and the kind's folder to an asset name,
// and passes that to the manager under the record's own id. The caller picks that id beforehand,
// for example with GenerateSerialId.
bool EntityExtension::ShowEntity(EntityManager& entityComponent, const EntityLogicType& logicType,
                                 const std::string& entityGroup, int priority, const std::shared_ptr<EntityData>& data) {
    if (!data) return false;
    const auto* table = GameEntry::DataTable().GetDataTable<DREntity>();
    const DREntity* row = table != nullptr ? table->GetDataRow(data->TypeId()) : nullptr;
    // A missing table and an unknown type id both end here, before the manager is asked for
    // anything.
    if (row == nullptr) return false;
    // The row keeps the full name for each folder it is shown under.
    const std::string& assetName = row->EntityAsset(FolderOf(logicType.Kind));
    // Logic types built by EntityLogicType::Of always carry their type; one filled in by hand may
    // leave it null and takes the overload without it.
    if (logicType.Type != nullptr)
        return entityComponent.ShowEntity(data->Id(), logicType.Factory, *logicType.Type, assetName, entityGroup,
                                          priority, EntityData::Carry(data));
    return entityComponent.ShowEntity(data->Id(), logicType.Factory, assetName, entityGroup, priority,
                                      EntityData::Carry(data));
}

std::optional<std::string> EntityExtension::GetPathByLogicType(EntityLogicKind kind) {
    const std::string_view folder = FolderOf(kind);
    // An empty folder becomes no value: Belt gives "Conveyor/", WayPath gives nullopt.
    if (folder.empty()) return std::nullopt;
    return std::string(folder);
}

// The returned views point at string literals, so they stay valid for the whole run. A new kind
// needs a case here, or its assets are looked up without a sub-folder.
std::string_view EntityExtension::FolderOf(EntityLogicKind kind) {
    switch (kind) {
    case EntityLogicKind::HorizontalConveyor:
    case EntityLogicKind::VerticalConveyor:
    case EntityLogicKind::Belt:
    case EntityLogicKind::Gear:
    case EntityLogicKind::BeltSide: return "Conveyor/";
    case EntityLogicKind::HamBurgResourceBase:
    case EntityLogicKind::HamburgTop:
    case EntityLogicKind::HamburgBottom:
    case EntityLogicKind::Plate:
    case EntityLogicKind::Flag: return "Item/";
    case EntityLogicKind::GameBackground: return "Scene/";
    case EntityLogicKind::PointEffect:
    case EntityLogicKind::CrazyStatus:
    case EntityLogicKind::PerfectEffect:
    case EntityLogicKind::MissEffect:
    case EntityLogicKind::UpgradeCont: return "Effect/";
    // These kinds have no sub-folder. ShowEntity does not take that as a failure and asks the row
    // for its name with an empty folder.
    case EntityLogicKind::WayPath:
    case EntityLogicKind::Exhaust:
    case EntityLogicKind::Other: break;
    }
    return {};
}

// Decrements before returning, so from 0 the first id is -1 and the next -2. The counter is shared
// by all managers and has no locking.
int EntityExtension::GenerateSerialId(EntityManager&) { return --s_SerialId; }

Entity* EntityExtension::GetGameEntity(const EntityManager& entityComponent, int entityId) {
    // The cast gives null both for an id with no entity and for a logic that does not derive from
    // Entity.
    return dynamic_cast<Entity*>(entityComponent.GetEntity(entityId));
}

bool EntityExtension::AttachEntity(EntityManager& entityComponent, const EntityLogic& entity, int ownerId,
                                   const std::string& parentTransformPath, const std::any& userData) {
    return entityComponent.AttachEntity(entity.Id(), ownerId, parentTransformPath, userData);
}

void EntityExtension::HideEntity(EntityManager& entityComponent, const EntityLogic& entity) {
    entityComponent.HideEntity(entity);
}

EntityLogicKind EntityExtension::GetHamburgResourceType(int typeId) {
    // The choice affects only the logic class, since all three kinds share the "Item/" folder. A
    // type id without a table row still gets the base kind here; ShowEntity is what turns it down.
    if (typeId == Constant::EntityData::HamburgTop) return EntityLogicKind::HamburgTop;
    if (typeId == Constant::EntityData::HamburgBottom) return EntityLogicKind::HamburgBottom;
    return EntityLogicKind::HamBurgResourceBase;
}

} // namespace Vedevuz
