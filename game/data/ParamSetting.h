// The parameter cache: all rows of the loaded "Param" table in file order, built on first use.
#pragma once

#include "game/data/DRParam.h"

#include <string>
#include <vector>

namespace Vedevuz {

class ParamSetting {
public:
    // The cached rows; filled from GameEntry's "Param" table on the first call that finds the
    // table loaded (empty, and not yet fixed, while it is not).
    static const std::vector<const DRParam*>& CachedParam();
    // The first cached row (file order) whose Name equals name exactly, or nullptr.
    static const DRParam* Find(std::string_view name);
    // Forgets the cache; the next CachedParam() builds it again (called when a game context ends).
    static void Reset();

private:
    static inline std::vector<const DRParam*> list;
    static inline bool s_Built = false;
};

} // namespace Vedevuz
