// Ingredient records take the screen's scales.
#include "game/kitchen/KitchenData.h"

#include "game/base/ResolutionAdapter.h"

namespace Vedevuz {

// Builds an ingredient record scaled by the screen's horizontal and vertical factors as they stand
// at construction, with depth left at 1.
HamburgResourceDataBase::HamburgResourceDataBase(int entityId, int typeId, int wayPathId, int parentId)
    : EntityData(entityId, typeId), m_WayPathId(wayPathId), ParentEntityId(parentId) {
    SetScale({ResolutionAdapter::HorizontalScale, ResolutionAdapter::VerticalScale, 1.0f});
}

} // namespace Vedevuz
