// The full-screen setting.
#include "game/ui/FullScreenSetting.h"

#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"

#include <string>

namespace Vedevuz {

// Reads, repairs and changes the full-screen choice, with the settings as the lasting copy and the
// engine holding the mode in force.
bool FullScreenSetting::Stored() { return GameEntry::Setting().GetBool(Constant::Setting::FullScreen, false); }

void FullScreenSetting::Apply() {
    const std::string key = Constant::Setting::FullScreen;
    SettingManager& settings = GameEntry::Setting();
    // Without the HasSetting test a key never set would give -1 and count as faulty. A kept 7
    // equals neither 1 nor 0, so it is rewritten.
    const bool stored = Stored();
    // A faulty value (the read logged it) is replaced by the default, so it is reported once.
    const bool faulty = settings.HasSetting(key) && settings.GetInt(key, -1) != (stored ? 1 : 0);
    if (faulty) {
        settings.SetBool(key, stored);
        settings.Save();
    }
    // Asked for after any repair, from the value read before it.
    GameEntry::GetEngine().SetFullScreen(stored);
}

void FullScreenSetting::Set(bool fullScreen) {
    GameEntry::GetEngine().SetFullScreen(fullScreen);
    GameEntry::Setting().SetBool(Constant::Setting::FullScreen, fullScreen);
    GameEntry::Setting().Save();
    if (TraceRecorder& trace = GameEntry::Trace(); trace.IsOpen()) trace.Write("fullscreen", {{"on", fullScreen}});
}

bool FullScreenSetting::IsOn() { return GameEntry::GetEngine().FullScreen(); }

} // namespace Vedevuz
