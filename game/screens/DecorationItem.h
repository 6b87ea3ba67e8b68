// The burger shop's entry of a decoration: a conveyor style, a package or a flag, put to use by
// its use button.
#pragma once

#include "game/screens/MaterialItem.h"

namespace Vedevuz {

class DRDecoration;

class DecorationItem final : public MaterialItem {
public:
    // Keeps the row and shows it.
    void LoadData(const DRDecoration& row);
    const DRDecoration* Item() const { return m_Item; }

    // The points shown: a package its whole bonus points, the others their share in whole %.
    static int ShownScore(const DRDecoration& row);

    const IUnlockable& Unlockable() const override;
    int Level() const override;
    std::optional<int> UnlockValue() const override;
    bool ItemLocked() const override;
    bool Usable() const override { return true; }
    bool InUse() const override;

protected:
    void ApplyUse() override;
    std::string RowName() const override;

private:
    const DRDecoration* m_Item = nullptr;
};

} // namespace Vedevuz
