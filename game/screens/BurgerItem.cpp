// An ingredient entry of the burger shop.
#include "game/screens/BurgerItem.h"

#include "engine/render/Sprite.h"
#include "game/base/GameEntry.h"
#include "game/data/DRMaterail.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/progress/PersistentDataComponent.h"

#include <memory>

namespace Vedevuz {

// Answers the shop entry's questions from one ingredient row and the saved player data. LoadData
// must run first, because the other methods read the row through m_Item without a null check. The
// row is borrowed, so it must outlive its use here.
void BurgerItem::LoadData(const DRMaterail& row) {
    m_Item = &row;
    Present(row.GetImagePath(), row.Name(), row.FuncDes(), row.Desc(), row.Score());
}

const IUnlockable& BurgerItem::Unlockable() const { return *m_Item; }
int BurgerItem::Level() const { return m_Item->Level(); }
std::optional<int> BurgerItem::UnlockValue() const { return m_Item->UnlockValue(); }

bool BurgerItem::ItemLocked() const {
    return GameEntry::PersistentData().GetMaterialLockState(m_Item->Id(), m_Item->UnLockType() != UnLockType::UnNecessary);
}

bool BurgerItem::Usable() const { return m_Item->Type() == ResourceClass::ClassType::HamburgTop; }

// Usable is tested first, so an ingredient of another class is never reported as in use, whatever
// id is stored.
bool BurgerItem::InUse() const { return Usable() && GameEntry::PersistentData().GetUsedHamburgTop() == m_Item->Id(); }

void BurgerItem::ApplyUse() {
    // Builds the new bun sprite from the name and pixel size of the icon already shown, so Present
    // must have set the icon before this runs.
    DecorationHelper::ChangeHamburgTop(m_Item->Id(), std::make_shared<Sprite>(m_Icon->SpriteName(), m_Icon->SpritePixelSize()));
}

std::string BurgerItem::RowName() const { return "Materail " + std::to_string(m_Item->Id()); }

} // namespace Vedevuz
