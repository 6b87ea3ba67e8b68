// The rolling numbers of a counting board.
#include "game/ui/TextRollingBaseForm.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <string>

namespace Vedevuz {

// Counts numbers on screen: AddRollingText shows the start value and stores an entry, and every
// update moves each unfinished entry one step towards its end value. Opening empties the list, so
// numbers have to be added after OnOpen has run.
void TextRollingBaseForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_RollingTexts.clear();
}

void TextRollingBaseForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    for (RollingText& rolling : m_RollingTexts) {
        // Done > 0 lets an entry with Frames of 0 or less through once, so that it still reaches
        // its end value.
        if (rolling.Text == nullptr || (rolling.Done >= rolling.Frames && rolling.Done > 0)) continue;
        ++rolling.Done;
        const int frames = rolling.Frames < 1 ? 1 : rolling.Frames;
        const int done = rolling.Done > frames ? frames : rolling.Done;
        const std::int64_t span = std::int64_t{rolling.To} - rolling.From;
        // Multiplying before dividing keeps the steps even and ends exactly on To: 10 to 20 in 4
        // frames shows 12, 15, 17, 20. The 64-bit span keeps far-apart ints from overflowing.
        rolling.Text->SetText(std::to_string(rolling.From + span * done / frames));
    }
}

void TextRollingBaseForm::AddRollingText(UIText* text, int from, int to, int frames) {
    if (text == nullptr) {
        Log::Warning(Name() + ": a rolling number without a text is ignored");
        return;
    }
    text->SetText(std::to_string(from));
    m_RollingTexts.push_back(RollingText{text, from, to, frames, 0});
}

} // namespace Vedevuz
