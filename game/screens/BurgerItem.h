// The burger shop's entry of an ingredient: buns have a use button (the bun style of every
// burger), the other classes are owned once unlocked.
#pragma once

#include "game/screens/MaterialItem.h"

namespace Vedevuz {

class DRMaterail;

class BurgerItem final : public MaterialItem {
public:
    // Keeps the row and shows it.
    void LoadData(const DRMaterail& row);
    const DRMaterail* Item() const { return m_Item; }

    const IUnlockable& Unlockable() const override;
    int Level() const override;
    std::optional<int> UnlockValue() const override;
    bool ItemLocked() const override;
    bool Usable() const override;
    bool InUse() const override;

protected:
    void ApplyUse() override;
    std::string RowName() const override;

private:
    const DRMaterail* m_Item = nullptr;
};

} // namespace Vedevuz
