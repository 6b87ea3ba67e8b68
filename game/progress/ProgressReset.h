// A fresh start without leaving the game: the saved progress is wiped and the first-start values
// are granted again, in memory, and the save is then written once, atomically, so that the file
// holds either the old progress or the fresh start, never a mix. The settings ("Setting." keys:
// sound, music, vibration, language, full screen) are kept, and so is the ledger of purchases
// already credited ("Purchase." keys), so that a purchase the host delivers again after the
// reset is not paid twice.
#pragma once

#include <string>

namespace Vedevuz {

class ProgressReset {
public:
    // Whether a key of the save survives a reset.
    static bool IsKept(const std::string& key);
    // The first-start values, when the player data says this is the first start: the coins and
    // diamonds of "Defalut_Resource" (two integers, else logged and the first start stays
    // pending), the default decorations and top bun of the parameters, then the first start
    // is marked done.
    static void SaveInitialInfo();
    // Wipes the progress (and the run's last scores), grants the first-start values and saves.
    // False when the save could not be written (the store logged why; it stays dirty and the
    // next save tries again).
    static bool Wipe();
};

} // namespace Vedevuz
