// Saving the progress at the end of the frames that changed it, and telling the player when it
// does not reach the disk. A failed save is retried after a wait that doubles from one second of
// game time up to thirty, so a full disk is not hammered every frame; the store reports each
// reason once. While the progress is not being saved, a short notice in the player's language
// sits along the top edge of the screen.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DrawList.h"

#include <optional>
#include <string>

namespace Vedevuz {

class ProgressAutosave {
public:
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 30.0;

    // The dictionary keys of the notice.
    static constexpr const char* kFailedKey = "Save_Failed";
    static constexpr const char* kUnreadableKey = "Save_Unreadable";
    static constexpr const char* kInUseKey = "Save_InUse";

    explicit ProgressAutosave(PreferenceStore& store) : m_Store(store) {}

    // Called at the end of every frame with its game seconds: saves when the store changed, and
    // after a failure only once the wait is over. Returns whether it tried.
    bool EndFrame(double seconds);

    // The key of the notice the player should see now, or none while the progress is saved.
    std::optional<std::string> NoticeKey() const;
    // Appends the notice with text (the key's localised string) for a screen of width x height.
    static void DrawNotice(DrawList& out, int width, int height, const std::string& text, const std::string& font);

    // Seconds until the next try after a failure (0 while saves succeed).
    double RetryWait() const { return m_Wait; }

private:
    PreferenceStore& m_Store;
    double m_Wait = 0.0;  // the wait after the last failure
    double m_Left = 0.0;  // what is left of it
};

} // namespace Vedevuz
