// The ingredient cache: all rows of the loaded "Materail" table in file order, built on first use.
#pragma once

#include "game/data/DRMaterail.h"

#include <vector>

namespace Vedevuz {

class MaterailSetting {
public:
    // The cached rows; filled from GameEntry's "Materail" table on the first call that finds
    // the table loaded (empty, and not yet fixed, while it is not).
    static const std::vector<const DRMaterail*>& CachedMaterail();
    // Forgets the cache; the next CachedMaterail() builds it again (called when a game context ends).
    static void Reset();

private:
    static inline std::vector<const DRMaterail*> list;
    static inline bool s_Built = false;
};

} // namespace Vedevuz
