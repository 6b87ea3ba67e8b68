// The per-frame save with its back-off, and the notice shown while progress is not saved.
#include "app/ProgressAutosave.h"

#include <algorithm>

namespace Vedevuz {

bool ProgressAutosave::EndFrame(double seconds) {
    if (!m_Store.IsDirty()) {
        // Saved elsewhere meanwhile (a setting, the final save): the wait is over.
        if (m_Store.SaveError().empty()) m_Wait = m_Left = 0.0;
        return false;
    }
    // The wait runs in the game seconds passed in. The 1e-9 margin absorbs rounding: sixty steps
    // of 1/60 may leave a sliver of a one-second wait, which would otherwise cost one more frame.
    if (m_Left > 0.0) {
        m_Left -= seconds;
        if (m_Left > 1e-9) return false;
    }
    if (m_Store.Save()) {
        m_Wait = m_Left = 0.0;
    } else {
        // Failures in a row wait 1, 2, 4, 8, 16 and then 30 seconds, as 32 is cut to the cap. A
        // success sets the wait to zero, so the next failure starts at 1 again.
        m_Wait = m_Wait <= 0.0 ? kFirstRetrySeconds : std::min(m_Wait * 2.0, kLongestRetrySeconds);
        m_Left = m_Wait;
    }
    return true;
}

std::optional<std::string> ProgressAutosave::NoticeKey() const {
    if (m_Store.InUseElsewhere()) return std::string(kInUseKey);
    if (m_Store.RefusesSaves()) return std::string(kUnreadableKey);
    // Unsaved changes alone give no notice, since they may just be due for saving at the end of
    // this frame.
    if (m_Store.IsDirty() && !m_Store.SaveError().empty()) return std::string(kFailedKey);
    return std::nullopt;
}

void ProgressAutosave::DrawNotice(DrawList& out, int width, int height, const std::string& text, const std::string& font) {
    const float w = static_cast<float>(width);
    const float scale = static_cast<float>(height) / 1920.0f;
    DrawItem strip;
    strip.Quad.Destination = {0.0f, 0.0f, w, 52.0f * scale};
    strip.Quad.Tint = Color{0.45f, 0.05f, 0.05f, 0.85f};
    out.Items.push_back(strip);
    DrawItem line;
    line.Type = DrawItem::Kind::Text;
    line.Text.Text = text;
    line.Text.Font = font;
    line.Text.PixelSize = 30.0f * scale;
    line.Text.Box = {24.0f * scale, 0.0f, w - 48.0f * scale, 52.0f * scale};
    // FitSize is in design pixels, so the scale is divided out: at 540 x 960 the scale is 0.5, the
    // box is 516 wide and FitSize gets 1032.
    line.Text.FitSize = Vector2{line.Text.Box.w / scale, 52.0f};
    line.Text.Tint = Color{1.0f, 1.0f, 1.0f, 1.0f};
    out.Items.push_back(line);
}

} // namespace Vedevuz
