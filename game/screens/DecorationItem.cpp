// A decoration entry of the burger shop.
#include "game/screens/DecorationItem.h"

#include "engine/render/Sprite.h"
#include "game/base/GameEntry.h"
#include "game/data/DRDecoration.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/progress/PersistentDataComponent.h"

#include <cmath>
#include <memory>

namespace Vedevuz {

// Puts one decoration row into the shared shop entry and answers that entry's questions about
// level, lock and use from the row. LoadData has to run first: the instance methods read the kept
// row without a null check, and only the static ShownScore works without one. The row is held by
// pointer and not owned, so it must outlive its use here. Applying a decoration branches on its
// type, and the id goes to the matching kitchen helper.
int DecorationItem::ShownScore(const DRDecoration& row) {
    const double share = static_cast<double>(row.ScoreType());
    // A package of 15 shows 15, while a flag with a share of 0.15 is multiplied by 100 and shows
    // 15 as well.
    const double value = row.Type() == DecorationType::Package ? share : share * 100.0;
    // The shares are read as floats: 0.29 x 100 comes out a hair below 29, so the whole part is
    // taken a little above the value.
    return static_cast<int>(std::floor(value + 1e-4));
}

void DecorationItem::LoadData(const DRDecoration& row) {
    // Set before Present, so that the overrides reading m_Item already see the new row.
    m_Item = &row;
    Present(row.GetImagePath(), row.Name(), row.FuncDes(), row.Desc(), ShownScore(row));
}

const IUnlockable& DecorationItem::Unlockable() const { return *m_Item; }
int DecorationItem::Level() const { return m_Item->Level(); }
std::optional<int> DecorationItem::UnlockValue() const { return m_Item->UnLockValue(); }

bool DecorationItem::ItemLocked() const {
    // The second argument is false only for a row whose unlock type is UnNecessary.
    return GameEntry::PersistentData().GetDecorationLockState(m_Item->Id(), m_Item->UnLockType() != UnLockType::UnNecessary);
}

bool DecorationItem::InUse() const { return GameEntry::PersistentData().GetUsedDecoration(m_Item->Type()) == m_Item->Id(); }

void DecorationItem::ApplyUse() {
    // Package and Flag take over a sprite made from the icon on show; a conveyor is changed by its
    // id alone.
    auto sprite = std::make_shared<Sprite>(m_Icon->SpriteName(), m_Icon->SpritePixelSize());
    switch (m_Item->Type()) {
    case DecorationType::Conveyor: ConveyorHelper::ChangeConveyor(m_Item->Id()); break;
    case DecorationType::Package: DecorationHelper::ChangePackage(m_Item->Id(), std::move(sprite)); break;
    case DecorationType::Flag: DecorationHelper::ChangeFlag(m_Item->Id(), std::move(sprite)); break;
    }
}

std::string DecorationItem::RowName() const { return "Decoration " + std::to_string(m_Item->Id()); }

} // namespace Vedevuz
